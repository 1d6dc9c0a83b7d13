#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Comma-separated values (RFC 4180) and their relatives.
namespace delimited {

inline constexpr std::size_t kMaxColumns = 16'384;

using Row = std::vector<std::string>;

/// Hands over each row of a UTF-8 text but the empty lines; blanks around a cell are kept.
///
/// A misplaced quotation mark is a fault with commas. The other forms exist both with and without
/// quoting, so there it means that the text has none. Throws IoError.
void read_rows(std::string_view text, char delimiter, const std::function<void(const Row&)>& visit);

}  // namespace delimited
