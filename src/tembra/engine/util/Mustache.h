#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "json/Value.h"

// Mustache templates over JSON values, without HTML escaping and without partials, so that a value
// is never read as a template itself.
namespace tembra::engine::mustache {

/// A string as it is, null and the missing value as nothing, anything else as JSON.
std::string text_of(json::Value value);

/// The value with a dotted name such as "pet.name" in an object, or the missing value.
json::Value find(json::Value variables, std::string_view name);

/// The names of the placeholders outside sections. Throws as `render` does.
std::vector<std::string> variable_names(std::string_view source);

/// Throws RuntimeError for a template that is not well formed.
std::string render(std::string_view source, json::Value variables);

}  // namespace tembra::engine::mustache
