// The widest of a column's texts, found by laying out only the texts whose characters bound them widest,
// is the widest of all of them laid out one by one, also where the characters alone tell widths wrongly:
// kerned pairs, characters wider or narrower than others of their text's length, other scripts.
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
  const QFontMetrics metrics(bold);
  const auto laidOut = [&](const std::string& text) {
    return metrics.horizontalAdvance(QString::fromStdString(text));
  };
  const auto many = [](std::size_t count, const std::string& text) {
    return std::vector<std::string>(count, text);
  };
  const auto with = [](std::vector<std::string> texts, std::size_t at, const std::string& text) {
    texts[at] = text;
    return texts;
  };
  // Kerned "AV" pairs draw narrower than their letters, and a plain run of "H" just wider than them laid
  // out has the smaller sum of its letters' widths: told by its characters it ranks below every kerned text.
  std::string kerned;
  for (int i = 0; i < 15; ++i) kerned += "AV";
  std::string plain;
  while (laidOut(plain) <= laidOut(kerned)) plain += 'H';
  const auto byCharacters = [&](const std::string& text) {
    int width = 0;
    for (const char c : text) width += metrics.horizontalAdvance(QChar(c));
    return width;
  };
  ASSERT_LT(byCharacters(plain), byCharacters(kerned)) << "the font kerns no \"AV\"";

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
      {"100 texts \"\xc3\x98ii\" and one \"WW\" after them", with(many(101, "\xc3\x98ii"), 100, "WW")},
      {"100 kerned texts and one plain run after them", with(many(101, kerned), 100, plain)},
      {"100 kerned texts and one plain run before them", with(many(101, kerned), 0, plain)},
      {"texts of a script shaped in context outnumber those laid out",
       with(many(200, "\xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d"), 150, "WWWW")},
      {"bytes that are no UTF-8", with(many(100, "\xff\xfe\xc3"), 7, "\xc0\xafWW")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    int expected = 0;
    for (const auto& text : c.texts) expected = std::max(expected, laidOut(text));
    WidestText widest(bold);
    EXPECT_EQ(widest.of(c.texts.size(), [&](std::size_t i) { return c.texts[i]; }), expected);
  }
}

}  // namespace
}  // namespace velta::viewers
