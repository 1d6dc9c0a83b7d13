/*
 * Maps a schema's path to a file URI, and such a URI back to a parsed file, so that references
 * between schemas on disk can be followed.
 */
#include "jsonschema/SchemaFiles.h"

#include <filesystem>
#include <string_view>

#include "io/Files.h"
#include "jsonschema/SchemaLoader.h"
#include "text/Url.h"

namespace vostrela::jsonschema {
namespace {

constexpr std::string_view kLocalFile = "file://";

}  // namespace

std::string file_uri_of(const std::string& path) {
  // A URI's ".." is taken by its text, and the system's after the links before it.
  const std::filesystem::path file = std::filesystem::absolute(path);
  // Links are resolved in the folder only and the file name is kept. If the schema itself is a
  // link, its references start from the link's folder, not from its target's.
  const auto resolved = std::filesystem::weakly_canonical(file.parent_path()) / file.filename();
  std::string uri(kLocalFile);
  for (const auto& segment : resolved.relative_path()) {
    // Encoded segment by segment, so that the slashes between them stay: "my dir" becomes
    // "my%20dir".
    uri.append("/").append(text::percent_encode(segment.string()));
  }
  return uri;
}

std::optional<json::Tree> read_referenced_file(const std::string& uri) {
  if (!uri.starts_with(kLocalFile)) return std::nullopt;
  const auto path = text::percent_decode(uri.substr(kLocalFile.size()));
  // A path that cannot be decoded, or a URI with a host before the path, yields nothing.
  if (!path || !path->starts_with('/')) return std::nullopt;
  // The exact name is tried first, so "a" wins over "a.json" when both exist.
  for (const std::string& candidate : {*path, *path + ".json"}) {
    if (io::is_regular_file(candidate)) return read_schema_file(candidate);
  }
  return std::nullopt;
}

}  // namespace vostrela::jsonschema
