#include "Interrupts.h"

#include <sys/signalfd.h>

namespace process {
namespace {

sigset_t stop_signals() {
  sigset_t signals;
  sigemptyset(&signals);
  for (const int signal : {SIGHUP, SIGINT, SIGQUIT, SIGTERM}) {
    // An ignored signal, as under nohup, would count as pending once it is blocked.
    struct sigaction action;
    ::sigaction(signal, nullptr, &action);
    if (action.sa_handler != SIG_IGN) sigaddset(&signals, signal);
  }
  return signals;
}

}  // namespace

Interrupts::Interrupts()
    : signals_(stop_signals()),
      pending_(io::Descriptor::checked(::signalfd(-1, &signals_, SFD_CLOEXEC))) {
  ::pthread_sigmask(SIG_BLOCK, &signals_, &previousMask_);
}

Interrupts::~Interrupts() { ::pthread_sigmask(SIG_SETMASK, &previousMask_, nullptr); }

}  // namespace process
