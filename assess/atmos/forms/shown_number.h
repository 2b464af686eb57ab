// Numbers read back from the forms' edits and cells. A value is shown rounded ("8.77E+3" for 8766 h);
// reading the rounded text back would change stored values the user never touched, so a text still
// showing the stored value gives the stored value exactly.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace velta::atmos {

std::optional<double> ReadShownNumber(const std::string& text, double stored, std::string_view pattern);

}  // namespace velta::atmos
