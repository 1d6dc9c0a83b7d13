#include "harness/Checks.h"

#include <cstdlib>
#include <iostream>
#include <string>
#include <utility>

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

void check_range(const spi::SourceRange& range) {
  const int first = range.zeroBased ? 0 : 1;
  require(range.startLine >= first && range.startColumn >= first, "a range starts in the text");
  require(
      std::pair(range.startLine, range.startColumn) <= std::pair(range.endLine, range.endColumn),
      "a range ends after its start");
}

void check_findings(const spi::Diagnostics& findings) {
  require(!text::find_invalid_utf8(core::TextFormatter().format(findings)), "a report is UTF-8");
  check_json(core::JsonFormatter().format(findings));
  check_json(core::SarifFormatter().format(findings));
  check_json(core::AgentFormatter().format(findings));
}

}  // namespace fuzz
