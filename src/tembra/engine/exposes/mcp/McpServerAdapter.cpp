/*
 * Sets up an MCP server from its spec and runs it over HTTP when the spec has a port, otherwise
 * over standard input and output. The constructor prepares the tools and, for HTTP, the chain of
 * handlers; start() opens the standard streams and starts their thread. Both transports hand their
 * messages to the one dispatcher_.
 */
#include "tembra/engine/exposes/mcp/McpServerAdapter.h"

#include "tembra/Capability.h"
#include "tembra/engine/exposes/mcp/McpOAuth2Restlet.h"
#include "tembra/engine/exposes/mcp/McpServerResource.h"
#include "tembra/engine/exposes/mcp/OriginGuard.h"

namespace tembra::engine {
namespace {

// From here on a child process, or a file named "/dev/stdin", reads nothing instead of requests.
io::Descriptor take_standard_input() {
  io::Descriptor input = io::Descriptor::copyOf(STDIN_FILENO);
  // The copy must come first, as dup2 replaces what descriptor 0 refers to. If copying failed,
  // standard input stays as it was.
  if (input.get() >= 0) ::dup2(io::Descriptor(::open("/dev/null", O_RDONLY)).get(), STDIN_FILENO);
  return input;
}

}  // namespace

McpServerAdapter::McpServerAdapter(Capability& capability, const spec::McpServerSpec& spec)
    : ServerAdapter(capability, spec),
      spec_(spec),
      toolHandler_(capability, spec),
      resourceHandler_(capability, spec),
      promptHandler_(spec.prompts) {
  for (const spec::McpServerToolSpec& tool : spec.tools) {
    // buildMcpTool() asks toolHandler_ for the tool's schema, so that handler must be initialised
    // before this loop.
    tools_.push_back(buildMcpTool(tool));
    if (tool.label) toolLabels_.emplace(tool.name, *tool.label);
  }
  if (spec.port) initHttpTransport(spec);
}

void McpServerAdapter::start() {
  if (spec_.port) return ServerAdapter::start();
  // The handler must exist before the thread starts, since the thread uses it at once.
  initStdioTransport();
  stdioThread_ = std::thread([this] {
    stdioHandler_->run();
    // Runs on the thread that stop() joins, so it must not call stop() itself.
    getCapability().onServerEnded();
  });
}

void McpServerAdapter::stop() {
  ServerAdapter::stop();
  // There is no thread to join with HTTP, before start() or after an earlier stop().
  if (!stdioThread_.joinable()) return;
  // The handler is told to stop before the join, which would otherwise wait until run() ended by
  // itself.
  stdioHandler_->stop();
  stdioThread_.join();
}

McpTool McpServerAdapter::buildMcpTool(const spec::McpServerToolSpec& tool) const {
  return {tool.name, tool.description, toolHandler_.operationOf(tool.name).parameters().schema(),
          buildToolAnnotations(tool)};
}

McpToolAnnotations McpServerAdapter::buildToolAnnotations(const spec::McpServerToolSpec& tool) {
  const spec::McpToolHintsSpec& hints = tool.hints;
  return {tool.label, hints.readOnly, hints.destructive, hints.idempotent, hints.openWorld};
}

void McpServerAdapter::initStdioTransport() {
  stdioHandler_ = std::make_unique<StdioJsonRpcHandler>(dispatcher_, take_standard_input(),
                                                        io::Descriptor::copyOf(STDOUT_FILENO));
}

void McpServerAdapter::initHttpTransport(const spec::McpServerSpec& spec) {
  auto router = std::make_shared<Router>();
  router->attach("POST", McpServerResource::kPath,
                 std::make_unique<McpServerResource>(dispatcher_));
  // The guard is the outermost link, so the origin is checked before authentication and routing.
  initServer(spec.address, *spec.port,
             std::make_shared<OriginGuard>(*this, buildServerChain(std::move(router))));
}

RestletPtr McpServerAdapter::createOAuth2Restlet(
    const spec::OAuth2AuthenticationSpec& authentication, RestletPtr next) const {
  return std::make_shared<McpOAuth2Restlet>(authentication, std::move(next), *this);
}

}  // namespace tembra::engine
