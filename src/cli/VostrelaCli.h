#pragma once

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace vostrela::cli {

/// The root command: parses the arguments, runs a subcommand and turns failures into error lines.
class VostrelaCli {
 public:
  struct VersionProvider {
    static std::string getVersion();
  };

  VostrelaCli(std::ostream& out, std::ostream& err) : out_(out), err_(err) {}

  /// Takes the arguments after the program's name and returns the exit code.
  int execute(const std::vector<std::string>& arguments) const;

 private:
  std::unique_ptr<CLI::App> buildCommandLine() const;
  void run(const CLI::App& root) const;

  std::ostream& out_;
  std::ostream& err_;
};

}  // namespace vostrela::cli
