#pragma once

#include <compare>
#include <cstddef>
#include <optional>
#include <span>
#include <utility>

#include "json/Value.h"

// Comparisons by meaning, as the query and schema languages define them: 1 and 1.0 are the same.
namespace json {

/// Exact for every pair of numbers; unordered with NaN.
std::partial_ordering compare_numbers(Value left, Value right);

/// Whether the number has no fraction, however it was written.
bool is_whole_number(Value value);

/// By the numbers' decimal digits, so that 19.99 is a multiple of 0.01. Nothing is one of zero.
bool is_multiple_of(Value number, Value divisor);

bool equivalent(Value left, Value right);

/// The same for equivalent values.
std::size_t hash_of(Value value);

/// The positions of the first value that has an earlier equivalent, and before it of that one.
std::optional<std::pair<std::size_t, std::size_t>> find_duplicate(std::span<const Value> values);

}  // namespace json
