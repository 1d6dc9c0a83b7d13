/*
 * Places the text, elements and members of values in one arena, so that a tree lives and dies as a
 * whole. makeObject() gives a larger object a hash table in front of its members, and copy()
 * rebuilds a foreign tree here from the top down.
 */
#include "json/Builder.h"

#include <algorithm>
#include <charconv>
#include <memory>

#include "Arena.h"
#include "MemberIndex.h"
#include "json/Nesting.h"

namespace json {
namespace {

using member_index::Slot;

struct ObjectStorage {
  std::span<Slot> slots;
  Member* members;
};

// Members and table share one allocation, because lookups find the table by stepping back from the
// members. For 13 members there are 32 slots, so some stay free and a probe for an unknown name
// ends. At 32 slots or more, the slots also end on an aligned address for the count.
ObjectStorage allocate_object(Arena& arena, std::size_t capacity) {
  const std::size_t member_bytes = capacity * sizeof(Member);
  if (capacity <= member_index::kLinearLimit) {
    return {{}, static_cast<Member*>(arena.allocate(member_bytes))};
  }
  const std::size_t count = member_index::slot_count(capacity);
  auto* slots =
      static_cast<Slot*>(arena.allocate(count * sizeof(Slot) + sizeof count + member_bytes));
  std::uninitialized_fill_n(slots, count, Slot{0});
  auto* stored_count = new (slots + count) std::size_t(count);
  return {{slots, count}, reinterpret_cast<Member*>(stored_count + 1)};
}

}  // namespace

Builder::Builder() : arena_(std::make_shared<Arena>()) {}

void Builder::retain(std::shared_ptr<const void> owner) { arena_->retain(std::move(owner)); }

std::string_view Builder::keep(std::string_view text) {
  if (text.empty()) return "";
  char* copy = arena_->allocateText(text.size());
  std::ranges::copy(text, copy);
  return {copy, text.size()};
}

Value Builder::integer(std::string_view digits) {
  std::int64_t value = 0;
  // 9223372036854775808 is one too large for 64 bits, so its digits are kept as text. The digits
  // must already be a valid integer, as other errors are not told apart.
  if (std::from_chars(digits.data(), digits.data() + digits.size(), value).ec == std::errc()) {
    return Value::integer(value);
  }
  return {Kind::BigInteger, {.characters = keep(digits).data()}, digits.size()};
}

Value Builder::array(std::span<const Value> elements) {
  auto* stored = static_cast<Value*>(arena_->allocate(elements.size_bytes()));
  std::uninitialized_copy(elements.begin(), elements.end(), stored);
  return {Kind::Array, {.elements = stored}, elements.size()};
}

Value Builder::copy(Value value, std::size_t depth) {
  if (value.isString()) return string(value.asString());
  if (value.kind() == Kind::BigInteger) return numberAsWritten(value.characters());
  if (!value.isArray() && !value.isObject()) return value;
  check_nesting(depth + 1);
  // The container is made of the foreign children, which are then replaced in place.
  const Value result = value.isArray() ? array(value.elements()) : object(value.members());
  const auto replace = [&](const Value& child) {
    // The children lie in storage that was just allocated here, so writing to them leaves the
    // foreign tree unchanged.
    const_cast<Value&>(child) = copy(child, depth + 1);
  };
  for (const Value& element : result.elements()) replace(element);
  for (const Member& member : result.members()) replace(member.value);
  return result;
}

Value Builder::makeObject(std::span<const Member> members, bool copy_names) {
  const auto [slots, stored] = allocate_object(*arena_, members.size());
  std::uint32_t size = 0;
  for (const Member& member : members) {
    // A missing value takes no position and does not erase an earlier member of that name.
    if (member.value.isMissing()) continue;
    std::size_t position;
    if (slots.empty()) {
      position = member_index::search({stored, size}, member.name);
    } else {
      Slot& slot = slots[member_index::probe(slots, stored, member.name)];
      // A free slot gets the position of the next member, so position equals size and the name is
      // appended below. For a, b, a the third member finds position 0 and replaces only the value
      // there.
      if (slot == 0) slot = size + 1;
      position = slot - 1;
    }
    if (position < size) {
      stored[position].value = member.value;
    } else {
      Member* added = new (stored + size++) Member(member);
      if (copy_names) added->name = keep(member.name);
    }
  }
  return {Kind::Object, {.members = stored}, size};
}

Tree copy_tree(Value value) {
  Builder builder;
  return builder.finish(builder.copy(value));
}

}  // namespace json
