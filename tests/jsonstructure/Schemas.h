#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "json/Readers.h"
#include "jsonstructure/InstanceValidator.h"
#include "jsonstructure/SchemaValidator.h"
#include "text/Unicode.h"

namespace jsonstructure {

/// A schema document of members in YAML's flow style. Both extensions are enabled.
inline json::Tree schema_of(const std::string& members) {
  return json::read_yaml(
      "{$schema: 'https://json-structure.org/meta/validation/v0/#', $id: 'urn:test', name: Test, " +
      members + "}");
}

/// The codes without their common first word, each with its path, in the order of the alphabet.
inline std::string summary_of(const Findings& findings) {
  std::vector<std::string> entries;
  for (const Finding& finding : findings) {
    const std::string code = finding.code.substr(finding.code.find('_') + 1);
    entries.push_back(finding.path.empty() ? code : code + ' ' + finding.path);
  }
  std::ranges::sort(entries);
  return text::join(entries, ", ");
}

inline std::string faults_of(const json::Tree& schema, const Options& options = {}) {
  return summary_of(validate_schema(schema.root(), options));
}

inline Findings validate(const InstanceValidator& validator, const std::string& yaml) {
  const json::Tree instance = json::read_yaml(yaml);
  return validator.validate(instance.root());
}

}  // namespace jsonstructure
