/*
 * Runs a program in its own process group and gathers its output through a pipe. The constructor
 * blocks the stop signals before it spawns, wait polls the pipe together with the descriptor for
 * those signals, and the child is reaped once its output has ended. A set exitStatus_ marks that
 * id_ may no longer be signalled; without it, the destructor kills and reaps the child.
 */
#include "process/Child.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>

#include "Interrupts.h"
#include "process/Programs.h"

namespace process {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// The posix_spawn functions return their error number instead of setting errno.
void check(int error_number) {
  if (error_number != 0) io::fail_with(error_number);
}

/// The settings of one posix_spawn.
class Launcher {
 public:
  Launcher() {
    ::posix_spawn_file_actions_init(&files_);
    ::posix_spawnattr_init(&attributes_);
  }
  Launcher(const Launcher&) = delete;
  Launcher& operator=(const Launcher&) = delete;
  ~Launcher() {
    ::posix_spawn_file_actions_destroy(&files_);
    ::posix_spawnattr_destroy(&attributes_);
  }

  pid_t launch(const std::string& program, std::vector<std::string> command, int output) {
    check(::posix_spawn_file_actions_adddup2(&files_, output, STDOUT_FILENO));
    check(::posix_spawn_file_actions_adddup2(&files_, output, STDERR_FILENO));
    check(::posix_spawn_file_actions_addopen(&files_, STDIN_FILENO, "/dev/null", O_RDONLY, 0));
    // File actions run in the order they were added, so output is closed only after both copies
    // exist.
    check(::posix_spawn_file_actions_addclosefrom_np(&files_, STDERR_FILENO + 1));

    sigset_t none;
    sigemptyset(&none);
    // Interrupts has blocked the stop signals in this thread by now, and the child would inherit
    // that mask.
    check(::posix_spawnattr_setsigmask(&attributes_, &none));
    // With no group named, the child leads a new one under its own id, which ~Child signals as
    // -id_.
    check(::posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK));

    std::vector<char*> arguments;
    for (std::string& argument : command) {
      // A C string ends at its first zero byte, so the program would get a shortened argument.
      if (argument.find('\0') != std::string::npos) io::fail_with(EINVAL);
      arguments.push_back(argument.data());
    }
    arguments.push_back(nullptr);
    pid_t id = 0;
    check(::posix_spawn(&id, program.c_str(), &files_, &attributes_, arguments.data(), environ));
    return id;
  }

 private:
  posix_spawn_file_actions_t files_;
  posix_spawnattr_t attributes_;
};

}  // namespace

Child::Child(const std::vector<std::string>& command) {
  const auto program = find_program(command.at(0));
  if (!program) throw errors::IoError("No such program: " + command[0]);

  interrupts_ = std::make_unique<Interrupts>();
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) != 0) io::fail_with(errno);
  // Closed when the constructor returns: while we hold a write end, the pipe cannot report the end
  // of the output.
  const io::Descriptor child_end(ends[1]);
  pipe_ = std::make_unique<io::Descriptor>(ends[0]);
  id_ = Launcher().launch(*program, command, child_end.get());
}

// Members are destroyed after this body, so the stop signals are unblocked only once the child is
// reaped.
Child::~Child() {
  if (exitStatus_) return;
  ::kill(-id_, SIGKILL);
  ::kill(id_, SIGKILL);  // it may have left its group
  while (::waitpid(id_, nullptr, 0) < 0 && errno == EINTR) {
  }
}

Ending Child::wait(std::chrono::seconds timeout, std::size_t max_output_size) {
  constexpr std::chrono::seconds kForever = std::chrono::years(100);  // more overflows the clock
  const auto deadline = Clock::now() + std::clamp(timeout, 0s, kForever);
  // The child is reaped only after its output has ended, so its group's id is ours until then.
  while (pipe_ || !reap()) {
    // Rounded up, so that a remaining 0.4 ms counts as 1 and not as time run out.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    // An exit wakes no descriptor, but as a rule it follows the end of the output at once.
    const auto pause = std::clamp(left, 0ms, pipe_ ? 60'000ms : 1ms);
    // poll skips the entry whose descriptor is -1, so without a pipe only a signal or the pause
    // ends the call.
    pollfd watched[] = {{interrupts_->descriptor(), POLLIN, 0},
                        {pipe_ ? pipe_->get() : -1, POLLIN, 0}};
    if (::poll(watched, 2, static_cast<int>(pause.count())) < 0 && errno != EINTR)
      io::fail_with(errno);
    if (watched[0].revents != 0) return Ending::Interrupted;
    if (left <= 0ms) return Ending::TimedOut;
    if (watched[1].revents != 0) readChunk();
    // Checked after a whole chunk, so output_ may exceed the limit by up to 65536 bytes.
    if (output_.size() > max_output_size) return Ending::TooMuchOutput;
  }
  return Ending::Finished;
}

void Child::readChunk() {
  char buffer[1 << 16];
  const ssize_t size = ::read(pipe_->get(), buffer, sizeof buffer);
  if (size < 0 && errno != EINTR) io::fail_with(errno);
  // Size 0 is the end of the output, and the null pipe_ lets wait go on to reap.
  if (size == 0) pipe_.reset();
  if (size > 0) output_.append(buffer, static_cast<std::size_t>(size));
}

bool Child::reap() {
  if (exitStatus_) return true;
  int status = 0;
  const pid_t ended = ::waitpid(id_, &status, WNOHANG);
  if (ended == 0) return false;
  if (ended < 0) {
    exitStatus_ = -1;  // whoever started us ignores SIGCHLD, so the system dropped the status
  } else {
    // A child ended by SIGKILL, number 9, gives 137.
    exitStatus_ = WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
  }
  return true;
}

}  // namespace process
