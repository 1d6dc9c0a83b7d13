#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>

#include "io/Files.h"
#include "support/TempDir.h"

namespace support {

struct Outcome {
  int code;
  std::string out{};
  std::string err{};

  bool operator==(const Outcome&) const = default;
  friend std::ostream& operator<<(std::ostream& stream, const Outcome& outcome) {
    return stream << outcome.code << "\nout: " << outcome.out << "\nerr: " << outcome.err;
  }
};

inline const Outcome kClean{0, "No issues found.\n"};

inline Outcome failure(const std::string& message) { return {2, "", "Error: " + message + "\n"}; }

/// Runs the built program in a scratch folder.
class ProgramTest : public testing::Test {
 protected:
  void copyFixtures(const std::string& folder) const {
    std::filesystem::copy(VOSTRELA_SOURCE_DIR "/tests/fixtures/" + folder, dir.path(),
                          std::filesystem::copy_options::recursive);
  }

  /// The arguments go through the shell. The program finds other programs only in the scratch
  /// folder, so that a scanner installed on this machine changes no result.
  Outcome run(const std::string& arguments, const std::string& program = VOSTRELA_BINARY) const {
    const std::string command = "cd '" + dir.path() + "' && PATH=\"$PWD\" \"$(command -v '" +
                                program + "')\" >.out 2>.err " + arguments;
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, io::read_file(dir.path() + "/.out"),
            io::read_file(dir.path() + "/.err")};
  }

  void expectOutcomes(std::initializer_list<std::pair<std::string, Outcome>> cases) const {
    for (const auto& [arguments, expected] : cases) {
      EXPECT_EQ(run(arguments), expected) << arguments;
    }
  }

  TempDir dir;
};

}  // namespace support
