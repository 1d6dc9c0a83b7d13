/*
 * Lints the input as Markdown in one of four formats, chosen by its length modulo four.
 */
#include <array>

#include "harness/Documents.h"
#include "harness/Target.h"

void fuzz::run(std::string_view input) {
  constexpr std::array kFormats = {"generic", "skill", "agents", "instructions"};
  vostrela::core::LinterConfig config;
  config.validatorConfigs["markdown"] = {{"format", kFormats[input.size() % kFormats.size()]}};
  lint_document(input, "input.md", config);
}
