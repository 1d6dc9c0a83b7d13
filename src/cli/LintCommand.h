#pragma once

#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/DiagnosticFormatter.h"
#include "core/Linter.h"
#include "core/LinterConfig.h"

namespace vostrela::cli {

/// `vostrela lint`: its options, and the run that they describe.
class LintCommand {
 public:
  std::vector<std::string> files;
  std::string format = "text";
  std::vector<std::string> validators;
  std::optional<std::string> ruleset;
  std::optional<std::string> schema;
  std::string defaultSchemaValidator{core::kJsonSchema};
  std::optional<std::string> config;

  core::LinterConfig buildConfigFromFlags() const;

  /// Nothing after writing an error line.
  std::optional<core::Linter> buildLinter(std::ostream& err) const;

  /// Lints every file, prints one report and returns the exit code. A failure prints no report.
  int execute(std::ostream& out, std::ostream& err) const;

  /// Throws ExitException with the result of `execute`.
  [[noreturn]] void run(std::ostream& out, std::ostream& err) const;

  /// Nothing after writing an error line.
  static std::optional<spi::Document> loadDocument(const std::string& path, std::ostream& err);

  /// An unknown name gives the text report.
  static std::unique_ptr<core::DiagnosticFormatter> resolveFormatter(std::string_view format);

  static int computeExitCode(const spi::Diagnostics& diagnostics);
};

}  // namespace vostrela::cli
