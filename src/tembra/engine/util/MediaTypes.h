#pragma once

#include <optional>
#include <string_view>

namespace tembra::engine {

inline constexpr std::string_view kUnknownMediaType = "application/octet-stream";

/// By the file name's ending; nothing for one that is not common.
std::optional<std::string_view> probeMimeType(std::string_view file_name);

/// Whether content of the media type is not meant to be read as text.
bool isBinaryMime(std::string_view media_type);

}  // namespace tembra::engine
