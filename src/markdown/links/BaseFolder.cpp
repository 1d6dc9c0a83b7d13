/*
 * Resolves path parts of links against a document's folder and keeps each outcome, failures
 * included, for links that repeat the path.
 */
#include "markdown/links/BaseFolder.h"

#include <utility>

#include "io/Files.h"
#include "text/Url.h"

namespace vostrela::markdown {

// Without a slash rfind gives npos, and npos + 1 wraps to 0, so the prefix is empty; "docs/a.md"
// gives "docs/".
BaseFolder::BaseFolder(std::string_view source_path)
    : prefix_(source_path.substr(0, source_path.rfind('/') + 1)) {}

const LinkTarget& BaseFolder::find(std::string_view path_part) {
  const auto [number, is_new] = pathParts_.insert(path_part);
  // A new part's number must equal its index in targets_, so both have to grow together.
  if (is_new) targets_.push_back(lookUp(path_part));
  return targets_[number];
}

LinkTarget BaseFolder::lookUp(std::string_view path_part) const {
  if (path_part.starts_with('/')) return {LinkTarget::Status::Absolute};
  for (const bool plus_is_space : {true, false}) {
    // A part that cannot be decoded is looked up as written.
    const std::string decoded =
        text::percent_decode(path_part, plus_is_space).value_or(std::string(path_part));
    if (decoded.find('\0') != std::string::npos) return {LinkTarget::Status::Invalid};
    if (auto path = io::find_linked(prefix_, decoded)) {
      return {LinkTarget::Status::Found, std::move(*path)};
    }
    // Without a "+" the second round would decode to the same name.
    if (path_part.find('+') == std::string_view::npos) break;
  }
  return {LinkTarget::Status::NotFound};
}

}  // namespace vostrela::markdown
