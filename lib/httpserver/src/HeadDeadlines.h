#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "httpserver/Server.h"

namespace httpserver {

/// Hangs up on a connection whose client is too slow: whose request head has not come in time,
/// counted from its opening or from the end of its last request, or whose body falls behind the
/// least rate. The library's own timer starts again with every byte, so a client that drips would
/// keep its connection for ever. When every connection is taken, the one nearest its deadline gives
/// way to a new one, so that a few addresses cannot shut the others out.
class HeadDeadlines {
 public:
  using Clock = std::chrono::steady_clock;

  /// One connection's; its thread marks it without a lock.
  class Watched {
   public:
    /// From here until `awaitHead` the connection is the handler's and its client's.
    void answering() { deadline_ = kNone; }
    void awaitHead() { deadline_ = (Clock::now() + limits_.headTime).time_since_epoch().count(); }
    void awaitBody() {
      bodyStart_ = Clock::now();
      bodySize_ = 0;
      extendBody(0);
    }
    void receivedBody(std::size_t size) { extendBody(size); }

   private:
    friend class HeadDeadlines;
    static constexpr Clock::rep kNone = Clock::time_point::max().time_since_epoch().count();

    Watched(int socket, const ClientLimits& limits) : socket_(socket), limits_(limits) {
      awaitHead();
    }

    void extendBody(std::size_t size) {
      bodySize_ += size;
      const auto earned = std::chrono::seconds(bodySize_ / limits_.bodyRate);
      deadline_ = (bodyStart_ + limits_.bodyTime + earned).time_since_epoch().count();
    }

    const int socket_;
    const ClientLimits& limits_;
    std::atomic<Clock::rep> deadline_;
    Clock::time_point bodyStart_{};
    std::size_t bodySize_ = 0;
    // Guarded by the mutex of HeadDeadlines.
    bool isGoing_ = false;
  };

  explicit HeadDeadlines(const ClientLimits& limits);
  HeadDeadlines(const HeadDeadlines&) = delete;
  ~HeadDeadlines();

  /// The socket must stay open until `close`, after which the Watched is gone.
  Watched& open(const void* connection, int socket);
  void close(const void* connection);

 private:
  void watch();
  // Under the lock.
  void hangUp(Watched& watched);
  void makeRoom(const void* opened);

  const ClientLimits limits_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::unordered_map<const void*, std::unique_ptr<Watched>> watched_;
  std::size_t going_ = 0;
  bool stopping_ = false;
  std::thread watcher_;
};

}  // namespace httpserver
