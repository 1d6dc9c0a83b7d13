/*
 * Finds a media type from a file name and tells whether a media type is binary, both by
 * lower-cased lookups in fixed tables.
 */
#include "tembra/engine/util/MediaTypes.h"

#include <algorithm>
#include <string>
#include <utility>

#include "text/Unicode.h"

namespace tembra::engine {
namespace {

// Endings are in lower case and start with their only dot, so at most one fits a name and the
// order does not matter: "a.tar.gz" finds just ".gz".
constexpr std::pair<std::string_view, std::string_view> kMediaTypes[] = {
    {".css", "text/css"},
    {".csv", "text/csv"},
    {".gif", "image/gif"},
    {".gz", "application/gzip"},
    {".htm", "text/html"},
    {".html", "text/html"},
    {".jpeg", "image/jpeg"},
    {".jpg", "image/jpeg"},
    {".js", "text/javascript"},
    {".json", "application/json"},
    {".md", "text/markdown"},
    {".mp3", "audio/mpeg"},
    {".mp4", "video/mp4"},
    {".pdf", "application/pdf"},
    {".png", "image/png"},
    {".py", "text/x-python"},
    {".sh", "text/x-shellscript"},
    {".svg", "image/svg+xml"},
    {".tsv", "text/tab-separated-values"},
    {".txt", "text/plain"},
    {".wav", "audio/wav"},
    {".webp", "image/webp"},
    {".xml", "application/xml"},
    {".yaml", "application/yaml"},
    {".yml", "application/yaml"},
    {".zip", "application/zip"},
};

constexpr std::string_view kTextualSubtypes[] = {"json", "xml", "yaml", "x-yaml", "javascript"};

}  // namespace

std::optional<std::string_view> probeMimeType(std::string_view file_name) {
  const std::string name = text::to_lower(file_name);
  for (const auto& [ending, media_type] : kMediaTypes) {
    if (name.ends_with(ending)) return media_type;
  }
  return std::nullopt;
}

bool isBinaryMime(std::string_view media_type) {
  // Drops parameters first: "Text/HTML; charset=utf-8" becomes "text/html".
  const std::string type = text::to_lower(text::trim(media_type.substr(0, media_type.find(';'))));
  if (type.starts_with("text/")) return false;
  // A suffix such as "+json" tells the syntax (RFC 6839).
  const std::string subtype = type.substr(type.find_last_of("/+") + 1);
  // So "image/svg+xml" counts as text through "xml", while "image/png" is binary. An empty media
  // type or an unlisted subtype is binary too.
  return std::ranges::find(kTextualSubtypes, subtype) == std::end(kTextualSubtypes);
}

}  // namespace tembra::engine
