#include <gtest/gtest.h>

#include "errors/Errors.h"
#include "support/Helpers.h"
#include "support/Program.h"
#include "tembra/engine/scripting/ScriptStepExecutor.h"

namespace tembra::engine {
namespace {

using ScriptingSwitch = support::ProgramTest;

// The variable is read once, so each value needs a process of its own.
TEST_F(ScriptingSwitch, OnlyTheWordFalseInTheEnvironmentForbidsScripts) {
  dir.write("c.yml",
            "exposes: [{type: mcp, tools: [{name: run, steps: "
            "[{type: script, name: s, source: 'export default () => 6 * 7'}]}]}]");
  dir.write("in", R"({"jsonrpc":"2.0","id":1,"method":"tools/call","params":{"name":"run"}})");
  const std::string refused = "Scripting in javascript is not permitted: TEMBRA_SCRIPTING is false";
  const std::pair<std::string, std::string> cases[] = {
      {"fAlSe", refused}, {"0", "\"42\""}, {"' false'", "\"42\""}, {"", "\"42\""}};
  for (const auto& [value, part] : cases) {
    const auto outcome =
        run("TEMBRA_SCRIPTING=" + value + " '" VOSTRELA_BINARY "' c.yml <in", "env");
    EXPECT_TRUE(support::contains(outcome.out, part)) << value << ": " << outcome;
  }
}

TEST_F(ScriptingSwitch, TheSettingsForbidScriptsToo) {
  spec::OperationStepScriptSpec step;
  step.language = "js";
  step.source = "export default () => 1";
  ScriptStepExecutor executor(step);
  executor.setScriptingSpec({.enabled = false});
  EXPECT_EQ(support::message_of<errors::RuntimeError>([&] { executor.execute({}); }),
            "Scripting in js is not permitted: the control server's scripting settings disable it");
}

}  // namespace
}  // namespace tembra::engine
