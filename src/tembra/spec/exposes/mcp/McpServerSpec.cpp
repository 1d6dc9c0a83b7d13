/*
 * Reads the tools, resources and prompts of an MCP server. Tools and resources are calls, so
 * readCall fills their common part and the readers here add the rest, while prompts have a shape
 * of their own. Rules that span several members are checked once those members are read.
 */
#include "tembra/spec/exposes/mcp/McpServerSpec.h"

namespace tembra::spec {
namespace {

McpToolHintsSpec read_hints(const SpecNode& node) {
  McpToolHintsSpec hints;
  hints.setReadOnly(node["readOnly"].flag());
  hints.setDestructive(node["destructive"].flag());
  hints.setIdempotent(node["idempotent"].flag());
  hints.setOpenWorld(node["openWorld"].flag());
  return hints;
}

McpServerToolSpec read_tool(const SpecNode& node) {
  McpServerToolSpec tool;
  tool.readCall(node);
  // Replaces the "" that readCall accepts for a name left out; a resource keeps that laxer rule,
  // but needs a uri.
  tool.name = node["name"].requiredText();
  tool.label = node["label"].text();
  // readCall passes over the hints, so a tool has to read them itself.
  tool.hints = read_hints(node["hints"]);
  return tool;
}

McpServerResourceSpec read_resource(const SpecNode& node) {
  McpServerResourceSpec resource;
  resource.readCall(node);
  node.ignore({"operations"});
  resource.uri = node["uri"].requiredText();
  resource.label = node["label"].text();
  resource.mimeType = node["mimeType"].text();
  resource.text = node["text"].text();
  resource.location = node["location"].path();

  // Steps and output parameters count as one source of content, so having both is no conflict.
  const bool computed = !resource.steps.empty() || !resource.outputParameters.empty();
  // The flags add up as 0 or 1: text with steps makes 1 + 0 + 1 = 2 and is refused. A resource
  // with none of them makes 0 and passes.
  if (resource.text.has_value() + resource.location.has_value() + computed > 1) {
    node.fail("must have only one of text, location and steps");
  }
  if (resource.location && resource.isTemplate()) node["uri"].fail("must be no template");
  return resource;
}

McpPromptArgumentSpec read_argument(const SpecNode& node) {
  return {
      .name = node["name"].requiredText(),
      .description = node["description"].text(),
      .required = node["required"].flag().value_or(false),
  };
}

McpPromptMessageSpec read_message(const SpecNode& node) {
  return {
      .role = node["role"].oneOf({"user", "assistant"}).value_or("user"),
      .text = node["text"].requiredText(),
  };
}

McpServerPromptSpec read_prompt(const SpecNode& node) {
  McpServerPromptSpec prompt{
      .name = node["name"].requiredText(),
      .label = node["label"].text(),
      .description = node["description"].text(),
      .arguments = node["arguments"].namedList(read_argument),
      .messages = node["messages"].list(read_message),
      .location = node["location"].path(),
  };
  // Equal sides mean both or neither. With messages and a location it is false == false, with
  // neither true == true, and both fail; exactly one passes.
  if (prompt.messages.empty() == !prompt.location) node.fail("must have messages or a location");
  return prompt;
}

}  // namespace

std::shared_ptr<McpServerSpec> McpServerSpec::read(const SpecNode& node) {
  auto server = std::make_shared<McpServerSpec>();
  server->tools = node["tools"].namedList(read_tool);
  server->resources = node["resources"].list(read_resource);
  server->prompts = node["prompts"].namedList(read_prompt);
  return server;
}

}  // namespace tembra::spec
