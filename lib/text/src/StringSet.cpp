/*
 * Stores the strings end to end in bytes_, with ends_ marking where each one stops, so a string's
 * number is its index in ends_. Up to 16 strings are searched one by one, behind a 64-bit filter.
 * The next insertion builds a hash table with linear probing, which from then on serves both
 * insert and find.
 */
#include "text/StringSet.h"

#include <functional>
#include <utility>

namespace text {
namespace {

constexpr std::size_t kLinearLimit = 16;

std::uint32_t hash_of(std::string_view string) {
  return static_cast<std::uint32_t>(std::hash<std::string_view>{}(string));
}

// For "ab" this is 97 * 5 + 98 + 2 * 11 = 605, and 605 % 64 sets bit 29.
std::uint64_t filter_bit(std::string_view string) {
  const std::size_t ends = string.empty() ? 0 : string.front() * 5 + string.back();
  return std::uint64_t{1} << (ends + string.size() * 11) % 64;
}

}  // namespace

StringSet::Insertion StringSet::insert(std::string_view string) {
  if (size() < kLinearLimit) {
    const std::uint64_t bit = filter_bit(string);
    // A clear bit proves that the string is new; a set one may come from another string, so only
    // then is a search needed.
    if ((filter_ & bit) != 0) {
      if (const auto number = find(string)) return {*number, false};
    }
    filter_ |= bit;
    return {append(string), true};
  }
  // Growing at half full keeps empty slots in the table, without which probe would not end for a
  // new string.
  if (size() * 2 >= slots_.size()) growIndex();
  const std::uint32_t hash = hash_of(string);
  Slot& slot = slots_[probe(string, hash)];
  if (slot.numberPlusOne != 0) return {slot.numberPlusOne - 1, false};
  const std::size_t number = append(string);
  // The reference is still good, as append leaves slots_ alone.
  slot = {hash, static_cast<std::uint32_t>(number + 1)};
  return {number, true};
}

std::optional<std::size_t> StringSet::find(std::string_view string) const {
  if (slots_.empty()) {
    for (std::size_t number = 0; number < size(); ++number) {
      if ((*this)[number] == string) return number;
    }
    return std::nullopt;
  }
  const Slot& slot = slots_[probe(string, hash_of(string))];
  if (slot.numberPlusOne == 0) return std::nullopt;
  return slot.numberPlusOne - 1;
}

void StringSet::clear() {
  bytes_.clear();
  ends_.clear();
  slots_.clear();
  filter_ = 0;
}

std::size_t StringSet::append(std::string_view string) {
  bytes_ += string;
  ends_.push_back(bytes_.size());
  return size() - 1;
}

std::size_t StringSet::probe(std::string_view string, std::uint32_t hash) const {
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t index = hash & mask;; index = (index + 1) & mask) {
    const Slot& slot = slots_[index];
    if (slot.numberPlusOne == 0) return index;
    if (slot.hash == hash && (*this)[slot.numberPlusOne - 1] == string) return index;
  }
}

void StringSet::growIndex() {
  std::vector<Slot> old = std::move(slots_);
  if (old.empty()) {
    for (std::uint32_t number = 0; number < size(); ++number) {
      old.push_back({hash_of((*this)[number]), number + 1});
    }
  }
  // Growth comes at 16, 32, 64 strings and so on, giving 64, 128, 256 slots: a power of two, as
  // the mask in probe requires.
  slots_.assign(size() * 4, {});
  for (const Slot& slot : old) {
    if (slot.numberPlusOne != 0) slots_[probe((*this)[slot.numberPlusOne - 1], slot.hash)] = slot;
  }
}

}  // namespace text
