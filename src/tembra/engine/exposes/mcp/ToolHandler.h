#pragma once

#include <map>
#include <string>
#include <string_view>

#include "tembra/engine/exposes/ExposedOperation.h"
#include "tembra/spec/exposes/mcp/McpServerSpec.h"

namespace tembra::engine {

/// Runs the tools of one MCP server.
class ToolHandler {
 public:
  ToolHandler(const Capability& capability, const spec::McpServerSpec& server);

  /// Throws InvalidArgumentError for an unknown tool.
  const ExposedOperation& operationOf(std::string_view name) const;

  /// Throws InvalidArgumentError for a call that is wrong; any other error is the tool's failure.
  StepOutput handleToolCall(std::string_view name, json::Value arguments) const {
    return operationOf(name).run(arguments);
  }

 private:
  std::map<std::string, ExposedOperation, std::less<>> operations_;
};

}  // namespace tembra::engine
