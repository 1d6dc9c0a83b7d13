#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "json/Value.h"

// The pieces of messages. Each is cut short, so that a huge value makes no huge message.
namespace jsonstructure {

std::string quote(std::string_view name);

/// A scalar as JSON; "an array" or "an object" for a container.
std::string show(json::Value value);

/// The first few values, separated by commas.
std::string show_all(std::span<const json::Value> values);

}  // namespace jsonstructure
