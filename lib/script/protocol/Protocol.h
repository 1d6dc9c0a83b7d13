#pragma once

#include <cstddef>
#include <string_view>

// What the engine and a worker say to each other. The worker's standard input is the socket.
namespace script::protocol {

/// The fields of a request. The members of a result that is read as records follow them.
enum Request : std::size_t { kName, kSource, kArgument, kCounting, kFirstMember };

/// The values of a request's kCounting.
inline constexpr std::string_view kFastCounting = "fast";
inline constexpr std::string_view kReferenceCounting = "reference";

/// A reply is one of these, then the result as JSON, or the error, and then the statements that the
/// counter judged the call by, or nothing when it did not count them. A worker begins with kReady.
inline constexpr std::string_view kReady = "ready";
inline constexpr std::string_view kReturned = "returned";
inline constexpr std::string_view kLoadFailed = "load failed";
inline constexpr std::string_view kNotCallable = "not callable";
inline constexpr std::string_view kCallFailed = "call failed";

/// The exit codes of a worker that cannot go on. One whose time is up ends with SIGPROF, or with
/// SIGALRM when it waited.
inline constexpr int kOutOfMemory = 70;
inline constexpr int kOutOfStack = 71;
inline constexpr int kOutOfStackWhileLoading = 72;
inline constexpr int kCounterFailed = 73;

}  // namespace script::protocol
