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

HeadDeadlines::Watched& HeadDeadlines::open(const void* connection, int socket) {
  std::unique_ptr<Watched> watched(new Watched(socket, allowed_));
  Watched& opened = *watched;
  const std::lock_guard lock(mutex_);
  watched_.insert_or_assign(connection, std::move(watched));
  return opened;
}

void HeadDeadlines::close(const void* connection) {
  const std::lock_guard lock(mutex_);
  watched_.erase(connection);
}

void HeadDeadlines::watch() {
  std::unique_lock lock(mutex_);
  while (!changed_.wait_for(lock, kTick, [this] { return stopping_; })) {
    const Clock::rep now = Clock::now().time_since_epoch().count();
    for (const auto& [connection, watched] : watched_) {
      if (watched->deadline_ > now) continue;
      // The connection's thread then reads the end of the stream and closes it. The socket is
      // still ours to touch: the library closes it only after it has told `close`.
      ::shutdown(watched->socket_, SHUT_RDWR);
      watched->headArrived();
    }
  }
}

}  // namespace httpserver
