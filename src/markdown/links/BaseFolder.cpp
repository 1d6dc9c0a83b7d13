#include "markdown/links/BaseFolder.h"

#include <filesystem>
#include <utility>

#include "io/Files.h"
#include "text/Url.h"

namespace vostrela::markdown {

BaseFolder::BaseFolder(std::string_view source_path)
    : prefix_(source_path.substr(0, source_path.rfind('/') + 1)) {}

const LinkTarget& BaseFolder::find(std::string_view path_part) {
  const auto [number, is_new] = pathParts_.insert(path_part);
  if (is_new) targets_.push_back(lookUp(path_part));
  return targets_[number];
}

LinkTarget BaseFolder::lookUp(std::string_view path_part) const {
  if (path_part.starts_with('/')) return {LinkTarget::Status::Absolute};
  for (const bool plus_is_space : {true, false}) {
    const std::string decoded =
        text::percent_decode(path_part, plus_is_space).value_or(std::string(path_part));
    if (decoded.find('\0') != std::string::npos) return {LinkTarget::Status::Invalid};
    std::string path = resolve(decoded);
    if (io::file_exists(path)) return {LinkTarget::Status::Found, std::move(path)};
    if (path_part.find('+') == std::string_view::npos) break;
  }
  return {LinkTarget::Status::NotFound};
}

// As in a browser, ".." takes back the name before it, whether or not that is a folder.
std::string BaseFolder::resolve(const std::string& relative) const {
  std::string path = relative.starts_with('/') ? relative : prefix_ + relative;
  const auto holds = [&](const char* part) { return path.find(part) != std::string::npos; };
  if (holds("/.") || holds("./") || holds("//")) {
    path = std::filesystem::path(path).lexically_normal();
  }
  if (path.size() > 1 && path.ends_with('/')) path.pop_back();
  return path;
}

}  // namespace vostrela::markdown
