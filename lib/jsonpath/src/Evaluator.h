#pragma once

#include "Program.h"
#include "jsonpath/Query.h"

namespace jsonpath {

/// Takes each value through all segments before the next one, so that no list of nodes is built.
void evaluate(const Program& program, json::Value root, const Query::Visitor& visit);

}  // namespace jsonpath
