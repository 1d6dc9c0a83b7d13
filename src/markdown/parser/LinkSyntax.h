#pragma once

#include <cstddef>
#include <string_view>

// Measures the link syntax (CommonMark 0.30, 4.7 and 6.3) that leaves no trace in the syntax tree.
// Each function takes the rest of a paragraph as it stands in the source, with the quote markers
// and the indentation of its lines, and gives 0 when that starts with something else.
namespace vostrela::markdown {

/// What belongs to a link after its text: "(destination 'title')" or "[label]".
std::size_t link_tail_size(std::string_view source);

/// A link reference definition, up to the first character of the next line's text.
std::size_t definition_size(std::string_view source);

}  // namespace vostrela::markdown
