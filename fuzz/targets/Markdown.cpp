#include <array>

#include "harness/Documents.h"
#include "harness/Target.h"

void fuzz::run(std::string_view input) {
  // The name decides which checks run.
  constexpr std::array kNames = {"input.md", "SKILL.md", "AGENTS.md", "input.prompt.md"};
  lint_document(input, kNames[input.size() % kNames.size()]);
}
