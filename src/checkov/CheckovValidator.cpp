/*
 * Runs the scanner on the file behind a document and returns the failed checks as diagnostics. An
 * error that looks like a missing scanner gives nothing, another error or a bad exit status
 * without a report gives one execution error, and a report goes through CheckovOutputParser and
 * DiagnosticMapper. After a failed search for the program, missingUntil_ makes validate return
 * early for a short while.
 */
#include "checkov/CheckovValidator.h"

#include <algorithm>
#include <array>

#include "checkov/CheckovOutputParser.h"
#include "checkov/DiagnosticMapper.h"
#include "checkov/FrameworkDetector.h"
#include "errors/Errors.h"
#include "io/Files.h"
#include "text/Utf8.h"

namespace vostrela::checkov {
namespace {

constexpr std::chrono::milliseconds kMissingScannerMemory{100};
constexpr std::size_t kMaxExcerptSize = 500;

bool means_unavailable(std::string_view error) {
  constexpr std::array kSigns = {"not available", "No such file", "cannot find", "CreateProcess"};
  return std::ranges::any_of(kSigns, [&](auto sign) { return error.find(sign) != error.npos; });
}

spi::Diagnostics execution_error(std::string message) {
  return {{spi::Severity::ERROR, "checkov-execution-error", std::move(message)}};
}

/// The start of the output, on one line.
std::string excerpt_of(std::string_view output) {
  std::string excerpt = text::abbreviate(text::trim(output), kMaxExcerptSize);
  // The lambda takes unsigned char because a signed char would make the bytes of non-ASCII UTF-8
  // negative, hence below ' ', and blank them out.
  std::ranges::replace_if(
      excerpt, [](unsigned char byte) { return byte < ' '; }, ' ');
  return excerpt;
}

std::string describe_crash(std::int32_t status, std::string_view output) {
  const std::string message =
      "Checkov ended with status " + std::to_string(status) + " and no readable report";
  const std::string excerpt = excerpt_of(output);
  return excerpt.empty() ? message : message + ": " + excerpt;
}

}  // namespace

spi::Diagnostics CheckovValidator::validate(const spi::Document& document) const {
  if (!document.sourcePath()) return {};
  const std::string& path = *document.sourcePath();
  if (path.find('\0') != std::string::npos) {
    throw errors::InvalidArgumentError("Path contains a NUL character");
  }
  if (Clock::now() < missingUntil_.load() || !io::file_exists(path)) return {};

  const auto [output, error, exit_code] = runner_.run(path, resolveFramework(path));
  if (error) {
    if (!means_unavailable(*error)) return execution_error(*error);
    // The error text may have another cause, so a search confirms that the program is missing
    // before the 100 ms pause starts. The result is empty either way.
    if (!runner_.isInstalled()) missingUntil_ = Clock::now() + kMissingScannerMemory;
    return {};
  }
  const auto report = CheckovOutputParser::findReport(*output);
  // A scanner that broke down must not pass for one that found nothing.
  if (!report && exit_code != 0) return execution_error(describe_crash(exit_code, *output));
  // Status 0 without a report counts as nothing found. Once there is a report, the status plays no
  // part.
  if (!report) return {};
  return DiagnosticMapper::map(CheckovOutputParser::parseRoot(report->root()));
}

// An override that framework_named does not know leads to detection instead of a failure.
CheckovFramework CheckovValidator::resolveFramework(const std::string& path) const {
  const auto chosen = frameworkOverride_ ? framework_named(*frameworkOverride_) : std::nullopt;
  return chosen ? *chosen : FrameworkDetector::detect(path);
}

}  // namespace vostrela::checkov
