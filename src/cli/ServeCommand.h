#pragma once

#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

namespace tembra {
class Capability;
}

namespace vostrela::cli {

/// `vostrela serve`: its option, and the MCP server that it runs.
class ServeCommand {
 public:
  std::optional<std::string> config;

  std::unique_ptr<tembra::Capability> buildCapability() const;

  /// Serves until the server stops and returns the exit code. Throws what building throws.
  int execute(std::ostream& err) const;

  /// Throws ExitException with the result of `execute`.
  [[noreturn]] void run(std::ostream& err) const;
};

}  // namespace vostrela::cli
