// The input is what the scanner prints.

#include "checkov/CheckovOutputParser.h"
#include "checkov/DiagnosticMapper.h"
#include "harness/Checks.h"
#include "harness/Target.h"
#include "text/Utf8.h"

void fuzz::run(std::string_view input) {
  using namespace vostrela::checkov;
  check_findings(DiagnosticMapper::map(CheckovOutputParser::parse(text::to_valid_utf8(input))));
}
