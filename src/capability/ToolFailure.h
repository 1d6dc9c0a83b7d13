#pragma once

#include <exception>
#include <string>

namespace vostrela::capability {

/// Throws the exception that is being handled as a RuntimeError, since the engine would blame an
/// InvalidArgumentError on the caller's arguments. The message gains those of the causes, which
/// hold what an agent needs to mend a file, such as the line and column of a syntax error.
[[noreturn]] void rethrow_as_tool_failure(const std::string& prefix = "");

}  // namespace vostrela::capability
