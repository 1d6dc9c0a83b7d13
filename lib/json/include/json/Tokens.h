#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "json/Errors.h"

// Streaming readers, for what a tree no longer shows: positions and repeated names.
namespace json {

enum class TokenKind { StartObject, EndObject, StartArray, EndArray, Name, Scalar };

struct Token {
  TokenKind kind;
  /// The decoded text of a Name; valid during the call only.
  std::string_view name;
  /// The byte offset of the token's first character in the scanned text.
  std::size_t offset;
  /// Of a YAML Name or Scalar: its type follows from its text, as for `1` or `true`. A quoted or
  /// `!!str` one is a text whatever it says, and so is every JSON name.
  bool typedByText = false;
};

class TokenHandler {
 public:
  virtual ~TokenHandler() = default;

  /// Returns false to end the scan.
  virtual bool onToken(const Token& token) = 0;
};

/// Scans to the end of the text, across every top-level value or document. Throws ParseError at
/// the first fault, after the tokens before it were handled. A YAML alias is one token.
void scan_json(const std::string& text, TokenHandler& handler);
void scan_yaml(std::string_view text, TokenHandler& handler);

}  // namespace json
