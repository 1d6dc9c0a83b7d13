#pragma once

#include <optional>
#include <string>

#include "json/Tree.h"

namespace tembra::engine {

struct McpToolAnnotations {
  std::optional<std::string> title;
  std::optional<bool> readOnlyHint;
  std::optional<bool> destructiveHint;
  std::optional<bool> idempotentHint;
  std::optional<bool> openWorldHint;
};

/// A tool as it is described to clients.
struct McpTool {
  std::string name;
  std::optional<std::string> description;
  json::Tree inputSchema;
  McpToolAnnotations annotations;
};

}  // namespace tembra::engine
