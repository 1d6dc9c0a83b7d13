/*
 * Splits URI references at the "#" and resolves their addresses against a base with uriparser,
 * which is loaded at run time. An address is percent-encoded first, then parsed and merged with
 * the parsed base. A failed parse or merge stays in ParsedUri as an invalid state and ends as an
 * empty result.
 */
#include "Uri.h"

#include <uriparser/Uri.h>

#include "dynlib/Library.h"
#include "text/Url.h"

namespace jsonschema {
namespace {

struct UriParser : dynlib::Library {
  UriParser() : Library("liburiparser.so.1") {}

  DYNLIB_SYMBOL(uriAddBaseUriA);
  DYNLIB_SYMBOL(uriFreeUriMembersA);
  DYNLIB_SYMBOL(uriParseSingleUriA);
  DYNLIB_SYMBOL(uriToStringA);
  DYNLIB_SYMBOL(uriToStringCharsRequiredA);
};

/// Points into the texts that it was made from.
class ParsedUri {
 public:
  explicit ParsedUri(const std::string& text)
      : isValid_(parser_.uriParseSingleUriA(&uri_, text.c_str(), nullptr) == URI_SUCCESS) {}
  ParsedUri(const ParsedUri& base, const ParsedUri& relative)
      : isValid_(base.isValid_ && relative.isValid_ &&
                 parser_.uriAddBaseUriA(&uri_, &relative.uri_, &base.uri_) == URI_SUCCESS) {}
  ParsedUri(const ParsedUri&) = delete;
  ParsedUri& operator=(const ParsedUri&) = delete;
  ~ParsedUri() {
    if (isValid_) parser_.uriFreeUriMembersA(&uri_);
  }

  std::optional<std::string> text() const {
    int size = 0;
    if (!isValid_ || parser_.uriToStringCharsRequiredA(&uri_, &size) != URI_SUCCESS) return {};
    // The library's size leaves out the closing null, hence one more here; c_str() then cuts it
    // off again.
    std::string result(size + 1, '\0');
    if (parser_.uriToStringA(result.data(), &uri_, size + 1, nullptr) != URI_SUCCESS) return {};
    return result.c_str();
  }

 private:
  // Declared before isValid_, whose initializers already use the parser and uri_.
  const UriParser& parser_ = dynlib::open<UriParser>();
  UriUriA uri_{};
  bool isValid_;
};

/// Authors write blanks and letters beyond ASCII as they are.
std::string encode_illegal_characters(std::string_view address) {
  // "%" is kept so that escapes already present are not encoded twice.
  constexpr std::string_view kReserved = ":/?[]@!$&'()*+,;=%";
  std::string encoded;
  for (const char& character : address) {
    if (kReserved.find(character) != std::string_view::npos) {
      encoded += character;
    } else {
      encoded += text::percent_encode({&character, 1});
    }
  }
  return encoded;
}

}  // namespace

UriReference::UriReference(std::string_view text) : address(text.substr(0, text.find('#'))) {
  // Equal sizes mean there was no "#"; "a#" goes on and gets an empty fragment.
  if (address.size() == text.size()) return;
  const std::string_view encoded = text.substr(address.size() + 1);
  fragment = text::percent_decode(encoded).value_or(std::string(encoded));
}

std::optional<std::string> resolve_uri(const std::string& base, std::string_view address) {
  if (address.empty()) return base;
  const std::string encoded = encode_illegal_characters(address);
  // Complete addresses need no merging, except that "/." may start a dot segment, where "/b/../c"
  // has to become "/c".
  if (text::starts_with_scheme(encoded) && encoded.find("/.") == std::string::npos) return encoded;
  // Both texts must outlive the merged URI, which points into them until text() has made a copy.
  const ParsedUri parsed_base(base);
  const ParsedUri relative(encoded);
  return ParsedUri(parsed_base, relative).text();
}

}  // namespace jsonschema
