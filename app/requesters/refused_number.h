// The rule for typed numbers as a form applies it: text that is not a number is refused with its one line
// shown as a warning, and the field keeps what it held.
#pragma once

#include <QString>
#include <optional>

#include "typed_number.h"

namespace velta {

// The number typed; nothing (after the warning) when the text is not a number. The range is left to the
// caller.
std::optional<double> TypedNumberOrRefusal(const QString& text, const NumberField& field);

}  // namespace velta
