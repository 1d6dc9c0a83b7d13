#include "HeadDeadlines.h"

#include <sys/socket.h>

namespace httpserver {
namespace {

// How late a hang-up may come.
constexpr std::chrono::seconds kTick{1};

}  // namespace

HeadDeadlines::HeadDeadlines(std::chrono::seconds allowed)
    : allowed_(allowed), watcher_([this] { watch(); }) {}

HeadDeadlines::~HeadDeadlines() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_one();
  watcher_.join();
}

void HeadDeadlines::open(const void* connection, int socket) {
  const Watched watched{socket, Clock::now() + allowed_};
  const std::lock_guard lock(mutex_);
  watched_.insert_or_assign(connection, watched);
}

void HeadDeadlines::close(const void* connection) {
  const std::lock_guard lock(mutex_);
  watched_.erase(connection);
}

// A connection that is not watched is not added: the library may tell of a request's end after
// that of its connection.
void HeadDeadlines::set(const void* connection, Clock::time_point deadline) {
  const std::lock_guard lock(mutex_);
  const auto found = watched_.find(connection);
  if (found != watched_.end()) found->second.deadline = deadline;
}

void HeadDeadlines::watch() {
  std::unique_lock lock(mutex_);
  while (!changed_.wait_for(lock, kTick, [this] { return stopping_; })) {
    const Clock::time_point now = Clock::now();
    for (auto& [connection, watched] : watched_) {
      if (watched.deadline > now) continue;
      // The connection's thread then reads the end of the stream and closes it. The socket is
      // still ours to touch: the library closes it only after it has told `close`.
      ::shutdown(watched.socket, SHUT_RDWR);
      watched.deadline = Clock::time_point::max();
    }
  }
}

}  // namespace httpserver
