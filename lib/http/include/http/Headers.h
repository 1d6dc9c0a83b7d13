#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace http {

struct Header {
  std::string name;
  std::string value;
};

using Headers = std::vector<Header>;

/// The value of the first header of that name, in any letter case.
std::optional<std::string_view> find_header(const Headers& headers, std::string_view name);

/// Whether the text can be a method or a header's name (RFC 9110, 5.6.2).
bool is_token(std::string_view text);

/// Throws InvalidArgumentError for a header that would break out of its line. The message leaves
/// the value out, since it may be a secret.
void check_header(const Header& header);

}  // namespace http
