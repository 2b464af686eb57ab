// The widest of many texts: rough widths from the characters' advances, then the widest few laid out.
#include "widest_text.h"

#include <QString>
#include <algorithm>
#include <functional>
#include <queue>
#include <utility>
#include <vector>

namespace velta::viewers {

WidestText::WidestText(const QFont& font) : metrics_(font) {}

long long WidestText::roughWidth(const std::string& text) {
  if (!advancesKnown_) {
    for (std::size_t c = 0; c < advances_.size(); ++c)
      advances_[c] = metrics_.horizontalAdvance(QChar(static_cast<char16_t>(c)));
    advancesKnown_ = true;
  }
  long long width = 0;
  for (const char byte : text) {
    const auto c = static_cast<unsigned char>(byte);
    if (c < advances_.size())
      width += advances_[c];
    else if ((c & 0xC0) != 0x80)  // the first byte of a character beyond ASCII
      width += metrics_.maxWidth();
  }
  return width;
}

int WidestText::of(std::size_t count, const std::function<std::string(std::size_t)>& text) {
  const auto laidOut = [&](std::size_t i) {
    return metrics_.horizontalAdvance(QString::fromStdString(text(i)));
  };
  int widest = 0;
  if (count <= LAID_OUT_TEXTS) {
    for (std::size_t i = 0; i < count; ++i) widest = std::max(widest, laidOut(i));
    return widest;
  }
  // The texts of the largest rough widths, the smallest of them on top.
  using Rough = std::pair<long long, std::size_t>;
  std::priority_queue<Rough, std::vector<Rough>, std::greater<>> largest;
  for (std::size_t i = 0; i < count; ++i) {
    const long long rough = roughWidth(text(i));
    if (largest.size() < LAID_OUT_TEXTS) {
      largest.emplace(rough, i);
    } else if (rough > largest.top().first) {
      largest.pop();
      largest.emplace(rough, i);
    }
  }
  for (; !largest.empty(); largest.pop()) widest = std::max(widest, laidOut(largest.top().second));
  return widest;
}

}  // namespace velta::viewers
