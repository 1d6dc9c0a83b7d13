/*
 * Checks the rewriting of a script's default export into a function expression that returns the
 * exported value, and the empty result where there is nothing to rewrite.
 */
#include "script/DefaultExport.h"

#include <gtest/gtest.h>

namespace script {
namespace {

// `exports` and a lone `export` are passed over until both words match.
TEST(DefaultExport, ReplacesTheFirstOccurrenceWithItsWhiteSpace) {
  const std::pair<std::string, std::string> cases[] = {
      {"export default x => x", "var v = x => x"},
      {"a;export\r\n\tdefault\f\v b // c", "a;var v = b // c"},
      {"exports.a; export default f; 'export default g'",
       "exports.a; var v = f; 'export default g'"},
      {"export export default ", "export var v = "},
  };
  for (const auto& [source, body] : cases) {
    // The line break before `return` matters: without it, a source ending in `// c` would comment
    // out the return.
    EXPECT_EQ(wrap_default_export(source, "v"), "(function() { " + body + "\n return v; })()");
  }
}

TEST(DefaultExport, NeedsWhiteSpaceAfterBothWords) {
  // A no-break space does not count as white space. Its literal is split because `\xA0` would
  // otherwise take in the letters `def` as hexadecimal digits.
  for (const char* source :
       {"", "export", "export default", "export default(x => x)", "exportdefault f",
        "export\xC2\xA0"
        "default f"}) {
    EXPECT_EQ(wrap_default_export(source, "v"), std::nullopt) << source;
  }
}

}  // namespace
}  // namespace script
