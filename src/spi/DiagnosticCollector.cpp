/*
 * Stores findings unchecked up to a threshold, and from then on drops those whose severity, path
 * and message were seen recently.
 */
#include "spi/DiagnosticCollector.h"

namespace vostrela::spi {
namespace {

constexpr std::size_t kVeryMany = 50'000;

}  // namespace

void DiagnosticCollector::add(Diagnostic diagnostic) {
  if (diagnostics_.size() >= kVeryMany && isRecent(diagnostic)) return;
  diagnostics_.push_back(std::move(diagnostic));
}

bool DiagnosticCollector::isRecent(const Diagnostic& diagnostic) {
  // Findings that all differ must not be held twice.
  if (recent_.size() == kVeryMany) recent_.clear();
  // The zero byte keeps path and message apart: "a" with "bc" must not equal "ab" with "c". Code
  // and range are not part of the key.
  key_.assign(1, static_cast<char>(diagnostic.severity));
  if (diagnostic.path) key_ += *diagnostic.path;
  key_ += '\0';
  if (diagnostic.message) key_ += *diagnostic.message;
  return !recent_.insert(key_).isNew;
}

}  // namespace vostrela::spi
