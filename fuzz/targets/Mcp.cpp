// The input is one line to the server of "vostrela serve".

#include "harness/Mcp.h"

#include "capability/VostrelaCapability.h"
#include "harness/Target.h"

void fuzz::run(std::string_view input) {
  static const auto capability = vostrela::capability::VostrelaCapability::Builder(
                                     VOSTRELA_SOURCE_DIR "/fuzz/seeds/linter.yml")
                                     .build();
  const auto& server = *capability->getServerAdapters().front();
  send_message(dynamic_cast<const tembra::engine::McpServerAdapter&>(server), std::string(input));
}
