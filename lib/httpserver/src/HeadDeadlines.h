#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <unordered_map>

namespace httpserver {

/// Hangs up on a connection whose request head has not come in time, counted from its opening or
/// from the end of its last request. The library's own timer starts again with every byte, so a
/// client that drips its head would keep its connection for ever.
class HeadDeadlines {
 public:
  using Clock = std::chrono::steady_clock;

  explicit HeadDeadlines(std::chrono::seconds allowed);
  HeadDeadlines(const HeadDeadlines&) = delete;
  ~HeadDeadlines();

  /// The socket must stay open until `close`.
  void open(const void* connection, int socket);
  /// The head is in: the connection is the handler's and its client's until `awaitHead`.
  void headArrived(const void* connection) { set(connection, Clock::time_point::max()); }
  void awaitHead(const void* connection) { set(connection, Clock::now() + allowed_); }
  void close(const void* connection);

 private:
  struct Watched {
    int socket;
    Clock::time_point deadline;
  };

  void set(const void* connection, Clock::time_point deadline);
  void watch();

  const std::chrono::seconds allowed_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::unordered_map<const void*, Watched> watched_;
  bool stopping_ = false;
  std::thread watcher_;
};

}  // namespace httpserver
