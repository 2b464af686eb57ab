// What counts as blank in a typed name or description: the usual white space, every Unicode space
// separator (no-break space U+00A0, ideographic space U+3000 …), the line and paragraph separators, the
// invisible format characters (zero-width space U+200B, word joiner U+2060, byte-order mark U+FEFF …) and
// the control characters (U+0001, delete, the C1 controls U+0080 to U+009F …). A name of such characters
// only shows as nothing, so the forms treat it as they treat a name of spaces.
#pragma once

#include <QString>

namespace velta::ui {

bool isBlankCharacter(char32_t c);

// The text without blank characters at either end; blank characters inside it are kept.
QString withoutBlankEnds(const QString& text);

// True when the text holds nothing but blank characters (or nothing at all).
bool isBlankText(const QString& text);

}  // namespace velta::ui
