#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "json/Builder.h"

namespace tembra::engine {

class McpServerAdapter;

/// Answers Model Context Protocol messages in JSON-RPC 2.0 form. It keeps no state and knows no
/// transport, so any number of threads may use it.
class ProtocolDispatcher {
 public:
  static constexpr int kParseError = -32700;
  static constexpr int kInvalidRequest = -32600;
  static constexpr int kMethodNotFound = -32601;
  static constexpr int kInvalidParams = -32602;
  static constexpr int kInternalError = -32603;

  explicit ProtocolDispatcher(const McpServerAdapter& adapter) : adapter_(adapter) {}

  /// The reply, or nothing for a message that gets none. Every failure becomes a reply.
  std::optional<json::Tree> dispatch(json::Value request) const;

  /// The same for a message as it arrived, which need be neither JSON nor UTF-8. Anything but
  /// blanks after the value makes it unreadable: a second request there would go unanswered.
  std::optional<json::Tree> dispatchText(std::string message) const;

  /// The reply to a message that could not be read.
  static json::Tree buildParseError(const std::string& reason);

  /// One line of UTF-8, without a line end.
  static std::string toText(const json::Tree& reply);

 private:
  std::optional<json::Tree> route(json::Value request) const;

  json::Tree handleInitialize(json::Value id) const;
  static json::Tree handlePing(json::Value id);
  json::Tree handleToolsList(json::Value id) const;
  json::Tree handleToolsCall(json::Value id, json::Value params) const;
  json::Tree handleResourcesList(json::Value id) const;
  json::Tree handleResourcesTemplatesList(json::Value id) const;
  json::Tree handleResourcesRead(json::Value id, json::Value params) const;
  json::Tree handlePromptsList(json::Value id) const;
  json::Tree handlePromptsGet(json::Value id, json::Value params) const;

  const McpServerAdapter& adapter_;
};

}  // namespace tembra::engine
