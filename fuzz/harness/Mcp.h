#pragma once

#include <string>
#include <utility>

#include "harness/Checks.h"
#include "tembra/engine/exposes/mcp/McpServerAdapter.h"

namespace fuzz {

/// Hands a server one message, as a transport would, and checks the reply.
inline void send_message(const tembra::engine::McpServerAdapter& server, std::string message) {
  const auto reply = server.getDispatcher().dispatchText(std::move(message));
  if (!reply) return;
  const std::string line = tembra::engine::ProtocolDispatcher::toText(*reply);
  check_json(line);
  require(line.find('\n') == std::string::npos, "a reply is one line");
  require(reply->root()["result"].isMissing() != reply->root()["error"].isMissing(),
          "a reply has a result or an error");
}

}  // namespace fuzz
