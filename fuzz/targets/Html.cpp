/*
 * Lints the input as HTML under one of five profiles, chosen by its length: 7 bytes give 7 % 5 =
 * 2, "fragment".
 */
#include <array>

#include "harness/Documents.h"
#include "harness/Target.h"

void fuzz::run(std::string_view input) {
  constexpr std::array kProfiles = {"generic", "document", "fragment", "email", "embedded-ui"};
  vostrela::core::LinterConfig config;
  config.validatorConfigs["html"] = {{"profile", kProfiles[input.size() % kProfiles.size()]}};
  lint_document(input, "input.html", config);
}
