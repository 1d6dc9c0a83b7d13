#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tembra::engine {

/// A directory whose regular files are handed out, and nothing outside it: not through "..", an
/// absolute path or a link. Names are relative paths with forward slashes.
class ServedDirectory {
 public:
  /// Throws InvalidArgumentError when no directory is there.
  explicit ServedDirectory(const std::string& path);

  /// The names as they are now, sorted. Links to directories are not walked. Throws IoError.
  std::vector<std::string> list() const;

  /// The real path of the file, or nothing when the name is not that of a file inside.
  std::optional<std::string> resolve(std::string_view name) const;

 private:
  std::filesystem::path root_;
};

}  // namespace tembra::engine
