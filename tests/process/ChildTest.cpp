/*
 * Starts real shell processes through Child and checks what it collects, how each wait ends and
 * that nothing stays behind. A wait ends as finished, timed out, over the output limit or
 * interrupted, and several tests then ask the kernel whether this process still has children. That
 * question covers the whole test process, so each Child must be destroyed before it is asked.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <csignal>

#include "errors/Errors.h"
#include "process/Child.h"
#include "support/TempDir.h"

namespace process {
namespace {

using namespace std::chrono_literals;

// 16,777,216 bytes, well above the 3,000,000 of the largest expected output, so the limit does not
// end those waits.
constexpr std::size_t kPlenty = 1 << 24;

Child shell(const std::string& script) { return Child({"sh", "-c", script}); }

// With WNOHANG the call gives 0 while children run, a process id for one that has ended, and -1
// once there are none, so both a running child and a zombie count.
bool has_children() { return ::waitpid(-1, nullptr, WNOHANG) != -1; }

TEST(Child, CollectsBothStreamsInOrderAndTheStatus) {
  // Death by a signal reads as 128 plus its number, so SIGTERM (15) gives 143. The three million
  // bytes exceed a usual pipe buffer, so they must be read while the child runs. The last two
  // cases separate the end of the output from the end of the shell: either can come first, and
  // wait has to see both.
  const struct {
    std::string script;
    std::string output;
    int status;
  } cases[] = {
      {"echo one; echo two >&2; echo three; exit 3", "one\ntwo\nthree\n", 3},
      {"head -c 3000000 /dev/zero", std::string(3'000'000, '\0'), 0},
      {"kill -TERM $$", "", 128 + SIGTERM},
      {"exec >&- 2>&-; sleep 0.1; exit 4", "", 4},
      {"(sleep 0.1; echo late) &", "late\n", 0},
  };
  for (const auto& [script, output, status] : cases) {
    Child child = shell(script);
    // The longest duration overflows when it is converted to nanoseconds or added to a clock's
    // time, so it checks that such a wait does not turn into an immediate timeout.
    EXPECT_EQ(child.wait(std::chrono::seconds::max(), kPlenty), Ending::Finished) << script;
    // A plain comparison keeps a failure from printing megabytes of zero bytes.
    EXPECT_TRUE(child.output() == output) << script;
    EXPECT_EQ(child.exitStatus(), status) << script;
  }
  EXPECT_FALSE(has_children());
}

TEST(Child, GetsItsArgumentsUntouchedAndNoneOfOurDescriptors) {
  // F_DUPFD takes the first free number from 50 up and leaves close-on-exec unset, so the
  // descriptor would pass into the child unless Child prevents it. Then readlink would print a
  // second line.
  const int inheritable = ::fcntl(STDOUT_FILENO, F_DUPFD, 50);
  const std::string script = "printf '%s|' \"$1\"; readlink /proc/$$/fd/0 /proc/$$/fd/$2";
  Child child({"sh", "-c", script, "sh", "a b; $HOME *", std::to_string(inheritable)});
  EXPECT_EQ(child.wait(60s, kPlenty), Ending::Finished);
  EXPECT_EQ(child.output(), "a b; $HOME *|/dev/null\n");
  ::close(inheritable);
}

TEST(Child, FailsToStartWhatIsNoProgram) {
  const support::TempDir dir;
  const std::string text = dir.write("text", "echo a shell would run this\n");
  // A text file with the execute bit but no interpreter line makes exec fail with ENOEXEC. The
  // execvp family then hands the file to a shell, which must not happen here.
  const std::string executable_text = dir.write("executable", "echo a shell would run this\n");
  std::filesystem::permissions(executable_text, std::filesystem::perms::owner_all);
  for (const std::string& name :
       std::vector<std::string>{"", "no-such-program", dir.path(), text, executable_text}) {
    EXPECT_THROW(Child({name}), errors::IoError) << name;
  }
  EXPECT_FALSE(has_children());
}

TEST(Child, IsGivenUpWithoutLeavingAZombie) {
  EXPECT_EQ(shell("sleep 600").wait(0s, kPlenty), Ending::TimedOut);
  EXPECT_EQ(shell("sleep 600").wait(std::chrono::seconds::min(), kPlenty), Ending::TimedOut);
  // This child closes its output at once, so the end of the streams must not be taken for the end
  // of the process.
  EXPECT_EQ(shell("exec >&- 2>&-; sleep 600").wait(1s, kPlenty), Ending::TimedOut);
  EXPECT_EQ(shell("yes").wait(60s, 100'000), Ending::TooMuchOutput);
  EXPECT_FALSE(has_children());
}

TEST(Child, TakesItsOwnChildrenWithIt) {
  const support::TempDir dir;
  const std::string fifo = dir.path() + "/fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // Opening without blocking lets the reader come first; a FIFO opened for writing would otherwise
  // hold up the shell until a reader appears.
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  // The shell's one line passes the limit, at a moment when the sleeper holds the pipe open.
  EXPECT_EQ(shell("exec 3>" + fifo + "; sleep 6000 & echo started").wait(60s, 0),
            Ending::TooMuchOutput);
  ::fcntl(reader, F_SETFL, 0);
  char byte;
  // End of file arrives only when the last writer has closed the FIFO, and the sleeper inherited
  // descriptor 3, so 0 proves that it is gone too.
  EXPECT_EQ(::read(reader, &byte, 1), 0);  // would block while the sleeper lives
  ::close(reader);
}

// This is the type the standard lets a signal handler write.
volatile std::sig_atomic_t interrupts = 0;

TEST(Child, DiesBeforeAnInterruptTakesEffect) {
  const auto previous = std::signal(SIGINT, [](int) { interrupts = interrupts + 1; });
  {
    Child child = shell("kill -INT $PPID; sleep 600");
    EXPECT_EQ(child.wait(60s, kPlenty), Ending::Interrupted);
    // The signal has already ended the wait, but its handler must not run until the Child is
    // destroyed; the count becomes 1 after the block.
    EXPECT_EQ(interrupts, 0);
  }
  EXPECT_EQ(interrupts, 1);
  EXPECT_FALSE(has_children());

  // An ignored interrupt must not end the wait.
  std::signal(SIGINT, SIG_IGN);
  EXPECT_EQ(shell("kill -INT $PPID").wait(60s, kPlenty), Ending::Finished);
  std::signal(SIGINT, previous);
}

}  // namespace
}  // namespace process
