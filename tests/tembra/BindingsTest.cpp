/*
 * Builds documents whose `binds` take listed keys from the environment and from YAML or JSON files
 * in the scratch folder, then compares the resulting values or the message of the failed build.
 */
#include <cstdlib>

#include "tembra/OperationFixture.h"

namespace tembra::engine {
namespace {

class Bindings : public support::OperationTest {
 protected:
  std::string failureOf(const std::string& binds) {
    return support::message_of<errors::Error>([&] { build("binds: [" + binds + "]"); });
  }
};

// As secrets and names, the values keep the characters they were written with.
TEST_F(Bindings, TakeTheListedKeysFromTheEnvironmentAndFromFiles) {
  ::setenv("TEMBRA_TEST_KEY", "{{B}}", 1);
  // Read as numbers, 0123 would lose its zero and 1.10 its last digit. {{B}} stays as it is
  // although B is bound too, and UNLISTED must not appear.
  dir.write("a.yml", "B: 0123\nD: True\nUNLISTED: x\n");
  dir.write("b.json", "{\n\t\"C\": \"\\ud83d\\udc36\", \"E\": 1.10}");
  build(
      "binds: [{keys: [TEMBRA_TEST_KEY]}, {file: a.yml, keys: [B, D]}, "
      "{file: b.json, keys: [C, E]}]");
  EXPECT_EQ(json::write_compact(capability->getBindings()),
            R"({"TEMBRA_TEST_KEY":"{{B}}","B":"0123","D":"True","C":"🐶","E":"1.10"})");
}

TEST_F(Bindings, FailTheBuildWithoutShowingAValue) {
  // B has a key but no value, which counts as missing.
  const std::string first = dir.write("a.yml", "A: hunter2\nB:\n");
  // An alias without an anchor can't be parsed. The expected message names the file but not the
  // alias, whose name stands for a secret here.
  const std::string broken = dir.write("broken.yml", "A: *hunter2");
  dir.write("b.yml", "A: hunter3");
  EXPECT_EQ(failureOf("{keys: [TEMBRA_TEST_UNSET]}"),
            "Binding key TEMBRA_TEST_UNSET is missing from the environment");
  EXPECT_EQ(failureOf("{file: a.yml, keys: [A, B]}"), "Binding key B is missing from " + first);
  EXPECT_EQ(failureOf("{file: a.yml, keys: [A]}, {file: b.yml, keys: [A]}"),
            "Binding key A has two different values");
  EXPECT_EQ(failureOf("{file: broken.yml, keys: [A]}"),
            "Cannot read the binding file " + broken + ": it is neither YAML nor JSON");
  EXPECT_TRUE(support::contains(failureOf("{file: none.yml, keys: [A]}"), "none.yml"));
}

}  // namespace
}  // namespace tembra::engine
