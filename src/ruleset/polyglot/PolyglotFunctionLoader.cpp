/*
 * Turns function names into rule functions by finding a script file for each name, reading it and
 * pairing its text with a language and an engine. The engine is made when the first usable script
 * turns up, and the functions of one loader share it. A failure to find or read a script yields
 * null, so that the loop can go on to the next name.
 */
#include "ruleset/polyglot/PolyglotFunctionLoader.h"

#include <algorithm>
#include <utility>

#include "errors/Errors.h"
#include "io/Files.h"
#include "logging/Logger.h"
#include "ruleset/polyglot/PolyglotRuleFunction.h"
#include "text/Unicode.h"

namespace vostrela::ruleset::polyglot {
namespace {

namespace fs = std::filesystem;

constexpr logging::Logger kLogger("io.vostrela.ruleset.polyglot.PolyglotFunctionLoader");

// `ending` is a C string because it is appended to a std::string with `+`.
struct FileKind {
  const char* ending;
  std::string_view language;
};

// In order of preference.
constexpr FileKind kFileKinds[] = {{".js", "js"}, {".py", "python"}, {".groovy", "groovy"}};

}  // namespace

RuleFunctions PolyglotFunctionLoader::loadFunctions(
    const fs::path& functions_dir, const std::vector<std::string>& function_names) {
  RuleFunctions functions;
  for (const std::string& name : function_names) {
    auto function = loadFunction(functions_dir, name);
    if (!function) continue;
    // A repeated name is loaded again and takes the earlier one's slot: a, b, a gives a, b, with a
    // from the second load. If the second load fails, the first function stays.
    const auto earlier = std::ranges::find(functions, name, &RuleFunction::name);
    if (earlier == functions.end()) {
      functions.push_back(std::move(function));
    } else {
      *earlier = std::move(function);
    }
  }
  return functions;
}

// With both check.js and check.py in the directory, "check" resolves to check.js, as the table is
// tried from the top.
std::optional<fs::path> PolyglotFunctionLoader::resolveScriptFile(const fs::path& functions_dir,
                                                                  const std::string& name) {
  for (const FileKind& kind : kFileKinds) {
    fs::path file = functions_dir / (name + kind.ending);
    if (io::is_regular_file(file)) return file;
  }
  return std::nullopt;
}

// The case of the ending matters, so "check.JS" gives an empty language. A file from
// `resolveScriptFile` has a language, since both go through the same table.
std::string_view PolyglotFunctionLoader::detectLanguage(const fs::path& file) {
  for (const FileKind& kind : kFileKinds) {
    if (file.native().ends_with(kind.ending)) return kind.language;
  }
  return {};
}

std::shared_ptr<const RuleFunction> PolyglotFunctionLoader::loadFunction(
    const fs::path& functions_dir, const std::string& name) try {
  const std::optional<fs::path> file = resolveScriptFile(functions_dir, name);
  if (!file) {
    kLogger.warn("No script file found for function '" + name + "' in " + functions_dir.string());
    return nullptr;
  }
  std::string source = io::read_utf8_file(*file);
  if (text::is_blank(source)) {
    kLogger.warn("Empty script file for function '" + name + "': " + file->string());
    return nullptr;
  }
  if (!engine_) engine_ = std::make_shared<script::Engine>();
  return std::make_shared<PolyglotRuleFunction>(name, std::move(source),
                                                std::string(detectLanguage(*file)), engine_);
} catch (const errors::IoError& failure) {
  kLogger.warn("Failed to read script file for function '" + name + "': " + failure.what());
  return nullptr;
}

}  // namespace vostrela::ruleset::polyglot
