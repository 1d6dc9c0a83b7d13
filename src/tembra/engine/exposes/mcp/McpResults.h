/*
 * Declares the writer of MCP results, which works on a builder that the caller owns. The caller
 * makes the builder, lets one public method write the result, puts that value in its reply and
 * finishes the tree. The private methods write the parts that several results share or that need
 * choices of their own.
 */
#pragma once

#include <map>
#include <span>
#include <string>
#include <string_view>

#include "json/Builder.h"
#include "tembra/engine/exposes/mcp/McpTool.h"
#include "tembra/engine/exposes/mcp/PromptHandler.h"
#include "tembra/engine/exposes/mcp/ResourceHandler.h"
#include "tembra/spec/TembraSpec.h"

namespace tembra::engine {

/// Writes the "result" of each method, as the Model Context Protocol 2025-11-25 shapes it.
class McpResults {
 public:
  // The builder must outlive this object and be the one that finishes the reply, since the
  // returned values are made for its tree.
  explicit McpResults(json::Builder& builder) : builder_(builder) {}

  json::Value empty() { return builder_.object({}); }
  json::Value initialize(const spec::InfoSpec& info, const spec::McpServerSpec& server);

  // The labels are keyed by tool name and may lack some tools.
  json::Value tools(std::span<const McpTool> tools,
                    const std::map<std::string, std::string>& labels);
  json::Value toolOutput(std::string_view tool_name, const StepOutput& output);
  json::Value toolFailure(const std::string& message);

  json::Value resources(std::span<const ResourceHandler::Entry> entries);
  json::Value resourceTemplates(std::span<const ResourceHandler::Entry> entries);
  json::Value contents(const ResourceHandler::ResourceContent& content);

  json::Value prompts(std::span<const spec::McpServerPromptSpec> prompts);
  json::Value messages(std::span<const PromptHandler::RenderedMessage> messages);

 private:
  // Gives a missing value when no annotation is set.
  json::Value annotations(const McpToolAnnotations& annotations);
  json::Value textItem(std::string_view text);
  json::Value binaryItem(std::string_view tool_name, const BinaryContent& binary);
  json::Value resourceItem(const ResourceHandler::ResourceContent& content);
  json::Value entry(std::string_view uri_member, const ResourceHandler::Entry& entry);
  json::Value prompt(const spec::McpServerPromptSpec& prompt);

  // Being a reference, it lets McpResults be passed by value: copies write to the same builder.
  json::Builder& builder_;
};

}  // namespace tembra::engine
