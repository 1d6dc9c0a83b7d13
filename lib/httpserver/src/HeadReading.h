#pragma once

#include <cstdint>
#include <optional>

#include "HeadBytes.h"
#include "httpserver/Messages.h"

namespace httpserver {

/// How the body after a head is framed, as libmicrohttpd frames it.
struct Framing {
  bool isChunked = false;
  /// That of a body that is not chunked.
  std::uint64_t length = 0;

  bool announcesBody() const { return isChunked || length > 0; }
};

/// What a head says of its body, or why it is refused. A refusal closes the connection, since what
/// follows a head that was not understood cannot be trusted to begin a request.
struct HeadReading {
  Framing framing{};
  std::optional<Response> refusal{};
};

/// The one reading of a head. `headers` are as the library hands them on, in its order: without the
/// blanks before each value, but with those after it, since the library compares values so.
HeadReading read_head(const http::Headers& headers, HeadBytes::Fault fault);

/// Takes the blanks after each value, which are no part of it (RFC 9110, 5.5), as the library took
/// those before.
void drop_trailing_blanks(http::Headers& headers);

}  // namespace httpserver
