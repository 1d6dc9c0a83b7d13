#pragma once

#include <string_view>

namespace fuzz {

/// Defined by each target. An exception that leaves it is a fault, so a target catches only what
/// the code it calls is meant to throw.
void run(std::string_view input);

}  // namespace fuzz
