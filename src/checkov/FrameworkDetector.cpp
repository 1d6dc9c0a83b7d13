/*
 * Picks a framework from the lower-cased file name and opens the file just for YAML names, where
 * markers in the text decide. Whatever stays unclear or cannot be read ends as YAML.
 */
#include "checkov/FrameworkDetector.h"

#include <filesystem>

#include "errors/Errors.h"
#include "io/Files.h"

namespace vostrela::checkov {

using enum CheckovFramework;

CheckovFramework FrameworkDetector::detect(const std::string& path) {
  // Directories play no part: "infra/Main.TF" becomes "main.tf" and gives TERRAFORM.
  const std::string name = text::to_lower(std::filesystem::path(path).filename().native());
  if (name.ends_with(".tf") || name.ends_with(".tf.json")) return TERRAFORM;
  if (name == "dockerfile" || name.starts_with("dockerfile.")) return DOCKERFILE;
  if (name.ends_with(".yml") || name.ends_with(".yaml")) return detectFromContent(path);
  return YAML;
}

CheckovFramework FrameworkDetector::detectFromContent(const std::string& path) {
  if (!io::is_regular_file(path)) return YAML;
  try {
    return detectFromContentString(io::read_utf8_file(path));
  } catch (const errors::IoError&) {
    return YAML;
  }
}

CheckovFramework FrameworkDetector::detectFromContentString(std::string_view text) {
  const auto holds = [&](std::string_view marker) { return text.find(marker) != text.npos; };
  // The marker may stand anywhere in the text, even in a comment, and this one wins when both
  // kinds occur.
  if (holds("apiVersion:") || holds("apiVersion :")) return KUBERNETES;
  return holds("AWSTemplateFormatVersion") ? CLOUDFORMATION : YAML;
}

}  // namespace vostrela::checkov
