#pragma once

#include <gumbo.h>

#include <optional>
#include <string>
#include <string_view>

// What gumbo drops or changes, recovered from the source text.
namespace htmltree {

/// Whether a numeric character reference that stands for U+FFFD comes first.
bool starts_with_reference_to_replacement(std::string_view source);

/// Empty for an element that has no start tag of its own.
std::string_view own_start_tag(const GumboNode& element);

/// The lower-case name of an element that gumbo has no constant for.
std::string unknown_tag_name(const GumboElement& element);

/// What gumbo took off the name: "xlink:", "xml:", "xmlns:" or nothing.
std::string_view name_prefix(const GumboAttribute& attribute);

/// The value with the control characters and noncharacters that gumbo turns into U+FFFD and a
/// browser keeps. Nothing when it holds no U+FFFD.
std::optional<std::string> restored_value(const GumboAttribute& attribute);

}  // namespace htmltree
