#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "http/Client.h"
#include "http/Headers.h"
#include "json/Value.h"

namespace httpserver {

using http::Response;

struct Request {
  std::string method{};
  /// The path and the query as they came, still percent-encoded.
  std::string target{};
  http::Headers headers{};
  std::string body{};

  std::string_view path() const { return std::string_view(target).substr(0, target.find('?')); }

  std::optional<std::string_view> header(std::string_view name) const {
    return http::find_header(headers, name);
  }

  /// Whether a body follows the head, which need not have come yet. The server frames it.
  bool announcesBody = false;

  /// How many headers of that name, in any letter case, came.
  std::size_t count(std::string_view name) const;

  /// The decoded values of a query parameter, which need not be UTF-8.
  std::vector<std::string> query(std::string_view name) const;

  /// What follows the scheme in the "Authorization" header, if it is of that scheme.
  std::optional<std::string_view> credentials(std::string_view scheme) const;
};

/// Bytes that are not UTF-8 become U+FFFD.
Response json_response(json::Value body, int status = 200);

/// With the body {"error": message}.
Response error_response(int status, std::string_view message, const http::Headers& headers = {});

}  // namespace httpserver
