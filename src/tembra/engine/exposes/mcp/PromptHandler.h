#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "json/Value.h"
#include "tembra/spec/exposes/mcp/McpServerSpec.h"

namespace tembra::engine {

/// Renders the prompts of one MCP server.
class PromptHandler {
 public:
  struct RenderedMessage {
    std::string role;
    std::string text;
  };

  /// The prompts must outlive this. Throws InvalidArgumentError when the file of one is missing.
  explicit PromptHandler(std::span<const spec::McpServerPromptSpec> prompts);

  std::span<const spec::McpServerPromptSpec> listAll() const { return prompts_; }

  /// Throws InvalidArgumentError for an unknown prompt and for a missing required argument.
  std::vector<RenderedMessage> render(std::string_view name, json::Value arguments) const;

 private:
  std::span<const spec::McpServerPromptSpec> prompts_;
};

}  // namespace tembra::engine
