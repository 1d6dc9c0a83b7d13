// The input is a capability document. It is built but not started; then its MCP servers are asked
// for all they offer, with the document's own member "arguments".

#include "tembra/Capability.h"

#include <algorithm>
#include <memory>

#include "errors/Errors.h"
#include "harness/Documents.h"
#include "harness/Mcp.h"
#include "harness/Target.h"
#include "json/Builder.h"
#include "json/Writer.h"
#include "text/Utf8.h"

namespace {

using tembra::engine::McpServerAdapter;

/// The one step that can succeed without the network or the script worker.
class Echo final : public tembra::engine::StepHandler {
  json::Tree execute(json::Value input) const override { return json::copy_tree(input); }
};

// The member "arguments" is unknown to the engine, so a document that is refused for what it does
// not know is built again as the program's own would be.
std::unique_ptr<tembra::Capability> build(const std::string& yaml) {
  using tembra::spec::TembraSpec;
  const std::string folder = VOSTRELA_SOURCE_DIR "/examples";
  for (const auto unknown :
       {TembraSpec::UnknownMembers::Refuse, TembraSpec::UnknownMembers::Skip}) {
    try {
      return std::make_unique<tembra::Capability>(TembraSpec::read(yaml, folder, unknown), folder);
    } catch (const errors::Error&) {
      continue;
    }
  }
  return nullptr;
}

void ask_for_everything(const McpServerAdapter& server, json::Value arguments) {
  const auto ask = [&](std::string_view method, std::string_view subject = "") {
    json::Builder builder;
    const json::Value name = builder.string(subject);
    const json::Value request = builder.object(
        {{"jsonrpc", builder.string("2.0")},
         {"id", json::Value::integer(1)},
         {"method", builder.string(method)},
         {"params", builder.object({{"name", name}, {"uri", name}, {"arguments", arguments}})}});
    fuzz::send_message(server, json::write_compact(request));
  };
  for (const auto method :
       {"initialize", "tools/list", "resources/templates/list", "prompts/list"}) {
    ask(method);
  }
  const auto& spec = server.getMcpServerSpec();
  for (const auto& tool : spec.tools) ask("tools/call", tool.name);
  for (const auto& prompt : spec.prompts) ask("prompts/get", prompt.name);
  for (const auto& resource : spec.resources) ask("resources/read", resource.uri);
  // A location could be the whole machine.
  const auto has_location = [](const auto& resource) { return resource.location.has_value(); };
  if (std::ranges::none_of(spec.resources, has_location)) ask("resources/list");
}

}  // namespace

void fuzz::run(std::string_view input) {
  const auto capability = build(text::to_valid_utf8(input));
  const auto document = capability ? parse_document(input, "capability.yml") : std::nullopt;
  if (!document) return;
  const auto handlers = std::make_shared<tembra::engine::StepHandlerRegistry>();
  handlers->registerHandler("echo", std::make_shared<Echo>());
  capability->setStepHandlerRegistry(handlers);
  for (const auto& adapter : capability->getServerAdapters()) {
    if (const auto* server = dynamic_cast<const McpServerAdapter*>(adapter.get())) {
      ask_for_everything(*server, (*document->root())["arguments"]);
    }
  }
}
