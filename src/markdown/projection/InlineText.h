#pragma once

#include <cmark.h>

#include <string>
#include <string_view>

namespace vostrela::markdown {

/// The texts and code spans below a node, with nothing for line breaks and inline HTML. The result
/// lies in the syntax tree or in `buffer`.
std::string_view extractText(cmark_node* node, std::string& buffer);

/// The anchor of a heading: its ASCII letters in lower case, its digits, and its hyphens and spaces
/// as hyphens.
std::string slugify(std::string_view heading);

}  // namespace vostrela::markdown
