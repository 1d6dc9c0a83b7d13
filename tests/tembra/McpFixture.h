/*
 * Gives the tests an MCP server without a network. A test registers step handlers, builds a
 * capability from YAML with build() or serve(), and sends JSON-RPC text straight to the dispatcher
 * with send(), ask() or call(). The static helpers put together the exact reply text to compare
 * with, so the order of members counts too. The request and reply helpers share the id 1.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "json/Builder.h"
#include "json/Writer.h"
#include "support/TempDir.h"
#include "tembra/Capability.h"
#include "tembra/engine/exposes/mcp/McpServerAdapter.h"

namespace support {

// Lets a lambda serve as a step handler. Tests may call tools from several threads at once, so a
// function that keeps state has to guard it.
class FunctionHandler : public tembra::engine::StepHandler {
 public:
  explicit FunctionHandler(std::function<json::Tree(json::Value)> function)
      : function_(std::move(function)) {}

  json::Tree execute(json::Value input) const override { return function_(input); }

 private:
  std::function<json::Tree(json::Value)> function_;
};

/// Talks to the first server of a capability through its dispatcher. The step handler "echo"
/// answers with its input.
class McpTest : public testing::Test {
 protected:
  // The registry is set by its member initializer, which runs before this body, so handle() can
  // use it already.
  McpTest() { handle("echo", json::copy_tree); }

  void handle(const std::string& name, std::function<json::Tree(json::Value)> function) {
    registry->registerHandler(name, std::make_shared<FunctionHandler>(std::move(function)));
  }

  /// From a whole document, with paths relative to `dir`.
  void build(const std::string& yaml) {
    // If reading or constructing throws, the assignment does not happen and the earlier capability
    // stays. Tests of failing builds rely on the exception passing through.
    capability = std::make_unique<tembra::Capability>(
        tembra::spec::TembraSpec::read(yaml, dir.path()), dir.path());
    // Set after construction, so a step that names an unknown handler does not fail the build but
    // the call that reaches it.
    capability->setStepHandlerRegistry(registry);
  }

  /// From the members of one MCP server, in flow style.
  void serve(const std::string& members = "") {
    // With no members the text ends in ", }", which YAML allows in flow style.
    build("capability: {exposes: [{type: mcp, namespace: agent, " + members + "}]}");
  }

  /// The reply as text, or "" when there is none.
  std::string send(const std::string& message) const {
    // Needs a capability that was built with at least one server. The cast throws std::bad_cast if
    // the first one is not an MCP server.
    const auto& server =
        dynamic_cast<tembra::engine::McpServerAdapter&>(*capability->getServerAdapters().front());
    const auto reply = server.getDispatcher().dispatchText(message);
    return reply ? tembra::engine::ProtocolDispatcher::toText(*reply) : "";
  }

  // The params are pasted in as raw JSON. An empty string leaves the member out, which the server
  // tells apart from "{}" and "null".
  std::string ask(const std::string& method, const std::string& params = "") const {
    return send(R"({"jsonrpc":"2.0","id":1,"method":")" + method + '"' +
                (params.empty() ? "" : R"(,"params":)" + params) + "}");
  }

  std::string call(const std::string& tool, const std::string& arguments = "{}") const {
    return ask("tools/call", R"({"name":")" + tool + R"(","arguments":)" + arguments + "}");
  }

  static std::string result(const std::string& json) {
    return R"({"jsonrpc":"2.0","id":1,"result":)" + json + "}";
  }

  // Neither the message nor the id is escaped: write a backslash as it stands in JSON, and a
  // string id with its quotes.
  static std::string error(int code, const std::string& message, const std::string& id = "1") {
    return R"({"jsonrpc":"2.0","id":)" + id + R"(,"error":{"code":)" + std::to_string(code) +
           R"(,"message":")" + message + R"("}})";
  }

  static std::string invalidParams(const std::string& reason) {
    return error(-32602, "Invalid params: " + reason);
  }

  // Unlike in error(), the text is escaped here, so callers pass it plain, even when it is JSON
  // itself.
  static std::string toolText(const std::string& text, bool is_error = false) {
    json::Builder builder;
    return result(R"({"content":[{"type":"text","text":)" +
                  json::write_compact(builder.string(text)) + R"(}],"isError":)" +
                  (is_error ? "true}" : "false}"));
  }

  // A tool that fails still gives a JSON-RPC result, marked by isError, and not an error object.
  static std::string toolFailure(const std::string& reason) {
    return toolText("Error: " + reason, true);
  }

  // Members are destroyed in reverse order, so the capability goes first and the directory
  // outlives it.
  TempDir dir;
  std::shared_ptr<tembra::engine::StepHandlerRegistry> registry =
      std::make_shared<tembra::engine::StepHandlerRegistry>();
  std::unique_ptr<tembra::Capability> capability;
};

}  // namespace support
