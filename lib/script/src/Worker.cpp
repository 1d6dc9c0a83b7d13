/*
 * Runs the worker program as a child process and talks to it over a socket pair. The constructor
 * spawns the process and waits for its first message; a call then sends one request and reads one
 * reply, which read_reply turns into an Outcome. When the channel closes instead of replying,
 * describe_end derives the Outcome from the exit status. process_ is nonzero from the spawn until
 * reap collects the process, and the pool relies on that to tell whether a worker can serve again.
 */
#include "Worker.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <string_view>
#include <utility>
#include <vector>

#include "Protocol.h"
#include "WorkerImage.h"
#include "errors/Errors.h"
#include "io/Descriptor.h"
#include "json/Readers.h"
#include "script/Limits.h"

namespace script {
namespace {

using io::Descriptor;

/// The exit code of a program whose libraries cannot be loaded.
constexpr int kLoaderFailure = 127;

[[noreturn]] void fail_to_start(const std::string& reason) {
  throw errors::RuntimeError("Cannot start the script engine: " + reason);
}

std::string path_of(const Descriptor& file) {
  return "/proc/self/fd/" + std::to_string(file.get());
}

/// The same file under a number that cannot be that of a closed standard stream.
Descriptor renumbered(const Descriptor& file) {
  return Descriptor::checked(Descriptor::copyOf(file.get()).release());
}

/// Opens the worker program, as a file in memory. Some kernels run none that is open for writing.
Descriptor open_program() {
  const auto file = Descriptor::checked(::memfd_create("script-worker", MFD_CLOEXEC));
  for (std::string_view rest = worker_image(); !rest.empty();) {
    // A write may take only part of the bytes, so the loop goes on with the rest, and repeats a
    // write that a signal interrupted.
    const ssize_t written = ::write(file.get(), rest.data(), rest.size());
    if (written < 0 && errno != EINTR) io::fail_with(errno);
    if (written > 0) rest.remove_prefix(static_cast<std::size_t>(written));
  }
  // The writable descriptor closes on return, which leaves the read-only one.
  return renumbered(Descriptor::checked(::open(path_of(file).c_str(), O_RDONLY | O_CLOEXEC)));
}

/// What the worker keeps of this process's environment: what finds and instruments its libraries.
/// The rest may hold secrets, which a fault of the engine could show to a script.
std::vector<char*> worker_environment() {
  std::vector<char*> kept;
  for (char** variable = environ; *variable != nullptr; ++variable) {
    const std::string_view text(*variable);
    // The `=` keeps out longer names, such as LD_LIBRARY_PATH_OLD.
    for (const std::string_view name : {"LD_LIBRARY_PATH=", "ASAN_OPTIONS=", "UBSAN_OPTIONS="}) {
      if (text.starts_with(name)) kept.push_back(*variable);
    }
  }
  kept.push_back(nullptr);
  return kept;
}

pid_t spawn(const Descriptor& socket) {
  // Written by the first spawn and kept open for the later ones.
  static const Descriptor program = open_program();
  char name[] = "script-worker";
  char* const arguments[] = {name, nullptr};
  const std::vector<char*> environment = worker_environment();

  posix_spawn_file_actions_t actions;
  ::posix_spawn_file_actions_init(&actions);
  ::posix_spawn_file_actions_adddup2(&actions, socket.get(), STDIN_FILENO);
  ::posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t process = 0;
  // The child resolves this path after the file actions have replaced its descriptors 0 and 1, so
  // the program must have another number. The error is the return value, not errno.
  const int error = ::posix_spawn(&process, path_of(program).c_str(), &actions, nullptr, arguments,
                                  environment.data());
  ::posix_spawn_file_actions_destroy(&actions);
  if (error != 0) io::fail_with(error);
  return process;
}

/// What the end of a worker in the middle of a call means for it.
Outcome describe_end(int status) {
  const auto failed = [](std::string reason) {
    return Outcome{Status::CallFailed, {}, std::move(reason)};
  };
  if (WIFSIGNALED(status) && (WTERMSIG(status) == SIGPROF || WTERMSIG(status) == SIGALRM)) {
    return failed("Time limit of " + std::to_string(kMaxSeconds) + " seconds exceeded");
  }
  // An end by any other signal becomes -1 and so takes the default.
  switch (WIFEXITED(status) ? WEXITSTATUS(status) : -1) {
    case protocol::kOutOfMemory:
      return failed("Memory limit of " + std::to_string(kMaxMemoryMegabytes) + " MB exceeded");
    case protocol::kOutOfStack: return failed("InternalError: too much recursion");
    case protocol::kOutOfStackWhileLoading:
      return {Status::LoadFailed, {}, "InternalError: too much recursion"};
    case protocol::kCounterFailed: return failed("The script's statements could not be counted");
    default: return failed("The script engine stopped unexpectedly");
  }
}

// Any status other than the three failures is taken as a return, whose text must then parse as
// JSON.
Outcome read_reply(std::string_view status, std::string text) {
  if (status == protocol::kLoadFailed) return {Status::LoadFailed, {}, std::move(text)};
  if (status == protocol::kNotCallable) return {Status::NotCallable, {}, std::move(text)};
  if (status == protocol::kCallFailed) return {Status::CallFailed, {}, std::move(text)};
  try {
    return {Status::Returned, json::read_json(std::move(text))};
  } catch (const json::ParseError& failure) {
    return {Status::CallFailed, {}, std::string("Cannot read the result: ") + failure.what()};
  }
}

}  // namespace

Worker::Worker() {
  try {
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) io::fail_with(errno);
    // Closed at the end of this block, before the wait below. If this process still held the
    // worker's end, the worker's death would not close the connection, and receive would wait
    // forever.
    const Descriptor theirs(ends[1]);
    channel_.emplace(renumbered(Descriptor(ends[0])).release());
    process_ = spawn(theirs);
  } catch (const errors::IoError& failure) {
    fail_to_start(failure.what());
  }
  if (channel_->receive()) return;
  // The destructor does not run when a constructor throws, so the process is collected here.
  const bool unloadable = WEXITSTATUS(reap()) == kLoaderFailure;
  fail_to_start(unloadable ? "it needs the library libmozjs-102" : "its process ended at once");
}

Worker::~Worker() {
  if (!isRunning()) return;
  ::kill(process_, SIGKILL);
  reap();
}

std::optional<Outcome> Worker::call(const Message& request) {
  if (!channel_->send(request)) return std::nullopt;
  const std::optional<Message> reply = channel_->receive();
  // The request was sent, so the end counts as this call's outcome and the pool does not repeat
  // it. Since reap clears process_, the pool drops this worker.
  if (!reply) return describe_end(reap());
  Outcome outcome = read_reply(reply->at(0), std::string(reply->at(1)));
  const std::string_view statements = reply->at(2);
  const char* const end = statements.data() + statements.size();
  std::int64_t count = 0;
  const auto [last, error] = std::from_chars(statements.data(), end, count);
  // The whole text must be a number: "1200" gives 1200, while "12x" or an empty text leaves the
  // count unset.
  if (!statements.empty() && error == std::errc() && last == end) outcome.statements = count;
  return outcome;
}

int Worker::reap() {
  // Cleared so that the destructor cannot kill a process that has since been given the same
  // number. A second reap would be wrong: waitpid takes 0 as any child in the process group.
  const pid_t process = std::exchange(process_, 0);
  int status = 0;
  while (::waitpid(process, &status, 0) < 0 && errno == EINTR) continue;
  return status;
}

}  // namespace script
