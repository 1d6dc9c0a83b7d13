#pragma once

#include <span>
#include <string>
#include <string_view>

#include "SpiderMonkey.h"

// A returned value as JSON text, in the two ways that Engine.h describes. Getters and proxies run
// the script's code here. Both throw Failure.
namespace script {

std::string write_json(JSContext* context, JS::HandleValue result);

std::string write_records(JSContext* context, JS::HandleValue result,
                          std::span<const std::string_view> members);

}  // namespace script
