#include "tembra/engine/util/StopSignals.h"

#include <atomic>
#include <csignal>
#include <mutex>

#include "tembra/engine/util/Event.h"

namespace tembra::engine {
namespace {

// Signals belong to the process, so the capabilities that run in it share all this. The event is
// never destroyed: a handler may still be running on another thread.
std::atomic<const Event*> signalled = nullptr;
std::mutex users_mutex;
int users = 0;
struct sigaction former_interrupt;
struct sigaction former_terminate;

}  // namespace

StopSignals::StopSignals() {
  const std::lock_guard lock(users_mutex);
  if (signalled == nullptr) signalled = new Event;
  if (users++ > 0) return;

  signalled.load()->reset();
  struct sigaction action {};
  action.sa_handler = [](int) { signalled.load()->set(); };
  action.sa_flags = SA_RESTART | SA_RESETHAND;
  ::sigaction(SIGINT, &action, &former_interrupt);
  ::sigaction(SIGTERM, &action, &former_terminate);
}

StopSignals::~StopSignals() {
  const std::lock_guard lock(users_mutex);
  if (--users > 0) return;
  ::sigaction(SIGINT, &former_interrupt, nullptr);
  ::sigaction(SIGTERM, &former_terminate, nullptr);
}

int StopSignals::descriptor() const { return signalled.load()->descriptor(); }

}  // namespace tembra::engine
