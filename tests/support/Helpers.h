#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace support {

inline bool contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

inline std::string repeat(std::string_view text, std::size_t times) {
  std::string result;
  while (times-- > 0) result += text;
  return result;
}

inline std::string nested(std::string_view open, std::string_view close, std::size_t depth) {
  return repeat(open, depth) + repeat(close, depth);
}

/// `count` distinct pieces, each a number between the two texts.
inline std::string numbered(std::string_view before, std::string_view after, int count) {
  std::string result;
  while (count-- > 0) result.append(before).append(std::to_string(count)).append(after);
  return result;
}

/// YAML whose aliases stand for 10 to the power of `levels` scalars.
inline std::string billion_laughs(int levels) {
  std::string yaml = "a0: &a0 lol\n";
  for (int level = 1; level <= levels; ++level) {
    const std::string name = 'a' + std::to_string(level);
    yaml +=
        name + ": &" + name + " [" + repeat("*a" + std::to_string(level - 1) + ", ", 10) + "]\n";
  }
  return yaml;
}

/// The message of the `Error` that `action` throws; any other exception fails the test.
template <class Error, class Action>
std::string message_of(Action action) {
  try {
    action();
  } catch (const Error& error) {
    return error.what();
  }
  return "(nothing thrown)";
}

}  // namespace support
