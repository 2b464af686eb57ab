// Values as the query routines read and show them.
#include "query_values.h"

#include <QDateTime>
#include <QString>

#include "blank_text.h"
#include "user_messages.h"

namespace velta::db {

std::string trimmed(const std::string& text) {
  std::size_t first = 0;
  while (first < text.size() && static_cast<unsigned char>(text[first]) <= ' ') ++first;
  std::size_t last = text.size();
  while (last > first && static_cast<unsigned char>(text[last - 1]) <= ' ') --last;
  return text.substr(first, last - first);
}

std::string WithoutTrailingBlanks(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

std::string runNameText(const std::string& name) {
  return ui::withoutBlankEnds(QString::fromStdString(name)).toStdString();
}

std::string upperCase(const std::string& text) {
  return QString::fromStdString(text).toUpper().toStdString();
}

TDateTime dateTimeValue(const QVariant& date, const QVariant& time) {
  TDateTime value = 0;
  if (date.isNull()) return value;
  if (date.typeId() == QMetaType::QDateTime) {
    const auto stamp = date.toDateTime();
    value =
        encodeDate(stamp.date().year(), stamp.date().month(), stamp.date().day()) +
        encodeTime(stamp.time().hour(), stamp.time().minute(), stamp.time().second(), stamp.time().msec());
  } else {
    const auto day = date.toDate();
    if (!day.isValid()) return value;
    value = encodeDate(day.year(), day.month(), day.day());
  }
  if (!time.isNull()) {
    const auto clock = time.toTime();
    if (clock.isValid()) value += encodeTime(clock.hour(), clock.minute(), clock.second(), clock.msec());
  }
  return value;
}

void showPlainMessage(const std::string& text) {
  ui::userMessages().showMessage(QString::fromStdString(text));
}

void showInformationBox(const std::string& text) {
  ui::userMessages().showInformation(QString::fromStdString(text));
}

}  // namespace velta::db
