// The bytes left in a stream.
#include "stream_room.h"

namespace velta::format {

std::uint64_t bytesLeft(std::istream& in) {
  if (!in) return 0;
  const auto at = in.tellg();
  if (at < 0) return 0;
  in.seekg(0, std::ios::end);
  const auto end = in.tellg();
  in.seekg(at);
  return end > at ? static_cast<std::uint64_t>(end - at) : 0;
}

}  // namespace velta::format
