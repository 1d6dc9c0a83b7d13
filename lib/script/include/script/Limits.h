#pragma once

#include <cstddef>

// What one call may use, from loading the script to reading its result.
namespace script {

inline constexpr int kMaxStatements = 1'000'000;
#ifdef __SANITIZE_ADDRESS__
// Instrumented, a call is slow enough to run out of time on its way to another limit.
inline constexpr unsigned kMaxSeconds = 32;
#else
inline constexpr unsigned kMaxSeconds = 8;
#endif
inline constexpr std::size_t kMaxMemoryMegabytes = 768;
/// As JSON text.
inline constexpr std::size_t kMaxResultMegabytes = 32;
/// The array elements of a result that is read as records, all arrays together.
inline constexpr std::size_t kMaxResultElements = 1'000'000;

}  // namespace script
