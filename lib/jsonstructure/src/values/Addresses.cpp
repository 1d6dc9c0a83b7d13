/*
 * Decides whether a text is an IP address, host name, mailbox, URI reference or URI template by
 * cutting string views into pieces and testing each piece against a fixed set of characters. The
 * checks build on one another: is_uri adds a scheme to is_uri_reference, which hands its authority
 * to is_authority, and both authorities and mailboxes fall back on the IP checks. The Letters
 * argument travels down to the alphabets, where it settles whether bytes beyond ASCII count. The
 * functions share no changing state.
 */
#include "values/Addresses.h"

#include <arpa/inet.h>

#include <algorithm>
#include <array>
#include <string>

#include "text/Unicode.h"
#include "text/Utf8.h"
#include "values/Reader.h"

namespace jsonstructure {
namespace {

/// The ASCII letters and digits, and some punctuation.
class Alphabet {
 public:
  constexpr explicit Alphabet(std::string_view punctuation) {
    // Stops before 127, which is neither a letter nor a digit; counting past it would overflow a
    // signed char.
    for (char character = 0; character < 127; ++character) {
      members_[character] = text::is_letter(character) || text::is_digit(character);
    }
    for (const char character : punctuation) members_[character] = true;
  }

  /// Where "%" belongs to the alphabet, two hexadecimal digits must follow it.
  bool spellsEncoded(std::string_view text, Letters letters) const {
    for (std::size_t at = text.find('%'); at != text.npos; at = text.find('%', at + 1)) {
      // "%4" fails on its length and "%zz" on its digits. The length goes first, so that the two
      // characters exist when they are read.
      if (text.size() - at < 3 ||
          !std::ranges::all_of(text.substr(at + 1, 2), text::is_hex_digit)) {
        return false;
      }
    }
    return spells(text, letters);
  }

  bool spells(std::string_view text, Letters letters) const {
    // The byte is unsigned so that a part of a UTF-8 sequence becomes 128 or more and not a
    // negative index. Empty text passes, so a caller that needs a character must ask for one
    // itself.
    return std::ranges::all_of(text, [&](unsigned char byte) {
      return byte < members_.size() ? members_[byte] : letters == Letters::International;
    });
  }

