// Blank characters of typed names, by their Unicode category.
#include "blank_text.h"

#include <QChar>

namespace velta::ui {

bool isBlankCharacter(char32_t c) {
  if (QChar::isSpace(c)) return true;
  switch (QChar::category(c)) {
    case QChar::Separator_Space:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
    case QChar::Other_Format:
    case QChar::Other_Control:  // C0 and C1 controls and delete: they show nothing either
      return true;
    default:
      return false;
  }
}

namespace {

// The code point that starts at i (a surrogate pair read as one) and its length in UTF-16 units.
char32_t codePointAt(const QString& text, qsizetype i, qsizetype& length) {
  const QChar first = text.at(i);
  if (first.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
    length = 2;
    return QChar::surrogateToUcs4(first, text.at(i + 1));
  }
  length = 1;
  return first.unicode();
}

// The code point that ends just before `end` and its length in UTF-16 units.
char32_t codePointBefore(const QString& text, qsizetype end, qsizetype& length) {
  const QChar last = text.at(end - 1);
  if (last.isLowSurrogate() && end >= 2 && text.at(end - 2).isHighSurrogate()) {
    length = 2;
    return QChar::surrogateToUcs4(text.at(end - 2), last);
  }
  length = 1;
  return last.unicode();
}

}  // namespace

QString withoutBlankEnds(const QString& text) {
  qsizetype begin = 0, end = text.size(), length = 0;
  while (begin < end && isBlankCharacter(codePointAt(text, begin, length))) begin += length;
  while (end > begin && isBlankCharacter(codePointBefore(text, end, length))) end -= length;
  return text.mid(begin, end - begin);
}

bool isBlankText(const QString& text) {
  return withoutBlankEnds(text).isEmpty();
}

}  // namespace velta::ui
