/*
 * Builds one runnable operation per tool name at construction and afterwards only looks them up.
 */
#include "tembra/engine/exposes/mcp/ToolHandler.h"

#include "errors/Errors.h"

namespace tembra::engine {

ToolHandler::ToolHandler(const Capability& capability, const spec::McpServerSpec& server) {
  for (const spec::McpServerToolSpec& tool : server.tools) {
    // Constructed in place, and only for a new name: of two equal names the first stays.
    operations_.try_emplace(tool.name, capability, server, tool);
  }
}

const ExposedOperation& ToolHandler::operationOf(std::string_view name) const {
  const auto found = operations_.find(name);
  if (found == operations_.end()) {
    throw errors::InvalidArgumentError("Unknown tool: " + std::string(name));
  }
  return found->second;
}

}  // namespace tembra::engine
