// Integer character codes and 0/1 flags to fixed-length texts and logicals.
#include "name_conversions.h"

#include <cstddef>

namespace velta::dose {

void CODES_TO_CHAR(const std::int32_t* codes, char* names, int n, int count) {
  if (n <= 0 || count <= 0 || codes == nullptr || names == nullptr) return;
  const std::size_t total = static_cast<std::size_t>(n) * static_cast<std::size_t>(count);
  for (std::size_t k = 0; k < total; ++k) {
    // Only the low byte counts: 323 is the same character as 67.
    names[k] = static_cast<char>(static_cast<unsigned char>(static_cast<std::uint32_t>(codes[k]) & 0xFFu));
  }
}

void CHAR_TO_CODES(const char* names, std::int32_t* codes, int n, int count) {
  if (n <= 0 || count <= 0 || codes == nullptr || names == nullptr) return;
  const std::size_t total = static_cast<std::size_t>(n) * static_cast<std::size_t>(count);
  // A character above 127 gives its byte value (0 to 255), never a negative code.
  for (std::size_t k = 0; k < total; ++k) codes[k] = static_cast<unsigned char>(names[k]);
}

std::string codesToText(const std::int32_t* codes, int n, int count) {
  std::string text(n > 0 && count > 0 ? static_cast<std::size_t>(n) * static_cast<std::size_t>(count) : 0,
                   ' ');
  CODES_TO_CHAR(codes, text.data(), n, count);
  return text;
}

void CODES_TO_CHAR_2D(const std::int32_t* codes, char* names, int n, int count1, int count2) {
  if (n <= 0 || count1 <= 0 || count2 <= 0 || codes == nullptr || names == nullptr) return;
  // Column-major (n, count1, count2) codes map element for element onto (count1, count2) texts of n.
  const std::size_t column = static_cast<std::size_t>(n) * static_cast<std::size_t>(count1);
  for (int k = 0; k < count2; ++k) CODES_TO_CHAR(codes + k * column, names + k * column, n, count1);
}

void CODES_TO_LOGICAL(const std::int32_t* values, std::int32_t* flags, int count) {
  if (count <= 0 || values == nullptr || flags == nullptr) return;
  for (int i = 0; i < count; ++i) flags[i] = values[i] == 1 ? LOGICAL_TRUE : LOGICAL_FALSE;
}

}  // namespace velta::dose
