#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace script {

/// A classic script whose value is the expression after the first "export default" in the source,
/// which it keeps in `variable`. Nothing when the source has no such words. Lines keep their
/// numbers unless those words are broken by, or followed by, a line end.
std::optional<std::string> wrap_default_export(std::string_view source, std::string_view variable);

}  // namespace script
