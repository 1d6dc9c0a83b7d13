/*
 * Declares the adapter that holds all parts of one MCP server: the handlers, the described tools,
 * the dispatcher and, without a port, the thread for standard input. The dispatcher reaches the
 * rest through the getters, which return references to members, so the adapter must outlive
 * whatever uses them.
 */
#pragma once

#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "tembra/engine/exposes/ServerAdapter.h"
#include "tembra/engine/exposes/mcp/McpTool.h"
#include "tembra/engine/exposes/mcp/PromptHandler.h"
#include "tembra/engine/exposes/mcp/ProtocolDispatcher.h"
#include "tembra/engine/exposes/mcp/ResourceHandler.h"
#include "tembra/engine/exposes/mcp/StdioJsonRpcHandler.h"
#include "tembra/engine/exposes/mcp/ToolHandler.h"

namespace tembra::engine {

/// An MCP server: the tools, resources and prompts of its entry in "exposes", and their transport.
class McpServerAdapter : public ServerAdapter {
 public:
  McpServerAdapter(Capability& capability, const spec::McpServerSpec& spec);

  void start() override;
  void stop() override;

  const spec::McpServerSpec& getMcpServerSpec() const { return spec_; }
  const std::vector<McpTool>& getTools() const { return tools_; }
  // Holds just the tools that have a label, by tool name.
  const std::map<std::string, std::string>& getToolLabels() const { return toolLabels_; }
  const ToolHandler& getToolHandler() const { return toolHandler_; }
  const ResourceHandler& getResourceHandler() const { return resourceHandler_; }
  const PromptHandler& getPromptHandler() const { return promptHandler_; }
  const ProtocolDispatcher& getDispatcher() const { return dispatcher_; }

 private:
  McpTool buildMcpTool(const spec::McpServerToolSpec& tool) const;
  static McpToolAnnotations buildToolAnnotations(const spec::McpServerToolSpec& tool);
  void initStdioTransport();
  void initHttpTransport(const spec::McpServerSpec& spec);
  RestletPtr createOAuth2Restlet(const spec::OAuth2AuthenticationSpec& authentication,
                                 RestletPtr next) const override;

  // A reference, so the spec must outlive the adapter.
  const spec::McpServerSpec& spec_;
  ToolHandler toolHandler_;
  ResourceHandler resourceHandler_;
  PromptHandler promptHandler_;
  std::vector<McpTool> tools_;
  std::map<std::string, std::string> toolLabels_;
  // Receives the adapter before the constructor's body has filled tools_ and toolLabels_, so it
  // has to read them when a request comes and not when it is made.
  ProtocolDispatcher dispatcher_{*this};

  // Null unless start() has run without a port.
  std::unique_ptr<StdioJsonRpcHandler> stdioHandler_;
  // Must be joined before the adapter is destroyed, since destroying a joinable std::thread ends
  // the program.
  std::thread stdioThread_;
};

}  // namespace tembra::engine
