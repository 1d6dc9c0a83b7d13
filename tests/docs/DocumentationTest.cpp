/*
 * Runs the documentation against the built program: the pages must pass the linter, the example
 * skills their format, and shell examples must print the text shown below them. The fixture links
 * the real files and the binary into a scratch folder, so commands work with the paths as printed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "regex/Pattern.h"
#include "support/Program.h"

namespace {

namespace fs = std::filesystem;

/// The scratch folder looks like the repository's root after the set-up.
class Documentation : public support::ProgramTest {
 protected:
  Documentation() {
    const fs::path root = dir.path();
    for (const char* name : {"README.md", "docs", "examples", "resources"}) {
      fs::create_symlink(fs::path(VOSTRELA_SOURCE_DIR) / name, root / name);
    }
    fs::create_directories(root / "build/release");
    fs::create_symlink(VOSTRELA_BINARY, root / "build/release/vostrela");
    fs::create_symlink(VOSTRELA_BINARY, root / "vostrela");
    // These stubs do nothing, so an example that calls one installs and builds nothing.
    for (const char* script : {"scripts/install-deps.sh", "scripts/build.sh"}) {
      fs::permissions(dir.write(script, "#!/bin/sh\n"), fs::perms::owner_all);
    }
    for (const auto& entry : fs::recursive_directory_iterator(root / "docs")) {
      if (entry.path().extension() == ".md") pages.push_back(entry.path());
    }
  }

  // Initialised before the constructor's body runs, which then appends the pages under docs.
  std::vector<std::string> pages{dir.path() + "/README.md", dir.path() + "/resources/codes.md"};
};

TEST_F(Documentation, PassesTheLinter) {
  for (const std::string& page : pages) {
    const support::Outcome outcome = run("lint '" + page + "'");
    EXPECT_EQ(outcome.code, 0) << page << '\n' << outcome;
  }
}

TEST_F(Documentation, ExampleSkillsPassTheirFormat) {
  dir.write("skill.yml", "validators: [markdown]\nconfig: {markdown: {format: skill}}\n");
  for (const auto& entry : fs::directory_iterator(dir.path() + "/examples/skills")) {
    const std::string skill = (entry.path() / "SKILL.md").string();
    EXPECT_EQ(run("lint -c skill.yml '" + skill + "'"), support::kClean) << skill;
  }
}

TEST_F(Documentation, CommandsPrintWhatIsShownBelowThem) {
  // The groups are the command, the expected output and the rest of the page, which the loop
  // searches next. Exactly one blank line may separate the two blocks, and the command cannot
  // contain a backtick.
  const regex::Pattern example("(?s)```sh\n([^`]*)```\n\n```text\n(.*?)```\n(.*)");
  int examples = 0;
  for (const std::string& page : pages) {
    const std::string text = io::read_file(page);
    for (auto found = example.find(text); found; found = example.find((*found)[3]), ++examples) {
      const support::Outcome outcome = run(dir.write("example.sh", (*found)[1]), "/bin/bash");
      EXPECT_EQ(outcome.out, (*found)[2]) << page << '\n' << outcome.err;
    }
  }
  // Without this, a pattern that matches nothing would let the test pass.
  EXPECT_GT(examples, 0);
}

}  // namespace
