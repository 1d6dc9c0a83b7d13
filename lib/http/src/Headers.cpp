#include "http/Headers.h"

#include <algorithm>

#include "errors/Errors.h"
#include "text/Unicode.h"

namespace http {

using namespace std::string_view_literals;

std::optional<std::string_view> find_header(const Headers& headers, std::string_view name) {
  for (const Header& header : headers) {
    if (text::equals_ignoring_case(header.name, name)) return header.value;
  }
  return std::nullopt;
}

bool is_token(std::string_view text) {
  return !text.empty() && std::ranges::all_of(text, [](char character) {
    return text::is_letter(character) || text::is_digit(character) ||
           "!#$%&'*+-.^_`|~"sv.find(character) != std::string_view::npos;
  });
}

void check_header(const Header& header) {
  if (!is_token(header.name)) {
    throw errors::InvalidArgumentError("Invalid header name: " + header.name);
  }
  if (header.value.find_first_of("\r\n\0"sv) != std::string::npos) {
    throw errors::InvalidArgumentError("The value of the header " + header.name +
                                       " contains a line break or a NUL");
  }
}

}  // namespace http
