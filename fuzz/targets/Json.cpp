/*
 * Lints the raw input under the name of a JSON file.
 */
#include "harness/Documents.h"
#include "harness/Target.h"

void fuzz::run(std::string_view input) { lint_document(input, "input.json"); }
