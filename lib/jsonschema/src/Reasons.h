#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "Explanation.h"
#include "Program.h"
#include "json/Value.h"

namespace jsonschema {

std::string quote(std::string_view name);

/// The value as JSON on one line, cut when it is long.
std::string excerpt(json::Value value);

/// What follows the path in a message.
namespace reasons {

std::string of(const Bound& rule, json::Value number);
std::string of(const MultipleOf& rule, json::Value number);
std::string of(const Size& rule, json::Value value);
std::string of(const Match& rule, json::Value string);
std::string of(const Content& rule, json::Value string);
std::string of(const Unique& rule, json::Value array);
std::string of(const Contains& rule, std::size_t matches);
std::string of(const Negation& rule);

std::string unexpected(const Expectation& expected, json::Value value);
std::string missing(const Required& rule, std::string_view name);
std::string forbidden(std::string_view name);
std::string forbidden_child(json::Value container, std::size_t position);
std::string nothing_allowed();
std::string no_alternative(std::size_t count, std::size_t closest);
std::string ambiguous(std::span<const std::size_t> matches);

}  // namespace reasons
}  // namespace jsonschema
