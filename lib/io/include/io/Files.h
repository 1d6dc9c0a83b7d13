#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace io {

/// Keeps lines and columns within 32 bits, and ends the read of an endless device.
inline constexpr std::size_t kMaxFileSize = std::size_t{1} << 30;

/// Whether anything is at the path, following symbolic links.
bool file_exists(const std::string& path);

/// The file or folder that a link's path names from `folder`, which is empty for the current one.
/// As in a browser, ".." takes back the name before it, whether or not that is a folder.
std::optional<std::string> find_linked(std::string_view folder, std::string_view link);

/// Whether a regular file is there. Opening a pipe or a device can block for ever.
bool is_regular_file(const std::string& path);

/// The file's bytes. Throws IoError.
std::string read_file(const std::string& path);

/// Whether the file's bytes are exactly `content`, found without holding them. Throws IoError.
bool file_holds(const std::string& path, std::string_view content);

/// The file's text, with its byte-order mark. Throws IoError, also when it is not valid UTF-8.
std::string read_utf8_file(const std::string& path);

}  // namespace io
