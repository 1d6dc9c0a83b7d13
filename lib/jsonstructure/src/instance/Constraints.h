#pragma once

#include "instance/Evaluator.h"

namespace jsonstructure {

/// A value of a kind that the rule is not about passes it.
bool check_constraint(const Rule& rule, const Place& at, Evaluator& run);

}  // namespace jsonstructure
