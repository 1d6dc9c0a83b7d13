#pragma once

#include "schema/Compiler.h"

namespace jsonstructure {

/// Checks the node's constraint keywords, and makes rules of those that are enabled.
void read_rules(Node& node, Compiler& compiler);

}  // namespace jsonstructure
