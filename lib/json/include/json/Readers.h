#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "json/Errors.h"
#include "json/Tree.h"

// Tree readers. Each takes UTF-8 text, skips a byte-order mark, reads the first value or document
// and ignores what follows it, and throws ParseError.
namespace json {

/// The deepest nesting that the readers accept, so that walks over their trees may recurse.
inline constexpr std::size_t kMaxNesting = 1000;

/// Strict JSON (RFC 8259). Text without a value gives the missing value.
Tree read_json(std::string text);

/// The same for text that others need too: the tree shares it instead of copying its strings.
Tree read_json(const std::shared_ptr<const std::string>& text);

/// The same for a message, in which nothing may follow the value.
Tree read_whole_json(std::string text);

/// The same, except that each number and boolean is a string of its literal.
Tree read_whole_json_as_written(std::string text);

/// The first document of a YAML 1.1 stream; the missing value when there is none. An alias stands
/// for its anchor's value, keys are texts and "<<" is an ordinary key.
Tree read_yaml(std::string_view text);

/// The same, except that each scalar but a null is a string of the characters it was written with,
/// for readers of texts that a conversion would change ("0123", "1.10", "True").
Tree read_yaml_as_written(std::string_view text);

/// XML 1.0 without DTD processing. The root element becomes an object of its attributes and
/// children, by local name; a repeated name becomes an array. Any other element that has only text
/// becomes that text. Text beside attributes or children is the member named "".
Tree read_xml(std::string_view text);

}  // namespace json
