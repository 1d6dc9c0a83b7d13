#include "HeadReading.h"

#include <algorithm>

#include "text/Unicode.h"

namespace httpserver {
namespace {

constexpr std::string_view kBlanks = " \t";

std::string_view without_blanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) + 1 - first);
}

Response refuse(int status, std::string_view reason) {
  return error_response(status, reason, {{"Connection", "close"}});
}

bool is_named(const http::Header& header, std::string_view name) {
  return text::equals_ignoring_case(header.name, name);
}

// A tab is the only control character that a value may hold (RFC 9110, 5.5). A NUL byte cannot be
// seen here, since it ends the value: that is the head bytes' to find.
bool holds_control(std::string_view value) {
  return std::ranges::any_of(value, [](char byte) {
    const auto code = static_cast<unsigned char>(byte);
    return (code < 0x20 && byte != '\t') || code == 0x7f;
  });
}

// In the order in which they were applied, from every Transfer-Encoding header.
std::vector<std::string_view> transfer_codings(const http::Headers& headers) {
  std::vector<std::string_view> codings;
  for (const http::Header& header : headers) {
    if (!is_named(header, "Transfer-Encoding")) continue;
    for (const std::string_view coding : text::split(header.value, ',')) {
      if (!without_blanks(coding).empty()) codings.push_back(without_blanks(coding));
    }
  }
  return codings;
}

// The library reads the first Transfer-Encoding header, and frames the body as chunked only when it
// says "chunked" and nothing more; any other leaves it reading until the connection closes.
std::optional<Response> refuse_transfer_codings(const http::Headers& headers) {
  const auto is_chunked = [](std::string_view coding) {
    return text::equals_ignoring_case(coding, "chunked");
  };
  const std::vector<std::string_view> codings = transfer_codings(headers);
  const bool others_then_chunked = codings.size() > 1 && is_chunked(codings.back()) &&
                                   std::ranges::count_if(codings, is_chunked) == 1;
  return others_then_chunked ? refuse(501, "Only the chunked transfer coding is understood")
                             : refuse(400, "The transfer codings leave the body's length unknown");
}

// Digits only, as the library has already checked of the first; it answers other values itself.
std::optional<std::uint64_t> length_of(std::string_view value) {
  if (value.empty() || !std::ranges::all_of(value, text::is_digit)) return std::nullopt;
  std::uint64_t length = 0;
  for (const char digit : value) {
    const auto worth = static_cast<std::uint64_t>(digit - '0');
    if (length > (UINT64_MAX - worth) / 10) return std::nullopt;
    length = length * 10 + worth;
  }
  return length;
}

// A request that a proxy in front could frame otherwise than the library does (RFC 9112, 6.1 and
// 6.3).
HeadReading read_framing(const http::Headers& headers) {
  const auto named = [&](std::string_view name) {
    return std::ranges::count_if(headers,
                                 [&](const auto& header) { return is_named(header, name); });
  };
  const auto first = [&](std::string_view name) {
    return std::ranges::find_if(headers,
                                [&](const auto& header) { return is_named(header, name); });
  };
  if (named("Transfer-Encoding") > 0 && named("Content-Length") > 0) {
    return {{}, refuse(400, "Content-Length and Transfer-Encoding cannot frame one body")};
  }
  if (named("Transfer-Encoding") > 0) {
    if (named("Transfer-Encoding") == 1 &&
        text::equals_ignoring_case(first("Transfer-Encoding")->value, "chunked")) {
      return {{.isChunked = true}};
    }
    return {{}, refuse_transfer_codings(headers)};
  }
  if (named("Content-Length") == 0) return {};
  const std::string& length = first("Content-Length")->value;
  for (const http::Header& header : headers) {
    if (is_named(header, "Content-Length") && header.value != length) {
      return {{}, refuse(400, "The Content-Length headers differ")};
    }
  }
  const std::optional<std::uint64_t> size = length_of(length);
  if (!size) return {{}, refuse(400, "The Content-Length header is malformed")};
  return {{.length = *size}};
}

}  // namespace

HeadReading read_head(const http::Headers& headers, HeadBytes::Fault fault) {
  if (fault == HeadBytes::Fault::Nul) return {{}, refuse(400, "The request holds a NUL byte")};
  if (fault == HeadBytes::Fault::Disorder)
    return {{}, refuse(400, "The request head is malformed")};
  // A blank before the colon (RFC 9112, 5.1) would hide the header from the library, not from
  // every proxy; a bare CR, a line break to some.
  for (const http::Header& header : headers) {
    if (!http::is_token(header.name)) return {{}, refuse(400, "A header name is malformed")};
    if (holds_control(header.value)) {
      return {{}, refuse(400, "A header value holds a control character")};
    }
  }
  HeadReading reading = read_framing(headers);
  // Of two, a proxy in front may have checked the other (RFC 9110, 5.3).
  if (!reading.refusal && std::ranges::count_if(headers, [](const auto& header) {
                            return is_named(header, "Authorization");
                          }) > 1) {
    reading.refusal = refuse(400, "The Authorization header is repeated");
  }
  return reading;
}

void drop_trailing_blanks(http::Headers& headers) {
  for (http::Header& header : headers) {
    header.value.erase(header.value.find_last_not_of(kBlanks) + 1);
  }
}

}  // namespace httpserver
