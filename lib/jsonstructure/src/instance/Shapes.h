#pragma once

#include "instance/Evaluator.h"

// The content of the compound types. The value is known to be of the right JSON kind.
namespace jsonstructure {

/// Of an object or a map.
bool check_members(const Node& node, const Place& at, Evaluator& run);

/// Of an array or a set.
bool check_elements(const Node& node, const Place& at, Evaluator& run);

bool check_distinct(const Place& at, Evaluator& run);
bool check_tuple(const Node& node, const Place& at, Evaluator& run);
bool check_choice(const Node& node, const Place& at, Evaluator& run);

}  // namespace jsonstructure
