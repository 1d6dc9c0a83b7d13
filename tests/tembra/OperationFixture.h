#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "json/Readers.h"
#include "support/Helpers.h"
#include "tembra/McpFixture.h"

namespace support {

/// Runs the tool "run" of a capability, below the protocol.
class OperationTest : public McpTest {
 protected:
  /// The tool's members and the document's other sections, in flow style.
  static std::string document(const std::string& tool, const std::string& sections = "") {
    return "{exposes: [{type: mcp, namespace: agent, maxBinarySize: 1KiB, tools: [{name: run, " +
           tool + "}]}], " + sections + "}";
  }

  tembra::engine::StepOutput execute(const std::string& arguments = "{}") const {
    const auto& server =
        dynamic_cast<tembra::engine::McpServerAdapter&>(*capability->getServerAdapters().front());
    const json::Tree tree = json::read_yaml(arguments);
    return server.getToolHandler().handleToolCall("run", tree.root());
  }

  /// The answer, or the message of the failure after who is at fault.
  std::string run(const std::string& arguments = "{}") const {
    try {
      return execute(arguments).text();
    } catch (const tembra::engine::UpstreamError& failure) {
      return std::string("upstream: ") + failure.what();
    } catch (const errors::InvalidArgumentError& failure) {
      return std::string("refused: ") + failure.what();
    } catch (const std::exception& failure) {
      return std::string("failed: ") + failure.what();
    }
  }

  void expectBuildFailure(const std::string& yaml, const std::string& part) {
    const std::string message = message_of<errors::Error>([&] { build(yaml); });
    EXPECT_TRUE(contains(message, part)) << message << "\nlacks: " << part;
  }
};

}  // namespace support
