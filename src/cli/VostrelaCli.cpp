#include "cli/VostrelaCli.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <ostream>

#include "cli/ExitException.h"
#include "cli/LintCommand.h"
#include "cli/ServeCommand.h"
#include "spi/Resources.h"
#include "text/Unicode.h"
#include "text/Utf8.h"

namespace vostrela::cli {
namespace {

CLI::App& with_standard_options(CLI::App& command, const std::string& version = "") {
  command.set_help_flag("-h,--help", "Show this help message and exit.");
  command.set_version_flag("-V,--version", version, "Print version information and exit.");
  return command;
}

void add_value(CLI::App& command, const char* names, const char* label, auto& field,
               const char* help) {
  command
      .add_option_function<std::string>(
          names, [&field](const std::string& value) { field = value; }, help)
      ->option_text(label);
}

void add_config_option(CLI::App& command, std::optional<std::string>& config) {
  add_value(command, "-c,--config", "<config>", config, "Path to .vostrela.yml config file");
}

void add_lint_command(CLI::App& root, std::ostream& out, std::ostream& err) {
  CLI::App& command = with_standard_options(
      *root.add_subcommand("lint", "Lint one or more YAML/JSON/XML/Markdown/HTML files"));
  const auto lint = std::make_shared<LintCommand>();
  command.callback([lint, &out, &err] { lint->run(out, err); });

  // CLI11's own "one or more" reads a file named "[a]" as the list "a" and honours "--" only
  // before the first file. A count that is never reached has neither fault.
  constexpr int kUnlimited = CLI::detail::expected_max_vector_size;
  command
      .add_option(
          "FILE",
          [lint](const CLI::results_t& files) {
            lint->files = files;
            return true;
          },
          "Files to lint")
      ->required()
      ->expected(kUnlimited, kUnlimited)
      ->allow_extra_args(false)
      ->take_all()
      ->option_text("...");

  add_value(command, "-f,--format", "<format>", lint->format,
            "Output format: text, json, sarif, agent (default: text)");
  command.add_option("-v,--validators", "Comma-separated list of validators to enable")
      ->option_text("<validators>")
      ->take_all()
      ->each([lint](const std::string& list) {
        for (const auto name : text::split(list, ',')) lint->validators.emplace_back(name);
      });
  add_value(command, "-r,--ruleset", "<ruleset>", lint->ruleset, "Path to custom ruleset file");
  add_value(command, "-s,--schema", "<schema>", lint->schema, "Path to custom schema file");
  add_value(command, "--default-schema-validator", "<defaultSchemaValidator>",
            lint->defaultSchemaValidator,
            "Default schema-model validator when the document does not declare a $schema "
            "(json-schema or json-structure, default: json-schema)");
  add_config_option(command, lint->config);
}

void add_serve_command(CLI::App& root, std::ostream& err) {
  CLI::App& command = with_standard_options(
      *root.add_subcommand("serve", "Start an MCP server exposing Vostrela linting tools"));
  const auto serve = std::make_shared<ServeCommand>();
  command.callback([serve, &err] { serve->run(err); });
  add_config_option(command, serve->config);
}

// CLI11 wants the arguments reversed. It also reads "-f=json" as the value "=json", and lets
// "--format=" swallow the file after it, so those two forms are split here.
std::vector<std::string> for_parser(const std::vector<std::string>& arguments) {
  std::vector<std::string> result;
  bool options_ended = false;
  for (const std::string& argument : arguments) {
    options_ended = options_ended || argument == "--";
    const std::size_t equals = argument.find('=');
    if (!options_ended && argument.starts_with('-') &&
        (equals == 2 || equals == argument.size() - 1)) {
      result.push_back(argument.substr(0, equals));
      result.push_back(argument.substr(equals + 1));
    } else {
      result.push_back(argument);
    }
  }
  std::ranges::reverse(result);
  return result;
}

// CLI11 takes whatever follows an option as its value. With an unset variable in
// "-v $VALIDATORS -r rules.yml", nothing would be checked and the run would pass.
void refuse_options_as_values(CLI::App& command) {
  for (CLI::Option* option : command.get_options()) {
    if (option->get_positional()) continue;
    option->check([&command](const std::string& value) {
      const std::string name = value.substr(0, value.find('='));
      const bool is_option = name.starts_with('-') && command.get_option_no_throw(name) != nullptr;
      return is_option ? "expected a value but found " + value : "";
    });
  }
}

}  // namespace

std::string VostrelaCli::VersionProvider::getVersion() {
  if (!spi::find_resource("version.properties")) return "vostrela (version unknown)";
  return "vostrela " + std::string(spi::product_version().value_or("unknown"));
}

int VostrelaCli::execute(const std::vector<std::string>& arguments) const {
  const auto root = buildCommandLine();
  try {
    root->parse(for_parser(arguments));
    if (root->get_subcommands().empty()) run(*root);
    return kExitClean;
  } catch (const CLI::CallForVersion& version) {
    // The subcommands have no version text, and CLI11 would print an empty line for them.
    if (*version.what() != '\0') out_ << version.what() << '\n';
    return kExitClean;
  } catch (const CLI::ParseError& help_or_misuse) {
    return root->exit(help_or_misuse, out_, err_) == 0 ? kExitClean : kExitErrors;
  } catch (const ExitException& exit) {
    return exit.code();
  } catch (const std::exception& failure) {
    write_error(err_, errors::describe(failure));
    return kExitErrors;
  }
}

std::unique_ptr<CLI::App> VostrelaCli::buildCommandLine() const {
  auto root = std::make_unique<CLI::App>("Polyglot spec linting engine", "vostrela");
  with_standard_options(*root, VersionProvider::getVersion());
  // The message quotes arguments, among them file names that a glob brought in: they must not be
  // able to break the line or steer a terminal. The help is the program's own.
  root->failure_message([](const CLI::App* command, const CLI::Error& misuse) {
    std::string message;
    text::append_printable(message, misuse.what());
    return message + '\n' + command->help();
  });
  add_lint_command(*root, out_, err_);
  add_serve_command(*root, err_);
  root->require_subcommand(0, 1);
  for (CLI::App* command : root->get_subcommands({})) refuse_options_as_values(*command);
  return root;
}

void VostrelaCli::run(const CLI::App& root) const { out_ << root.help(); }

}  // namespace vostrela::cli
