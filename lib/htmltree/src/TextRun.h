#pragma once

#include <cstddef>
#include <string_view>

#include "text/Unicode.h"

namespace htmltree {

/// Writes text with one space for each run of white space into a buffer that is large enough.
class TextRun {
 public:
  explicit TextRun(char* buffer) : end_(buffer) {}

  void append(const char* text) {
    char* end = end_;
    bool after_space = afterSpace_;
    for (char byte; (byte = *text) != '\0'; ++text) {
      const bool is_space =
          byte == ' ' || byte == '\n' || byte == '\t' || byte == '\r' || byte == '\f';
      if (!is_space || !after_space) *end++ = is_space ? ' ' : byte;
      after_space = is_space;
    }
    end_ = end;
    afterSpace_ = after_space;
  }

  const char* end() const { return end_; }

  /// What was written since `start` was the end, trimmed.
  std::string_view since(const char* start) const { return text::trim({start, end()}); }

 private:
  char* end_;
  bool afterSpace_ = true;
};

}  // namespace htmltree
