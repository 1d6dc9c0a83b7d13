// cmark lets reference links copy no more bytes than the text has (or 100 KB), and silently reads
// the rest as plain text. A long table of badges gets there, and its links would go unchecked. The
// linker routes cmark's lookups through here, where the limit is far higher and an error.

#include "json/Errors.h"

namespace {

constexpr unsigned kMaxCopiedBytes = 256 << 20;

/// How cmark 0.30.2 lays out its table of definitions, which is not part of its interface.
struct ReferenceTable {
  const void* storage[3];
  unsigned count;
  unsigned copiedBytes;
  unsigned limit;  // none when 0
};

}  // namespace

extern "C" {

void* __real_cmark_reference_lookup(void* table, void* label);

void* __wrap_cmark_reference_lookup(void* table, void* label) {
  auto& references = *static_cast<ReferenceTable*>(table);
  if (references.copiedBytes > kMaxCopiedBytes) {
    throw json::LimitError("the reference links need too much memory");
  }
  references.limit = 0;
  return __real_cmark_reference_lookup(table, label);
}
}
