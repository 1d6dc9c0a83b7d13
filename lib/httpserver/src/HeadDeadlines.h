#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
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

  /// One connection's; its thread marks it without a lock.
  class Watched {
   public:
    /// The head is in: the connection is the handler's and its client's until `awaitHead`.
    void headArrived() { deadline_ = kNone; }
    void awaitHead() { deadline_ = (Clock::now() + allowed_).time_since_epoch().count(); }

   private:
    friend class HeadDeadlines;
    static constexpr Clock::rep kNone = Clock::time_point::max().time_since_epoch().count();

    Watched(int socket, Clock::duration allowed) : socket_(socket), allowed_(allowed) {
      awaitHead();
    }

    const int socket_;
    const Clock::duration allowed_;
    std::atomic<Clock::rep> deadline_;
  };

  explicit HeadDeadlines(std::chrono::seconds allowed);
  HeadDeadlines(const HeadDeadlines&) = delete;
  ~HeadDeadlines();

  /// The socket must stay open until `close`, after which the Watched is gone.
  Watched& open(const void* connection, int socket);
  void close(const void* connection);

 private:
  void watch();

  const std::chrono::seconds allowed_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::unordered_map<const void*, std::unique_ptr<Watched>> watched_;
  bool stopping_ = false;
  std::thread watcher_;
};

}  // namespace httpserver
