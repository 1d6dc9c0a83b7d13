/*
 * Writes small files under telling names and checks which framework FrameworkDetector picks from
 * name and content.
 */
#include <gtest/gtest.h>

#include "checkov/FrameworkDetector.h"
#include "support/TempDir.h"

namespace vostrela::checkov {
namespace {

TEST(FrameworkDetector, GoesByTheFileNameAndForYamlByTheContent) {
  // The name wins over the content, as Dockerfile.yml shows, and folder names do not count. The
  // content matters for YAML extensions but not for template.json. A key is found even in a
  // comment or before a spaced colon, but its case must match, and apiVersion beats
  // AWSTemplateFormatVersion. Invalid UTF-8 ends in the fallback, "yaml".
  const struct {
    std::string name;
    std::string content;
    std::string_view framework;
  } cases[] = {
      {"MAIN.TF", "", "terraform"},
      {"network.tf.json", "", "terraform"},
      {"Dockerfile", "", "dockerfile"},
      {"Dockerfile.yml", "apiVersion: v1", "dockerfile"},
      {"app.Dockerfile", "", "yaml"},
      {"Dockerfile-dev", "", "yaml"},
      {"template.json", "AWSTemplateFormatVersion", "yaml"},
      {"DEPLOY.YML", "# apiVersion: v1", "kubernetes"},
      {"spaced.yaml", "apiVersion : v1", "kubernetes"},
      {"lower.yaml", "apiversion: v1", "yaml"},
      {"stack.yml", "AWSTemplateFormatVersion: x", "cloudformation"},
      {"both.yml", "AWSTemplateFormatVersion: x\napiVersion: v1", "kubernetes"},
      {"latin1.yaml", "apiVersion: caf\xE9", "yaml"},
      {"dockerfile.tf/values.yaml", "", "yaml"},
  };
  const support::TempDir dir;
  for (const auto& [name, content, framework] : cases) {
    EXPECT_EQ(value(FrameworkDetector::detect(dir.write(name, content))), framework) << name;
  }
  // A file that cannot be read gets the fallback too, not an exception.
  EXPECT_EQ(value(FrameworkDetector::detect(dir.path() + "/gone.yaml")), "yaml");
}

}  // namespace
}  // namespace vostrela::checkov
