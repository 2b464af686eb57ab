// The enumerations shared by the forms, the calculators and the database layer, and the set of age groups.
#pragma once

#include <cstdint>
#include <initializer_list>

namespace velta {

// Age groups in this order; their position indexes the per-age arrays (habits, ingestion rates).
enum class TAgeGroups : std::int32_t { Adult, Child, Infant };
inline constexpr int AGE_GROUP_COUNT = 3;

enum class TIngRateType : std::int32_t { Critical, Average, UserDefined };

enum class TPopulationGridType : std::int32_t { UK, EU, World, Other };

// A set of age groups (empty at construction).
class TSelectedAgeGroups {
 public:
  constexpr TSelectedAgeGroups() = default;
  constexpr TSelectedAgeGroups(std::initializer_list<TAgeGroups> groups) {
    for (auto group : groups) include(group);
  }
  constexpr void include(TAgeGroups group) { bits_ |= bit(group); }
  constexpr void exclude(TAgeGroups group) { bits_ &= static_cast<std::uint8_t>(~bit(group)); }
  constexpr bool contains(TAgeGroups group) const { return (bits_ & bit(group)) != 0; }
  constexpr bool empty() const { return bits_ == 0; }
  constexpr bool operator==(const TSelectedAgeGroups&) const = default;

 private:
  static constexpr std::uint8_t bit(TAgeGroups group) {
    return static_cast<std::uint8_t>(1u << static_cast<unsigned>(group));
  }
  std::uint8_t bits_ = 0;
};

}  // namespace velta
