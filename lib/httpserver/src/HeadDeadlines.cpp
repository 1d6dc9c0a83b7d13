#include "HeadDeadlines.h"

#include <sys/socket.h>

#include <utility>

namespace httpserver {
namespace {

// How late a hang-up may come.
constexpr std::chrono::seconds kTick{1};

}  // namespace

HeadDeadlines::HeadDeadlines(const ClientLimits& limits)
    : limits_(limits), watcher_([this] { watch(); }) {}

HeadDeadlines::~HeadDeadlines() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_one();
  watcher_.join();
}

HeadDeadlines::Watched& HeadDeadlines::open(const void* connection, int socket) {
  std::unique_ptr<Watched> watched(new Watched(socket, limits_));
  Watched& opened = *watched;
  const std::lock_guard lock(mutex_);
  watched_.insert_or_assign(connection, std::move(watched));
  if (watched_.size() - going_ > limits_.connections) makeRoom(connection);
  return opened;
}

void HeadDeadlines::close(const void* connection) {
  const std::lock_guard lock(mutex_);
  const auto found = watched_.find(connection);
  if (found == watched_.end()) return;
  if (found->second->isGoing_) --going_;
  watched_.erase(found);
}

void HeadDeadlines::watch() {
  std::unique_lock lock(mutex_);
  while (!changed_.wait_for(lock, kTick, [this] { return stopping_; })) {
    const Clock::rep now = Clock::now().time_since_epoch().count();
    for (const auto& [connection, watched] : watched_) {
      if (watched->deadline_ <= now) hangUp(*watched);
    }
  }
}

void HeadDeadlines::hangUp(Watched& watched) {
  // The connection's thread then reads the end of the stream and closes it. The socket is still
  // ours to touch: the library closes it only after it has told `close`.
  ::shutdown(watched.socket_, SHUT_RDWR);
  watched.answering();
  if (!std::exchange(watched.isGoing_, true)) ++going_;
}

// The one nearest its deadline has made the least progress for the time that it has had. One that
// waits for the handler or reads its answer has none, and is never taken; without another, the new
// connection goes itself.
void HeadDeadlines::makeRoom(const void* opened) {
  Watched* nearest = nullptr;
  for (const auto& [connection, watched] : watched_) {
    if (connection == opened || watched->isGoing_ || watched->deadline_ == Watched::kNone) continue;
    if (nearest == nullptr || watched->deadline_ < nearest->deadline_) nearest = watched.get();
  }
  hangUp(nearest != nullptr ? *nearest : *watched_.at(opened));
}

}  // namespace httpserver