 private:
  std::array<bool, 128> members_{};
};

/// Removes the first separator and what follows it from the text, and returns what followed.
std::string_view cut_at(std::string_view& text, char separator) {
  // "host" and "host:" both return an empty tail, so the caller cannot tell a missing separator
  // from one at the end.
  const std::size_t at = text.find(separator);
  if (at == text.npos) return {};
  const std::string_view tail = text.substr(at + 1);
  text = text.substr(0, at);
  return tail;
}

// inet_pton reads up to the first NUL, so a text with a NUL inside is refused first; otherwise
// whatever follows it would go unnoticed. The copy supplies the terminator that a view lacks, and
// in6_addr has room for either family.
bool is_address(int family, std::string_view text) {
  in6_addr address;
  return text.find('\0') == text.npos &&
         ::inet_pton(family, std::string(text).c_str(), &address) == 1;
}

bool is_quoted_string(std::string_view text) {
  if (text.size() < 2 || !text.starts_with('"')) return false;
  std::size_t at = 1;
  while (at < text.size() && text[at] != '"') at += text[at] == '\\' ? 2 : 1;
  // The first quote that is not escaped must be the last character. In "a\" the backslash at 2
  // moves the index to 4, past the last position 3, so an escaped closing quote does not count.
  return at == text.size() - 1 &&
         std::ranges::none_of(text, [](unsigned char byte) { return byte < ' '; });
}

// Splits the text into user, host and port. A second "@" ends up in the host, whose alphabet has
// none, and is refused.
bool is_authority(std::string_view text, Letters letters) {
  static constexpr Alphabet kUser("-._~!$&'()*+,;=%:");
  static constexpr Alphabet kHost("-._~!$&'()*+,;=%");
  if (const std::size_t at = text.find('@'); at != text.npos) {
    if (!kUser.spellsEncoded(text.substr(0, at), letters)) return false;
    text.remove_prefix(at + 1);
  }
  // Brackets are handled before the port is cut off, because the address inside has colons of its
  // own. In "[::1]:80" the bracket closes at 4, "::1" is checked, and ":80" remains, which leaves
  // an empty host for the last test.
  if (text.starts_with('[')) {
    const std::size_t end = text.find(']');
    if (end == text.npos || !is_ipv6(text.substr(1, end - 1))) return false;
    text.remove_prefix(end + 1);
    if (!text.empty() && !text.starts_with(':')) return false;
  }
  const std::string_view port = cut_at(text, ':');
  return std::ranges::all_of(port, text::is_digit) && kHost.spellsEncoded(text, letters);
}

bool is_template_variable(std::string_view text) {
  static constexpr Alphabet kName("_.%");
  // A star and a length exclude each other: "a:3*" loses its star, and the name alphabet then
  // refuses the colon.
  if (text.ends_with('*')) {
    text.remove_suffix(1);
  } else if (text.find(':') != text.npos) {
    Reader length(cut_at(text, ':'));
    const std::string_view digits = length.takeDigits();
    // Allows 1 to 9999 without leading zeros, so "a:30" passes while "a:", "a:0" and "a:03" fail.
    if (!length.atEnd() || !is_canonical(digits) || digits == "0" || digits.size() > 4)
      return false;
  }
  return !text.empty() && kName.spellsEncoded(text, Letters::Ascii);
}

}  // namespace

bool is_ipv4(std::string_view text) { return is_address(AF_INET, text); }
bool is_ipv6(std::string_view text) { return is_address(AF_INET6, text); }

bool is_hostname(std::string_view text, Letters letters) {
  static constexpr Alphabet kLabel("-");
  const auto is_label = [&](std::string_view label) {
    // The limits are in characters, not bytes, so an international label may take more than 63
    // bytes.
    return !label.empty() && text::count_characters(label) <= 63 && !label.starts_with('-') &&
           !label.ends_with('-') && kLabel.spells(label, letters);
  };
  return text::count_characters(text) <= 253 &&
         std::ranges::all_of(text::split(text, '.'), is_label);
}

bool is_email(std::string_view text, Letters letters) {
  static constexpr Alphabet kAtom("!#$%&'*+-/=?^_`{|}~");
  // The last "@" divides the mailbox, since a quoted local part may hold others, as in "a@b"@c.
  const std::size_t at = text.rfind('@');
  if (at == text.npos) return false;
  const std::string_view local = text.substr(0, at);
  const auto is_atom = [&](std::string_view atom) {
    return !atom.empty() && kAtom.spells(atom, letters);
  };
  if (!is_quoted_string(local) && !std::ranges::all_of(text::split(local, '.'), is_atom)) {
    return false;
  }
  const std::string_view domain = text.substr(at + 1);
  if (!domain.starts_with('[') || !domain.ends_with(']')) return is_hostname(domain, letters);
  // Both brackets are present here, so the size is at least 2 and the subtraction cannot wrap.
  const std::string_view literal = domain.substr(1, domain.size() - 2);
  return literal.starts_with("IPv6:") ? is_ipv6(literal.substr(5)) : is_ipv4(literal);
}

bool has_scheme(std::string_view text) {
  static constexpr Alphabet kScheme("+-.");
  const std::size_t colon = text.find(':');
  // Finding a colon proves that the text is not empty, which front() needs.
  return colon != text.npos && text::is_letter(text.front()) &&
         kScheme.spells(text.substr(0, colon), Letters::Ascii);
}

bool is_uri_reference(std::string_view text, Letters letters) {
  static constexpr Alphabet kPathAndQuery("-._~!$&'()*+,;=%:@/?");
  // The fragment goes first, so that the steps below never meet its characters. A second "#" stays
  // within the fragment and fails there.
  if (!kPathAndQuery.spellsEncoded(cut_at(text, '#'), letters)) return false;
  if (has_scheme(text)) {
    text.remove_prefix(text.find(':') + 1);
  } else if (text.find(':') < text.find_first_of("/?")) {
    // A colon in the first segment would read as the end of a scheme: "1a:b" is refused, while
    // "./1a:b" passes.
    return false;
  }
  if (text.starts_with("//")) {
    // Without a later "/" or "?" the count stays huge after the subtraction, and substr takes the
    // whole remainder.
    const std::string_view authority = text.substr(2, text.find_first_of("/?", 2) - 2);
    if (!is_authority(authority, letters)) return false;
    text.remove_prefix(2 + authority.size());
  }
  return kPathAndQuery.spellsEncoded(text, letters);
}

bool is_uri(std::string_view text, Letters letters) {
  return has_scheme(text) && is_uri_reference(text, letters);
}

bool is_uri_template(std::string_view text) {
  static constexpr Alphabet kLiteral("-._~!#$&'()*+,;=%:@/?[]");
  constexpr std::string_view kOperators = "+#./;?&";
  // Each round checks the literal before a "{" and then the expression up to its "}". For
  // "/u{?a,b}" these are "/u" and the variables "a" and "b". A stray "}" fails as a literal, since
  // that alphabet lacks it.
  while (true) {
    const std::size_t open = text.find('{');
    if (!kLiteral.spellsEncoded(text.substr(0, open), Letters::International)) return false;
    if (open == text.npos) return true;
    const std::size_t close = text.find('}', open);
    if (close == text.npos) return false;
    std::string_view variables = text.substr(open + 1, close - open - 1);
    if (variables.find_first_of(kOperators) == 0) variables.remove_prefix(1);
    if (!std::ranges::all_of(text::split(variables, ','), is_template_variable)) return false;
    text.remove_prefix(close + 1);
  }
}

}  // namespace jsonstructure
