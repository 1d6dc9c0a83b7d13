/*
 * Tests what the product returns and aborts the process at the first claim that does not hold.
 * Findings have their own texts checked first, then one of them goes through the four formatters.
 * The three reports that are JSON pass through the JSON check, which ends in the same abort when
 * reading fails.
 */
#include "harness/Checks.h"

#include <cstdlib>
#include <iostream>
#include <string>

#include "core/AgentFormatter.h"
#include "core/JsonFormatter.h"
#include "core/SarifFormatter.h"
#include "core/TextFormatter.h"
#include "json/Readers.h"
#include "text/Utf8.h"

namespace fuzz {

namespace core = vostrela::core;
namespace spi = vostrela::spi;

void require(bool holds, std::string_view claim) {
  if (holds) return;
  std::cerr << "Not true: " << claim << '\n';
  std::abort();
}

void check_json(std::string_view text) {
  require(!text::find_invalid_utf8(text), "JSON output is UTF-8");
  try {
    json::read_json(std::string(text));
  } catch (const json::ParseError&) {
    require(false, "JSON output can be read");
  }
}

void check_findings(const spi::Diagnostics& findings) {
  if (findings.empty()) return;
  for (const spi::Diagnostic& finding : findings) {
    // These parts are optional, and one that is not set passes.
    for (const auto* part : {&finding.code, &finding.message, &finding.path}) {
      require(!*part || !text::find_invalid_utf8(**part), "a finding is UTF-8");
    }
  }
  // Writing all of them would take most of the time.
  const spi::Diagnostics sample{findings.back()};
  require(!text::find_invalid_utf8(core::TextFormatter().format(sample)), "a report is UTF-8");
  check_json(core::JsonFormatter().format(sample));
  check_json(core::SarifFormatter().format(sample));
  check_json(core::AgentFormatter().format(sample));
}

}  // namespace fuzz
