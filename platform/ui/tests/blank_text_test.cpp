// Blank characters of typed names: spaces of every kind and the invisible format characters.
#include "blank_text.h"

#include <gtest/gtest.h>

namespace velta::ui {
namespace {

QString text(const char* utf8) {
  return QString::fromUtf8(utf8);
}

TEST(BlankText, NamesOfSpacesAndInvisibleCharactersOnlyAreBlank) {
  const struct {
    const char* name;
    const char* text;
  } rows[] = {
      {"empty", ""},
      {"spaces and a tab", "  \t "},
      {"zero-width space U+200B", "\u200B"},
      {"byte-order mark U+FEFF", "\uFEFF\uFEFF"},
      {"word joiner U+2060", "\u2060"},
      {"no-break space U+00A0", "\u00A0"},
      {"ideographic space U+3000", "\u3000"},
      {"line separator U+2028", "\u2028"},
      {"tag character U+E0020, two UTF-16 units", "\U000E0020"},
      {"zero-width characters mixed with spaces", " \u200B \u2060\u00A0\uFEFF\u3000 "},
      {"control characters U+0001, escape and delete", "\x01\x1b\x7f"},
      {"C1 controls U+0080, U+0085 and U+009F", "\u0080\u0085\u009F"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_TRUE(isBlankText(text(row.text)));
    EXPECT_EQ(withoutBlankEnds(text(row.text)), QString());
  }
}

TEST(BlankText, ANameKeepsItsInnerCharactersAndLosesItsBlankEnds) {
  const struct {
    const char* name;
    const char* typed;
    const char* kept;
  } rows[] = {
      {"inner zero-width space", "Run\u200BOne", "Run\u200BOne"},
      {"zero-width ends", "\u200BRun One\uFEFF", "Run One"},
      {"a control character after the name", "Hill\x01", "Hill"},
      {"control characters at both ends", "\u0085\x02Hill\x7f", "Hill"},
      {"an inner control character kept", "Hi\x01ll", "Hi\x01ll"},
      {"ideographic and ordinary spaces at the ends", "\u3000 Sellafield \u00A0", "Sellafield"},
      {"a letter beyond the first plane", "\U0001D400", "\U0001D400"},
      {"a hyphen is no blank", "-", "-"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_FALSE(isBlankText(text(row.typed)));
    EXPECT_EQ(withoutBlankEnds(text(row.typed)), text(row.kept));
  }
}

}  // namespace
}  // namespace velta::ui
