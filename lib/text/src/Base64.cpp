/*
 * Both directions shift their input into a bit buffer, where count tells how many of the low bits
 * are still to be written. Older bits above those are masked or cast away.
 */
#include "text/Base64.h"

namespace text {
namespace {

std::string_view alphabet_of(Base64 form) {
  return form == Base64::Url ? "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"
                             : "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
}

}  // namespace

std::string base64_encode(std::string_view bytes, Base64 form) {
  const std::string_view alphabet = alphabet_of(form);
  std::string text;
  unsigned bits = 0;
  int count = 0;
  for (const unsigned char byte : bytes) {
    bits = bits << 8 | byte;
    for (count += 8; count >= 6; count -= 6) text += alphabet[bits >> (count - 6) & 63];
  }
  // The bits left over are filled up with zeros on the right: "M" (77) gives 19, "T", and leaves 2
  // bits, which become 16, "Q", so the padded text is "TQ==".
  if (count > 0) text += alphabet[bits << (6 - count) & 63];
  while (form == Base64::Standard && text.size() % 4 != 0) text += '=';
  return text;
}

std::optional<std::string> base64_decode(std::string_view text, Base64 form) {
  if ((form == Base64::Standard || text.ends_with('=')) && text.size() % 4 != 0) return {};
  // A third "=" stays in the text and fails the alphabet lookup.
  for (int padding = 0; padding < 2 && text.ends_with('='); ++padding) text.remove_suffix(1);
  // A lone last character carries 6 bits, too few for a byte.
  if (text.size() % 4 == 1) return std::nullopt;

  const std::string_view alphabet = alphabet_of(form);
  std::string bytes;
  unsigned bits = 0;
  int count = 0;
  for (const char character : text) {
    const std::size_t value = alphabet.find(character);
    if (value == std::string_view::npos) return std::nullopt;
    bits = bits << 6 | static_cast<unsigned>(value);
    if ((count += 6) >= 8) bytes += static_cast<char>(bits >> (count -= 8));
  }
  return bytes;
}

}  // namespace text
