#pragma once

#include "json/Tree.h"
#include "tembra/spec/util/OperationStepSpec.h"

namespace tembra::engine {

/// The array of the entries that a "lookup" step finds among the `variables`. Throws RuntimeError
/// when its source is no array.
json::Tree look_up(const spec::OperationStepLookupSpec& step, json::Value variables,
                   json::Value wanted);

}  // namespace tembra::engine
