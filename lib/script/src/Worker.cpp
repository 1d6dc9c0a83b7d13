#include "Worker.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <utility>

#include "Protocol.h"
#include "WorkerImage.h"
#include "errors/Errors.h"
#include "json/Readers.h"
#include "script/Limits.h"

namespace script {
namespace {

/// The exit code of a program whose libraries cannot be loaded.
constexpr int kLoaderFailure = 127;

[[noreturn]] void fail_to_start(const std::string& reason) {
  throw errors::RuntimeError("Cannot start the script engine: " + reason);
}

[[noreturn]] void fail_to_start(int error) { fail_to_start(std::system_category().message(error)); }

/// An open file that is closed with its scope.
struct Descriptor {
  explicit Descriptor(int opened) : number(opened) {
    if (number < 0) fail_to_start(errno);
  }
  Descriptor(const Descriptor&) = delete;
  ~Descriptor() { ::close(number); }

  std::string path() const { return "/proc/self/fd/" + std::to_string(number); }

  /// A copy that cannot have taken the place of a closed standard stream.
  int duplicate() const {
    const int copy = ::fcntl(number, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
    if (copy < 0) fail_to_start(errno);
    return copy;
  }

  const int number;
};

/// Opens the worker program, as a file in memory. Some kernels run none that is open for writing.
int open_program() {
  const Descriptor file(::memfd_create("script-worker", MFD_CLOEXEC));
  for (std::string_view rest = worker_image(); !rest.empty();) {
    const ssize_t written = ::write(file.number, rest.data(), rest.size());
    if (written < 0 && errno != EINTR) fail_to_start(errno);
    if (written > 0) rest.remove_prefix(static_cast<std::size_t>(written));
  }
  return Descriptor(::open(file.path().c_str(), O_RDONLY | O_CLOEXEC)).duplicate();
}

pid_t spawn(const Descriptor& socket) {
  static const Descriptor program(open_program());
  char name[] = "script-worker";
  char* const arguments[] = {name, nullptr};

  posix_spawn_file_actions_t actions;
  ::posix_spawn_file_actions_init(&actions);
  ::posix_spawn_file_actions_adddup2(&actions, socket.number, STDIN_FILENO);
  ::posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t process = 0;
  const int error =
      ::posix_spawn(&process, program.path().c_str(), &actions, nullptr, arguments, environ);
  ::posix_spawn_file_actions_destroy(&actions);
  if (error != 0) fail_to_start(error);
  return process;
}

std::string describe_end(int status) {
  if (WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM) {
    return "Time limit of " + std::to_string(kMaxSeconds) + " seconds exceeded";
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) == protocol::kOutOfMemory) {
    return "Memory limit of " + std::to_string(kMaxMemoryMegabytes) + " MB exceeded";
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) == protocol::kOutOfStack) {
    return "InternalError: too much recursion";
  }
  return "The script engine stopped unexpectedly";
}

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
  int ends[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) fail_to_start(errno);
  {
    const Descriptor theirs(ends[1]);
    channel_.emplace(Descriptor(ends[0]).duplicate());
    process_ = spawn(theirs);
  }
  if (channel_->receive()) return;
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
  if (!reply) return Outcome{Status::CallFailed, {}, describe_end(reap())};
  return read_reply(reply->at(0), std::string(reply->at(1)));
}

int Worker::reap() {
  const pid_t process = std::exchange(process_, 0);
  int status = 0;
  while (::waitpid(process, &status, 0) < 0 && errno == EINTR) continue;
  return status;
}

}  // namespace script
