#pragma once

#include <map>
#include <optional>
#include <string>

namespace io {

/// The files that a piece of work looked at through io/Files.h, so that what was made from them can
/// be kept exactly as long as they stay the same. Contents are compared, since a time stamp misses
/// an edit within the clock's tick.
class FileWatch {
 public:
  /// While it exists, every path that this thread looks at is added to the watch.
  class Recording {
   public:
    explicit Recording(FileWatch& watch);
    Recording(const Recording&) = delete;
    Recording& operator=(const Recording&) = delete;
    ~Recording();

   private:
    FileWatch* outer_;
  };

  /// Whether a file has been edited, made or removed since it was first looked at.
  bool hasChanged() const;

  /// For the functions of io/Files.h.
  static void note(const std::string& path);

 private:
  /// Nothing where no regular file could be read.
  std::map<std::string, std::optional<std::string>> contents_;
};

}  // namespace io
