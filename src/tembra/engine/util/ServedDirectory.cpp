/*
 * Resolves the root directory once and checks each name against it. Listing passes what it finds
 * through the same check as a direct lookup, so the two agree on which files are served.
 */
#include "tembra/engine/util/ServedDirectory.h"

#include <algorithm>

#include "errors/Errors.h"
#include "io/Files.h"
#include "text/Unicode.h"

namespace tembra::engine {
namespace {

namespace fs = std::filesystem;

// Refusing empty segments also stops absolute paths: "/etc" splits into "" and "etc", and joining
// it to the root would replace the root.
bool is_plain_segment(std::string_view segment) {
  return !segment.empty() && segment != ".." && segment.find('\0') == std::string_view::npos;
}

}  // namespace

ServedDirectory::ServedDirectory(const std::string& path) {
  std::error_code failure;
  root_ = fs::canonical(path, failure);
  if (failure || !fs::is_directory(root_, failure)) {
    throw errors::InvalidArgumentError("Directory not found: " + path);
  }
}

std::vector<std::string> ServedDirectory::list() const {
  std::vector<std::string> names;
  std::error_code failure;
  fs::recursive_directory_iterator entry(root_, fs::directory_options::skip_permission_denied,
                                         failure);
  for (; !failure && entry != fs::end(entry); entry.increment(failure)) {
    std::string name = entry->path().lexically_relative(root_).generic_string();
    if (resolve(name)) names.push_back(std::move(name));
  }
  // An error ends the loop as well, so it is told apart here from a complete walk.
  if (failure) throw errors::IoError("Cannot list " + root_.string() + ": " + failure.message());
  std::ranges::sort(names);
  return names;
}

std::optional<std::string> ServedDirectory::resolve(std::string_view name) const {
  if (!std::ranges::all_of(text::split(name, '/'), is_plain_segment)) return std::nullopt;
  std::error_code failure;
  const fs::path real = fs::canonical(root_ / name, failure);
  // Compares whole path components after links are resolved: with the root /srv/data, the file
  // /srv/data2/a is outside, though its text begins alike.
  if (failure || std::ranges::mismatch(root_, real).in1 != root_.end()) return std::nullopt;
  if (!io::is_regular_file(real)) return std::nullopt;
  return real.string();
}

}  // namespace tembra::engine
