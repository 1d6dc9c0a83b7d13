#pragma once

#include <functional>
#include <string>

#include "core/Linter.h"
#include "json/Tree.h"

// What the two tools that check a document share.
namespace vostrela::capability {

/// Throws IoError for anything else: opening a pipe or a device could block the server for ever.
void require_regular_file(const std::string& path);

/// The agent report, as a string, on the document that the input's "path" or "content" and "format"
/// give. Throws InvalidArgumentError only when the input has both of the first two, or neither.
json::Tree lint_request(json::Value input, const std::function<core::Linter()>& make_linter);

}  // namespace vostrela::capability
