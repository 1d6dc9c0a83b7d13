/*
 * Carries out one lint run: it builds a linter from the config file or the flags, lints the files
 * in order, gathers their diagnostics and writes a single report at the end. Helpers that return
 * nothing have already written their error line, so execute just returns the failure code. run
 * wraps that code in an ExitException, while a report that cannot be written surfaces as an
 * IoError.
 */
#include "cli/LintCommand.h"

#include <cerrno>
#include <ostream>
#include <system_error>

#include "cli/ConfigOption.h"
#include "cli/ExitException.h"
#include "core/AgentFormatter.h"
#include "core/JsonFormatter.h"
#include "core/SarifFormatter.h"
#include "core/TextFormatter.h"
#include "io/Files.h"
#include "text/Unicode.h"

namespace vostrela::cli {
namespace {

// A report lost to a full disk must not pass for a clean run; a reader that left wanted no more.
void write_report(std::ostream& out, const core::DiagnosticFormatter& formatter,
                  const spi::Diagnostics& diagnostics) {
  int code = 0;
  formatter.write(diagnostics, [&](std::string_view piece) {
    // errno is read at once, before another call can overwrite it. After a failure the remaining
    // pieces are skipped, so code keeps the first cause.
    if (out && !(out << piece)) code = errno;
  });
  // Buffered output may fail only when flushed, so success cannot be judged before this.
  if (out && !out.flush()) code = errno;
  if (out || code == EPIPE) return;
  throw errors::IoError("failed to write the report: " + std::generic_category().message(code));
}

}  // namespace

core::LinterConfig LintCommand::buildConfigFromFlags() const {
  core::LinterConfig result{validators};
  if (ruleset) result.validatorConfigs["ruleset"] = {{"rulesetPath", *ruleset}};
  if (schema) {
    // Both schema validators get the path, whichever of them ends up handling a document.
    for (const std::string_view name : {core::kJsonSchema, core::kJsonStructure}) {
      result.validatorConfigs[std::string(name)] = {{"schemaPath", *schema}};
    }
  }
  if (!text::is_blank(defaultSchemaValidator)) {
    result.defaultSchemaValidator = defaultSchemaValidator;
  }
  return result;
}

std::optional<core::Linter> LintCommand::buildLinter(std::ostream& err) const {
  if (!check_config_option(config, err)) return std::nullopt;
  // A config file replaces the flags that buildConfigFromFlags reads; they are not merged, so
  // "--ruleset" has no effect beside "--config".
  return core::Linter::Builder(config ? core::LinterConfig::load(*config) : buildConfigFromFlags())
      .build();
}

int LintCommand::execute(std::ostream& out, std::ostream& err) const {
  const auto linter = buildLinter(err);
  if (!linter) return kExitErrors;

  spi::Diagnostics diagnostics;
  for (const std::string& path : files) {
    // A missing file ends the run when its turn comes, and the findings of earlier files are
    // dropped with it.
    if (!io::file_exists(path)) {
      write_error(err, "file not found: " + path);
      return kExitErrors;
    }
    const auto document = loadDocument(path, err);
    if (!document) return kExitErrors;
    spi::append_diagnostics(diagnostics, linter->lint(*document));
  }
  write_report(out, *resolveFormatter(format), diagnostics);
  return computeExitCode(diagnostics);
}

void LintCommand::run(std::ostream& out, std::ostream& err) const {
  throw ExitException(execute(out, err));
}

std::optional<spi::Document> LintCommand::loadDocument(const std::string& path, std::ostream& err) {
  try {
    return spi::Document::fromString(io::read_utf8_file(path), std::nullopt, path);
  } catch (const std::exception& failure) {
    write_error(err, "failed to parse " + path + ": " + errors::describe(failure));
    return std::nullopt;
  }
}

std::unique_ptr<core::DiagnosticFormatter> LintCommand::resolveFormatter(std::string_view format) {
  const std::string name = text::to_lower(format);
  if (name == "json") return std::make_unique<core::JsonFormatter>();
  if (name == "sarif") return std::make_unique<core::SarifFormatter>();
  if (name == "agent") return std::make_unique<core::AgentFormatter>();
  return std::make_unique<core::TextFormatter>();
}

// The worst severity decides: errors beside warnings give 2, warnings give 1, and findings of INFO
// alone give 0.
int LintCommand::computeExitCode(const spi::Diagnostics& diagnostics) {
  if (spi::has_severity(diagnostics, spi::Severity::ERROR)) return kExitErrors;
  return spi::has_severity(diagnostics, spi::Severity::WARN) ? kExitWarnings : kExitClean;
}

}  // namespace vostrela::cli
