// The widest of a column's texts, found by laying out only the few whose characters make them widest,
// is the widest of all of them laid out one by one.
#include "widest_text.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetrics>
#include <string>
#include <vector>

#include "gui_test_application.h"

namespace velta::viewers {
namespace {

TEST(WidestText, IsTheWidestOfEveryTextLaidOut) {
  ui::guiTestApplication();
  QFont bold;
  bold.setBold(true);
  const auto many = [](std::size_t count, const std::string& text) {
    return std::vector<std::string>(count, text);
  };
  const auto with = [](std::vector<std::string> texts, std::size_t at, const std::string& text) {
    texts[at] = text;
    return texts;
  };
  const struct {
    const char* name;
    std::vector<std::string> texts;
  } cases[] = {
      {"no texts", {}},
      {"a few, laid out whole", {"Cs-137 (2.00E+12 Bq/y)", "Ba-137m (Cs-137)", "Total"}},
      {"many narrow letters and one text of fewer, wide letters last",
       with(many(5000, "iiiiiiiiiiiiiiii"), 4999, "WWWWWWWWWWWW")},
      {"one text beyond ASCII in the middle",
       with(many(5000, "1.00E+00"), 2500, "\xc2\xb5Sv \xc3\x84\xc3\x96\xc3\x9c")},
      {"many of one width", many(5000, "8.88E+08")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QFontMetrics metrics(bold);
    int expected = 0;
    for (const auto& text : c.texts)
      expected = std::max(expected, metrics.horizontalAdvance(QString::fromStdString(text)));
    WidestText widest(bold);
    EXPECT_EQ(widest.of(c.texts.size(), [&](std::size_t i) { return c.texts[i]; }), expected);
  }
}

}  // namespace
}  // namespace velta::viewers
