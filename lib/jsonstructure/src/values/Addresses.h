#pragma once

#include <string_view>

namespace jsonstructure {

/// The international forms allow any character beyond ASCII wherever a letter may stand.
enum class Letters { Ascii, International };

bool is_ipv4(std::string_view text);
bool is_ipv6(std::string_view text);

/// RFC 1123.
bool is_hostname(std::string_view text, Letters letters);

/// A mailbox of RFC 5321.
bool is_email(std::string_view text, Letters letters);

/// RFC 3986, RFC 3987. A URI is a reference that has a scheme.
bool is_uri_reference(std::string_view text, Letters letters);
bool is_uri(std::string_view text, Letters letters);
bool has_scheme(std::string_view text);

/// RFC 6570.
bool is_uri_template(std::string_view text);

}  // namespace jsonstructure
