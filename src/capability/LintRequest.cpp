/*
 * Loads the document that a tool's input names or contains, lints it and returns the report as a
 * JSON string. The document is loaded before make_linter is called, so a bad one fails without a
 * linter being built. Failures in parsing and linting go out through rethrow_as_tool_failure.
 */
#include "capability/LintRequest.h"

#include "capability/ToolFailure.h"
#include "core/AgentFormatter.h"
#include "errors/Errors.h"
#include "io/Files.h"
#include "json/Builder.h"

namespace vostrela::capability {
namespace {

std::optional<std::string> optional_text(json::Value value) {
  return value.isMissing() ? std::nullopt : std::optional(value.text());
}

spi::Document load_document(json::Value input) {
  const auto path = optional_text(input["path"]);
  // Stands outside the try block, so its IoError passes without the "failed to parse" prefix.
  if (path) require_regular_file(*path);
  try {
    return spi::Document::fromString(path ? io::read_utf8_file(*path) : input["content"].text(),
                                     optional_text(input["format"]), path);
  } catch (const std::exception&) {
    rethrow_as_tool_failure("failed to parse " + path.value_or("the content") + ": ");
  }
}

}  // namespace

void require_regular_file(const std::string& path) {
  if (!io::file_exists(path)) throw errors::IoError("file not found: " + path);
  if (!io::is_regular_file(path)) throw errors::IoError("not a regular file: " + path);
}

json::Tree lint_request(json::Value input, const std::function<core::Linter()>& make_linter) {
  // Equal flags mean that both are given or that neither is.
  if (input["path"].isMissing() == input["content"].isMissing()) {
    throw errors::InvalidArgumentError("Exactly one of path and content is required");
  }
  const spi::Document document = load_document(input);
  // Covers make_linter too, so an InvalidArgumentError from building the linter is not taken for a
  // fault in the input.
  try {
    const std::string report = core::AgentFormatter().format(make_linter().lint(document));
    json::Builder builder;
    return builder.finish(builder.string(report));
  } catch (const std::exception&) {
    rethrow_as_tool_failure();
  }
}

}  // namespace vostrela::capability
