/*
 * Looks up paths and reads files in chunks of up to 64 KiB. The lookups and read_file() report a
 * path to FileWatch::note() before they touch it, so a watch also learns of files that don't exist
 * yet. Reading goes through InputFile, whose descriptor is closed on exceptions too; its failures
 * surface as IoError, while a failed lookup is just false or nothing.
 */
#include "io/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "errors/Errors.h"
#include "io/Descriptor.h"
#include "io/FileWatch.h"
#include "memory/Pages.h"
#include "text/Utf8.h"

namespace io {
namespace {

void check_size(std::size_t size) {
  if (size > kMaxFileSize) throw errors::IoError("File is larger than 1 GiB");
}

// The system would stop at a NUL and so reach another file.
bool is_valid_path(const std::string& path) { return path.find('\0') == std::string::npos; }

Descriptor open_for_reading(const std::string& path) {
  if (!is_valid_path(path)) throw errors::IoError("Path contains a NUL character");
  return Descriptor::checked(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
}

/// A file that is read in chunks.
class InputFile {
 public:
  explicit InputFile(const std::string& path) : descriptor_(open_for_reading(path)) {}

  /// No more than a hint: a pipe has no size, and a file may grow.
  std::size_t sizeHint() const {
    struct stat status;
    return ::fstat(descriptor_.get(), &status) == 0 ? static_cast<std::size_t>(status.st_size) : 0;
  }

  /// Empty at the end of the file.
  std::string_view next() {
    while (true) {
      const ssize_t size = ::read(descriptor_.get(), buffer_, sizeof buffer_);
      // The view points into buffer_, so the next call overwrites it.
      if (size >= 0) return {buffer_, static_cast<std::size_t>(size)};
      // A signal that arrives before any data is no failure, so the read is tried again.
      if (errno != EINTR) fail_with(errno);
    }
  }

 private:
  Descriptor descriptor_;
  char buffer_[1 << 16];
};

}  // namespace

bool file_exists(const std::string& path) {
  FileWatch::note(path);
  struct stat status;
  return is_valid_path(path) && ::stat(path.c_str(), &status) == 0;
}

std::optional<std::string> find_linked(std::string_view folder, std::string_view link) {
  // No system takes a longer path, and splitting one costs dozens of times its size.
  constexpr std::size_t kMaxLength = 1 << 16;
  if (link.size() > kMaxLength) return std::nullopt;
  std::string path(link.starts_with('/') ? "" : folder);
  if (!path.empty() && !path.ends_with('/')) path += '/';
  path += link;
  const auto holds = [&](const char* part) { return path.find(part) != std::string::npos; };
  // Normalizes only when a part may need it: "docs/a" with "../b.md" gives "docs/a/../b.md", which
  // holds "/." and becomes "docs/b.md".
  if (holds("/.") || holds("./") || holds("//")) {
    path = std::filesystem::path(path).lexically_normal();
  }
  // With a trailing slash, stat would fail on a regular file. The root "/" keeps its own.
  if (path.size() > 1 && path.ends_with('/')) path.pop_back();
  if (!file_exists(path)) return std::nullopt;
  return path;
}

bool is_regular_file(const std::string& path) {
  FileWatch::note(path);
  struct stat status;
  return is_valid_path(path) && ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

std::string read_file(const std::string& path) {
  FileWatch::note(path);
  InputFile file(path);
  const std::size_t expected = file.sizeHint();
  check_size(expected);
  std::string content;
  content.reserve(expected);
  memory::prefault(content.data(), expected);
  for (auto chunk = file.next(); !chunk.empty(); chunk = file.next()) {
    // Checked again before each append, since the hint can be too small.
    check_size(content.size() + chunk.size());
    content += chunk;
  }
  return content;
}

bool file_holds(const std::string& path, std::string_view content) {
  InputFile file(path);
  for (auto chunk = file.next(); !chunk.empty(); chunk = file.next()) {
    // Each matching chunk is cut off the front of `content`, so a longer file fails here, and a
    // shorter one leaves a rest: "abc" against a file of "ab" leaves "c".
    if (!content.starts_with(chunk)) return false;
    content.remove_prefix(chunk.size());
  }
  return content.empty();
}

std::string read_utf8_file(const std::string& path) {
  std::string content = read_file(path);
  if (const auto offset = text::find_invalid_utf8(content)) {
    throw errors::IoError("Invalid UTF-8 at byte offset " + std::to_string(*offset));
  }
  return content;
}

}  // namespace io
