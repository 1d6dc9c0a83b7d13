#include "tembra/engine/exposes/mcp/McpServerResource.h"

#include <algorithm>

namespace tembra::engine {
namespace {

// Ours, and the earlier ones, in which the methods that we have are the same.
constexpr std::string_view kProtocolVersions[] = {"2025-11-25", "2025-06-18", "2025-03-26",
                                                  "2024-11-05"};

// Whether the message was not even a request that an error could be matched to.
bool is_rejection(json::Value reply) {
  const json::Value error = reply["error"];
  return !error.isMissing() &&
         (reply["id"].isNull() || error["code"].asInteger() == ProtocolDispatcher::kInvalidRequest);
}

}  // namespace

std::optional<Response> McpServerResource::refuseHead(const Request& head) const {
  const auto version = head.header("MCP-Protocol-Version");
  if (version && std::ranges::count(kProtocolVersions, *version) == 0) {
    return error_response(400, "Unsupported protocol version");
  }
  return std::nullopt;
}

Response McpServerResource::handle(const Request& request, const PathVariables&) const {
  if (auto refusal = refuseHead(request)) return std::move(*refusal);
  const auto reply = dispatcher_.dispatchText(request.body);
  if (!reply || reply->root()["id"].isMissing()) return {202};
  return json_response(reply->root(), is_rejection(reply->root()) ? 400 : 200);
}

}  // namespace tembra::engine
