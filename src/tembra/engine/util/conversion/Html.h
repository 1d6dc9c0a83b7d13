#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "json/Tree.h"

namespace tembra::engine::conversion {

/// {tables: [[row]]}, of every table or of those with the `id`, which may begin with "#".
json::Tree convertHtmlToJson(std::string_view text, const std::optional<std::string>& id);

}  // namespace tembra::engine::conversion
