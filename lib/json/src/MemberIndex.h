#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>

#include "json/Value.h"

// A large object's members are preceded in memory by an open-addressing table of their positions:
// [slots][slot count][members]. A small object is searched linearly and has neither.
namespace json::member_index {

/// A member's position plus one; 0 when the slot is free.
using Slot = std::uint32_t;

inline constexpr std::size_t kLinearLimit = 12;

inline std::size_t slot_count(std::size_t members) { return std::bit_ceil(members + members / 2); }

inline std::span<const Slot> slots_before(const Member* members) {
  const auto* count = reinterpret_cast<const std::size_t*>(members) - 1;
  return {reinterpret_cast<const Slot*>(count) - *count, *count};
}

/// The slot that holds the name, or the free one where it belongs.
inline std::size_t probe(std::span<const Slot> slots, const Member* members,
                         std::string_view name) {
  const std::size_t mask = slots.size() - 1;
  std::size_t index = std::hash<std::string_view>{}(name)&mask;
  while (slots[index] != 0 && members[slots[index] - 1].name != name) index = (index + 1) & mask;
  return index;
}

/// The position of the name, or `members.size()`.
inline std::size_t search(std::span<const Member> members, std::string_view name) {
  std::size_t position = 0;
  while (position < members.size() && members[position].name != name) ++position;
  return position;
}

}  // namespace json::member_index
