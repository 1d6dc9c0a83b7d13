/*
 * Builds the scanner's command line, runs it as a child process with limits on time and output,
 * and hands back either normalized output or an error text. run calls buildCommand before its try
 * block, so a bad skip list reaches the caller as an exception, while an IoError becomes an error
 * result. CheckovValidator searches the error text for certain phrases, so its wording affects
 * behaviour.
 */
#include "checkov/CheckovRunner.h"

#include <utility>

#include "errors/Errors.h"
#include "process/Programs.h"
#include "text/Utf8.h"

namespace vostrela::checkov {
namespace {

constexpr std::size_t kMaxOutputMebibytes = 128;

// A null item is passed on as the word "null", so "A" and null give "A,null"; an item of another
// type throws. The views borrow from checks, which outlives the join.
std::string join_checks(const spi::PropertyList& checks) {
  std::vector<std::string_view> identifiers;
  for (const spi::PropertyValue& check : checks) {
    if (const auto* identifier = std::get_if<std::string>(&check)) {
      identifiers.push_back(*identifier);
    } else if (std::holds_alternative<std::monostate>(check)) {
      identifiers.push_back("null");
    } else {
      throw errors::RuntimeError("Every item of 'skipChecks' must be a string");
    }
  }
  return text::join(identifiers, ",");
}

}  // namespace

CheckovRunner::CheckovRunner(std::string checkov_path, std::int64_t timeout_seconds,
                             spi::PropertyList skip_checks,
                             std::optional<std::string> custom_check_dir)
    : checkovPath_(std::move(checkov_path)),
      timeoutSeconds_(timeout_seconds),
      skipChecks_(std::move(skip_checks)),
      customCheckDir_(std::move(custom_check_dir)) {}

CheckovRunner::CheckovExecutionResult CheckovRunner::run(const std::string& path,
                                                         CheckovFramework framework) const {
  const std::vector<std::string> command = buildCommand(path, framework);
  try {
    process::Child child = startProcess(command);
    // The shift turns mebibytes into bytes: 128 << 20 is 134217728. The texts for the three bad
    // endings hold none of the phrases that CheckovValidator takes for a missing scanner, so it
    // reports them as errors.
    switch (child.wait(std::chrono::seconds(timeoutSeconds_), kMaxOutputMebibytes << 20)) {
      case process::Ending::Finished: break;
      case process::Ending::TimedOut:
        return {.error = "Checkov timed out after " + std::to_string(timeoutSeconds_) + "s"};
      case process::Ending::Interrupted: return {.error = "Checkov interrupted"};
      case process::Ending::TooMuchOutput:
        return {.error = "Checkov wrote more than " + std::to_string(kMaxOutputMebibytes) + " MiB"};
    }
    return {.output = readOutput(child), .exitCode = child.exitStatus()};
  } catch (const errors::IoError& failure) {
    // CheckovValidator looks for "not available" and then stays silent; with other words here, a
    // missing scanner could turn into an error finding.
    return {.error = std::string("Checkov not available: ") + failure.what()};
  }
}

std::vector<std::string> CheckovRunner::buildCommand(const std::string& path,
                                                     CheckovFramework framework) const {
  // The scanner would take such a name for an option.
  const std::string file = path.starts_with('-') ? "./" + path : path;
  std::vector<std::string> command = {checkovPath_, "--file", file};
  command.insert(command.end(), {"--framework", std::string(value(framework))});
  command.insert(command.end(), {"--output", "json", "--compact"});
  // An empty list must not leave "--skip-check" with an empty value.
  if (!skipChecks_.empty()) {
    command.insert(command.end(), {"--skip-check", join_checks(skipChecks_)});
  }
  if (customCheckDir_ && !text::is_blank(*customCheckDir_)) {
    command.insert(command.end(), {"--external-checks-dir", *customCheckDir_});
  }
  return command;
}

bool CheckovRunner::isInstalled() const { return process::find_program(checkovPath_).has_value(); }

process::Child CheckovRunner::startProcess(const std::vector<std::string>& command) {
  return process::Child(command);
}

std::string CheckovRunner::readOutput(const process::Child& process) {
  std::string lines;
  lines.reserve(process.output().size() + 1);
  char previous = '\0';
  for (const char byte : process.output()) {
    // previous holds the raw byte, so the "\n" of a "\r\n" pair is dropped once its "\r" has
    // become "\n": "a\r\nb\rc" becomes "a\nb\nc" and gains a final newline below. findReport
    // splits at "\n" alone and relies on this.
    if (byte != '\n' || previous != '\r') lines += byte == '\r' ? '\n' : byte;
    previous = byte;
  }
  if (!lines.empty() && !lines.ends_with('\n')) lines += '\n';
  return text::to_valid_utf8(lines);
}

}  // namespace vostrela::checkov
