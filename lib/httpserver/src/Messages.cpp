/*
 * Looks up headers, query parameters and credentials in a request, and builds JSON responses.
 * Lookups work on the request's text anew at each call, and error responses go through
 * json_response, so both kinds get the same encoding and Content-Type.
 */
#include "httpserver/Messages.h"

#include <algorithm>

#include "json/Builder.h"
#include "json/Writer.h"
#include "text/Unicode.h"
#include "text/Url.h"
#include "text/Utf8.h"

namespace httpserver {
namespace {

constexpr std::size_t kNowhere = std::string_view::npos;

// Text that does not decode is kept as it was written, not dropped.
std::string decode(std::string_view written) {
  return text::percent_decode(written, true).value_or(std::string(written));
}

}  // namespace

std::size_t Request::count(std::string_view name) const {
  return std::ranges::count_if(headers, [&](const http::Header& header) {
    return text::equals_ignoring_case(header.name, name);
  });
}

std::vector<std::string> Request::query(std::string_view name) const {
  std::vector<std::string> values;
  const std::size_t mark = target.find('?');
  if (mark == kNowhere) return values;
  // Splitting comes before decoding, so an encoded "&" or "=" stays part of its value. For
  // "?a=1&a=2&b", "a" gives "1" and "2", and "b" gives one empty string.
  for (const std::string_view pair : text::split(std::string_view(target).substr(mark + 1), '&')) {
    const std::size_t equals = pair.find('=');
    if (decode(pair.substr(0, equals)) != name) continue;
    values.push_back(equals == kNowhere ? "" : decode(pair.substr(equals + 1)));
  }
  return values;
}

std::optional<std::string_view> Request::credentials(std::string_view scheme) const {
  const std::string_view value = header("Authorization").value_or("");
  const std::size_t space = value.find(' ');
  // A scheme with no space after it counts as no credentials.
  if (space == kNowhere || !text::equals_ignoring_case(value.substr(0, space), scheme)) {
    return std::nullopt;
  }
  return text::trim(value.substr(space));
}

Response json_response(json::Value body, int status) {
  std::string written = json::write_compact(body);
  // JSON has to be valid UTF-8, so bad bytes from the body's strings are replaced before sending.
  if (text::find_invalid_utf8(written)) written = text::to_valid_utf8(written);
  return {status, {{"Content-Type", "application/json"}}, std::move(written)};
}

Response error_response(int status, std::string_view message, const http::Headers& headers) {
  json::Builder builder;
  Response response = json_response(builder.object({{"error", builder.string(message)}}), status);
  response.headers.insert(response.headers.end(), headers.begin(), headers.end());
  return response;
}

}  // namespace httpserver
