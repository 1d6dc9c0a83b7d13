#pragma once

#include <string_view>

#include "spi/Diagnostic.h"

// What must hold for every input. A breach ends the program, which libFuzzer takes for a fault.
namespace fuzz {

void require(bool holds, std::string_view claim);

/// The text is UTF-8 and JSON.
void check_json(std::string_view text);

/// The findings are UTF-8, and make a well-formed report in every format.
void check_findings(const vostrela::spi::Diagnostics& findings);

}  // namespace fuzz
