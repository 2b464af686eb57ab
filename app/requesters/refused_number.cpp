// Typed numbers refused with their line.
#include "refused_number.h"

#include "user_messages.h"

namespace velta {

std::optional<double> TypedNumberOrRefusal(const QString& text, const NumberField& field) {
  const TypedNumber read = ReadTypedNumber(text.toStdString(), field);
  if (!read.value) ui::userMessages().showWarning(QString::fromStdString(read.refusal));
  return read.value;
}

}  // namespace velta
