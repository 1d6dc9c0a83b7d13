/*
 * Remembers what the looked-at files held and reads them again later to tell whether one differs.
 * A Recording points this thread's `recording` at its watch, note() then stores a path's content
 * on first sight, and hasChanged() compares.
 */
#include "io/FileWatch.h"

#include <algorithm>
#include <utility>

#include "errors/Errors.h"
#include "io/Files.h"

namespace io {
namespace {

thread_local FileWatch* recording = nullptr;

std::optional<std::string> content_of(const std::string& path) {
  try {
    return is_regular_file(path) ? std::optional(read_file(path)) : std::nullopt;
  } catch (const errors::IoError&) {
    return std::nullopt;
  }
}

bool still_holds(const std::string& path, const std::optional<std::string>& content) {
  // A missing file and an unreadable one count as the same state.
  if (!content) return !content_of(path);
  try {
    return is_regular_file(path) && file_holds(path, *content);
  } catch (const errors::IoError&) {
    return false;
  }
}

}  // namespace

// Recordings may nest: the inner one takes the notes until its end restores the outer.
FileWatch::Recording::Recording(FileWatch& watch) : outer_(std::exchange(recording, &watch)) {}

FileWatch::Recording::~Recording() { recording = outer_; }

bool FileWatch::hasChanged() const {
  return !std::ranges::all_of(
      contents_, [](const auto& file) { return still_holds(file.first, file.second); });
}

void FileWatch::note(const std::string& path) {
  if (recording == nullptr) return;
  // Added first, because taking the content comes back here.
  const auto [file, is_new] = recording->contents_.try_emplace(path);
  if (is_new) file->second = content_of(path);
}

}  // namespace io
