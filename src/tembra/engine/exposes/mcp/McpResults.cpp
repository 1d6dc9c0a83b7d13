/*
 * Builds the JSON results of the MCP methods with the builder of the reply. The public methods
 * wrap what the private ones write for a single item, and array_of turns lists into arrays in
 * their given order. An optional value that is absent becomes a missing json::Value, which the
 * builder leaves out of the object, so most optional members need no branch of their own.
 */
#include "tembra/engine/exposes/mcp/McpResults.h"

#include <vector>

#include "tembra/engine/util/OptionalValues.h"
#include "text/Base64.h"
#include "text/Url.h"

namespace tembra::engine {
namespace {

constexpr std::string_view kProtocolVersion = "2025-11-25";

// An empty list gives an empty array, so the member that holds it is still written.
json::Value array_of(json::Builder& builder, const auto& items, auto write) {
  std::vector<json::Value> elements;
  for (const auto& item : items) elements.push_back(write(item));
  return builder.array(elements);
}

}  // namespace

json::Value McpResults::initialize(const spec::InfoSpec& info, const spec::McpServerSpec& server) {
  // The three capabilities are announced even if the server has no tools, resources or prompts.
  // The server's name falls back to its namespace and its version to "0.0.0", so both are present
  // in the reply.
  return builder_.object({
      {"protocolVersion", builder_.string(kProtocolVersion)},
      {"capabilities",
       builder_.object({{"tools", empty()}, {"resources", empty()}, {"prompts", empty()}})},
      {"serverInfo", builder_.object({
                         {"name", builder_.string(info.name.value_or(server.namespaceName))},
                         {"title", optional_value(builder_, info.label)},
                         {"version", builder_.string(info.version.value_or("0.0.0"))},
                     })},
      {"instructions", optional_value(builder_, server.description)},
  });
}

json::Value McpResults::tools(std::span<const McpTool> tools,
                              const std::map<std::string, std::string>& labels) {
  // The title comes from the labels, looked up by the tool's name, and a tool without a label gets
  // no title. The input schema belongs to the tool's own tree, so it is copied into the one being
  // built.
  const auto write = [&](const McpTool& tool) {
    const auto label = labels.find(tool.name);
    return builder_.object({
        {"name", builder_.string(tool.name)},
        {"title", label == labels.end() ? json::Value() : builder_.string(label->second)},
        {"description", optional_value(builder_, tool.description)},
        {"inputSchema", builder_.copy(tool.inputSchema.root())},
        {"annotations", annotations(tool.annotations)},
    });
  };
  return builder_.object({{"tools", array_of(builder_, tools, write)}});
}

json::Value McpResults::toolOutput(std::string_view tool_name, const StepOutput& output) {
  // Binary content takes precedence: when there is some, the text of the output is not sent.
  const json::Value item =
      output.binary ? binaryItem(tool_name, *output.binary) : textItem(output.text());
  return builder_.object(
      {{"content", builder_.array({item})}, {"isError", json::Value::boolean(false)}});
}

// A tool that fails still gives a regular result, marked by "isError", and not a JSON-RPC error.
// The message so reaches the client as content, in the same form as a tool's text.
json::Value McpResults::toolFailure(const std::string& message) {
  return builder_.object({{"content", builder_.array({textItem("Error: " + message)})},
                          {"isError", json::Value::boolean(true)}});
}

json::Value McpResults::resources(std::span<const ResourceHandler::Entry> entries) {
  // Resources and templates share entry() and differ in the name of the member that holds the
  // address: "uri" here, "uriTemplate" for templates.
  const auto write = [&](const auto& resource) { return entry("uri", resource); };
  return builder_.object({{"resources", array_of(builder_, entries, write)}});
}

json::Value McpResults::resourceTemplates(std::span<const ResourceHandler::Entry> entries) {
  const auto write = [&](const auto& resource) { return entry("uriTemplate", resource); };
  return builder_.object({{"resourceTemplates", array_of(builder_, entries, write)}});
}

json::Value McpResults::contents(const ResourceHandler::ResourceContent& content) {
  return builder_.object({{"contents", builder_.array({resourceItem(content)})}});
}

json::Value McpResults::prompts(std::span<const spec::McpServerPromptSpec> prompts) {
  const auto write = [&](const auto& spec) { return prompt(spec); };
  return builder_.object({{"prompts", array_of(builder_, prompts, write)}});
}

json::Value McpResults::messages(std::span<const PromptHandler::RenderedMessage> messages) {
  const auto write = [&](const PromptHandler::RenderedMessage& message) {
    // The content of a message is a single item here, while toolOutput() and toolFailure() put
    // theirs in an array.
    return builder_.object(
        {{"role", builder_.string(message.role)}, {"content", textItem(message.text)}});
  };
  return builder_.object({{"messages", array_of(builder_, messages, write)}});
}

json::Value McpResults::annotations(const McpToolAnnotations& annotations) {
  const json::Value object = builder_.object({
      {"title", optional_value(builder_, annotations.title)},
      {"readOnlyHint", optional_value(annotations.readOnlyHint)},
      {"destructiveHint", optional_value(annotations.destructiveHint)},
      {"idempotentHint", optional_value(annotations.idempotentHint)},
      {"openWorldHint", optional_value(annotations.openWorldHint)},
  });
  // Hints that are not set are left out, so the size is 0 when none is set. The missing value
  // returned then makes tools() leave out "annotations" as a whole, where an empty object would
  // stay. A hint set to false counts as set.
  return object.size() == 0 ? json::Value() : object;
}

json::Value McpResults::textItem(std::string_view text) {
  return builder_.object({{"type", builder_.string("text")}, {"text", builder_.string(text)}});
}

// The part of the media type before the slash decides the form: "image/png" gives an item of type
// "image" with its data inline, while "application/pdf" goes on to the embedded resource. A media
// type without a slash is compared whole, as find() then returns npos.
json::Value McpResults::binaryItem(std::string_view tool_name, const BinaryContent& binary) {
  std::string data = text::base64_encode(binary.bytes);
  const std::string kind = binary.mediaType.substr(0, binary.mediaType.find('/'));
  if (kind == "image" || kind == "audio") {
    return builder_.object({{"type", builder_.string(kind)},
                            {"data", builder_.string(data)},
                            {"mimeType", builder_.string(binary.mediaType)}});
  }
  // Other bytes can only travel as an embedded resource, which must have a URI.
  const json::Value resource = resourceItem({.uri = "tool:" + text::percent_encode(tool_name),
                                             .mimeType = binary.mediaType,
                                             .blob = std::move(data)});
  return builder_.object({{"type", builder_.string("resource")}, {"resource", resource}});
}

// Writes either "blob" or "text", never both: a blob wins, and content with neither gets an empty
// text, so that one of the two is present. binaryItem() relies on this too, as it sets just the
// blob.
json::Value McpResults::resourceItem(const ResourceHandler::ResourceContent& content) {
  return builder_.object({
      {"uri", builder_.string(content.uri)},
      {"mimeType", optional_value(builder_, content.mimeType)},
      {"blob", optional_value(builder_, content.blob)},
      {"text", content.blob ? json::Value() : builder_.string(content.text.value_or(""))},
  });
}

// A resource without a name gets "name": null, whereas the optional members after it are left out.
json::Value McpResults::entry(std::string_view uri_member, const ResourceHandler::Entry& entry) {
  return builder_.object({
      {uri_member, builder_.string(entry.uri)},
      {"name", entry.name ? builder_.string(*entry.name) : json::Value::null()},
      {"title", optional_value(builder_, entry.display)},
      {"description", optional_value(builder_, entry.description)},
      {"mimeType", optional_value(builder_, entry.mimeType)},
  });
}

// "required" is written for optional arguments too, as false, and a prompt without arguments gets
// an empty array.
json::Value McpResults::prompt(const spec::McpServerPromptSpec& prompt) {
  const auto write = [&](const spec::McpPromptArgumentSpec& argument) {
    return builder_.object({
        {"name", builder_.string(argument.name)},
        {"description", optional_value(builder_, argument.description)},
        {"required", json::Value::boolean(argument.required)},
    });
  };
  return builder_.object({
      {"name", builder_.string(prompt.name)},
      {"title", optional_value(builder_, prompt.label)},
      {"description", optional_value(builder_, prompt.description)},
      {"arguments", array_of(builder_, prompt.arguments, write)},
  });
}

}  // namespace tembra::engine
