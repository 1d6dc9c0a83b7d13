// The worker process of script::Engine. It answers requests until its socket is closed.

#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "Call.h"
#include "Protocol.h"

namespace script {
namespace {

/// Sheds what came from the thread that started this process.
void start_afresh() {
  ::prctl(PR_SET_NAME, "script-worker");
  // Nothing that it starts may gain privileges, should a fault of the engine let it start anything.
  ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0);
  ::closefrom(STDERR_FILENO + 1);
#ifndef __SANITIZE_ADDRESS__
  // Standard output leads nowhere. When SpiderMonkey aborts it prints a stack without names.
  ::dup2(STDOUT_FILENO, STDERR_FILENO);
#endif
  ::signal(SIGALRM, SIG_DFL);
  ::signal(SIGPROF, SIG_DFL);
  sigset_t none;
  ::sigemptyset(&none);
  ::sigprocmask(SIG_SETMASK, &none, nullptr);
}

[[noreturn]] void serve() {
  Runtime runtime;
  Channel channel(STDIN_FILENO);
  channel.send({protocol::kReady});
  while (const std::optional<Message> request = channel.receive()) {
    const Reply reply = answer(runtime, *request);
    const std::string statements = reply.statements ? std::to_string(*reply.statements) : "";
    channel.send({reply.status, reply.text, statements});
    runtime.tidy();
  }
  // Shutting SpiderMonkey down would only take time.
  ::_exit(EXIT_SUCCESS);
}

}  // namespace
}  // namespace script

int main() try {
  script::start_afresh();
  script::serve();
} catch (const script::Failure&) {
  ::_exit(EXIT_FAILURE);
}
