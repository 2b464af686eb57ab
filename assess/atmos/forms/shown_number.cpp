// Numbers read back from the forms' edits and cells.
#include "shown_number.h"

#include "list_entry.h"
#include "number_format.h"
#include "xml_input_values.h"

namespace velta::atmos {

std::optional<double> ReadShownNumber(const std::string& text, double stored, std::string_view pattern) {
  if (xmlinput::trimmed(text) == format::formatPattern(stored, pattern)) return stored;
  return ReadUserNumber(text);
}

}  // namespace velta::atmos
