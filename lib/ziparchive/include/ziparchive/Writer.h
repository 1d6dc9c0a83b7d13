#pragma once

#include <span>
#include <string>

namespace ziparchive {

struct Entry {
  /// A relative path with forward slashes.
  std::string name;
  std::string content;
  bool isExecutable = false;
};

/// The bytes of a zip archive. libzip is opened on first use. Throws RuntimeError.
std::string write(std::span<const Entry> entries);

}  // namespace ziparchive
