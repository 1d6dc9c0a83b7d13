/*
 * Answers with a code and its catalogue entry, or with the entry for the code's family when it has
 * none of its own.
 */
#include "capability/ExplainDiagnosticHandler.h"

#include <algorithm>

#include "json/Builder.h"
#include "text/Unicode.h"

namespace vostrela::capability {
namespace {

bool starts_with_any(std::string_view code, std::initializer_list<std::string_view> prefixes) {
  return std::ranges::any_of(prefixes, [&](auto prefix) { return code.starts_with(prefix); });
}

// The catalogue's entry for codes that it does not list one by one.
std::string_view family_of(std::string_view code) {
  // The names returned here must be headings in the catalogue, or entry.value() in execute throws
  // std::bad_optional_access. Prefixes match only in this letter case.
  if (starts_with_any(code, {"CKV_", "CKV2_", "CKV3_"})) return "Checkov identifiers";
  if (starts_with_any(code, {"SCHEMA_", "INSTANCE_"})) return "JSON Structure codes";
  return "Other codes";
}

}  // namespace

json::Tree ExplainDiagnosticHandler::execute(json::Value input) const {
  const std::string_view code = text::trim(input["code"].asString());
  auto entry = catalogue_.find(code);
  if (!entry) entry = catalogue_.find(family_of(code));

  json::Builder builder;
  return builder.finish(builder.string(std::string(code).append(": ").append(entry.value())));
}

}  // namespace vostrela::capability
