#pragma once

#include "instance/Evaluator.h"

namespace jsonstructure {

/// Of a rule that applies further schemas to the same value.
bool check_composition(const Rule& rule, const Place& at, Evaluator& run);

}  // namespace jsonstructure
