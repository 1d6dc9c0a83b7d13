/*
 * Checks the config option, builds the MCP capability and runs it, turning the outcome into an
 * exit code that run throws as an ExitException.
 */
#include "cli/ServeCommand.h"

#include <ostream>

#include "capability/VostrelaCapability.h"
#include "cli/ConfigOption.h"
#include "cli/ExitException.h"

namespace vostrela::cli {

std::unique_ptr<tembra::Capability> ServeCommand::buildCapability() const {
  return capability::VostrelaCapability::Builder(config).build();
}

int ServeCommand::execute(std::ostream& err) const {
  if (!check_config_option(config, err)) return kExitErrors;
  // Stays outside the try block, so a failure to build reaches the caller without the "MCP server
  // failed" prefix.
  const auto capability = buildCapability();
  try {
    capability->start();
  } catch (const std::exception& failure) {
    write_error(err, "MCP server failed: " + errors::describe(failure));
    return kExitErrors;
  }
  return kExitClean;
}

void ServeCommand::run(std::ostream& err) const { throw ExitException(execute(err)); }

}  // namespace vostrela::cli
