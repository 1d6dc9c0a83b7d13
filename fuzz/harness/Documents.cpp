#include "harness/Documents.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "core/Linter.h"
#include "errors/Errors.h"
#include "harness/Checks.h"
#include "text/Utf8.h"

namespace fuzz {
namespace {

namespace fs = std::filesystem;
namespace core = vostrela::core;
namespace spi = vostrela::spi;

// Aliases let a short YAML text stand for millions of values.
constexpr int kMaxLookups = 500;

struct ScratchFolder {
  ScratchFolder() { fs::create_directories(path); }
  ~ScratchFolder() { fs::remove_all(path); }

  const fs::path path = fs::path(FUZZ_PROGRAM_DIR) / "scratch" / std::to_string(::getpid());
};

void look_up(const spi::SourceMap& map, json::Value value, const std::string& path, int& left) {
  if (--left < 0) return;
  if (const auto range = map.resolve(path)) check_range(*range);
  for (const json::Member& member : value.members()) {
    look_up(map, member.value, path + '.' + std::string(member.name), left);
  }
  std::size_t index = 0;
  for (const json::Value element : value.elements()) {
    look_up(map, element, path + '[' + std::to_string(index++) + ']', left);
  }
}

}  // namespace

std::string write_scratch_file(std::string_view name, std::string_view content) {
  static const ScratchFolder folder;
  const fs::path path = folder.path / name;
  // A file that is truncated and written again is flushed to the disk at once.
  fs::remove(path);
  std::ofstream(path, std::ios::binary) << content;
  return path;
}

std::optional<spi::Document> parse_document(std::string_view input, const std::string& path) {
  try {
    return spi::Document::fromString(text::to_valid_utf8(input), std::nullopt, path);
  } catch (const errors::Error&) {
    return std::nullopt;
  }
}

void lint_document(std::string_view input, std::string_view name,
                   const core::LinterConfig& config) {
  const auto document = parse_document(input, write_scratch_file(name, text::to_valid_utf8(input)));
  if (!document) return;

  const spi::Diagnostics findings = core::Linter::Builder(config).build().lint(*document);
  check_findings(findings);
  for (const spi::Diagnostic& finding : findings) {
    if (finding.range) check_range(*finding.range);
  }
  int left = kMaxLookups;
  look_up(document->sourceMap(), *document->root(), "$", left);
}

}  // namespace fuzz
