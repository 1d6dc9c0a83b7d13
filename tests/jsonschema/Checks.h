#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "json/Readers.h"
#include "jsonschema/Schema.h"

// Schemas and instances are written in YAML's flow style, which needs fewer quotes.
namespace jsonschema {

using Lines = std::vector<std::string>;

/// Each violation as its keyword, a blank and its message.
inline Lines check(const std::string& schema, const std::string& instance,
                   const Options& options = {}) {
  const json::Tree tree = json::read_yaml(instance);
  Lines lines;
  for (const auto& violation : Schema(json::read_yaml(schema), options).validate(tree.root())) {
    EXPECT_TRUE(violation.message.starts_with(violation.path + ": ")) << violation.message;
    lines.push_back(violation.keyword + ' ' + violation.message);
  }
  return lines;
}

struct Case {
  std::string schema;
  std::string instance;
  Lines expected;
};

inline void expect_violations(std::initializer_list<Case> cases, const Options& options = {}) {
  for (const auto& [schema, instance, expected] : cases) {
    EXPECT_EQ(check(schema, instance, options), expected) << schema << " on " << instance;
  }
}

}  // namespace jsonschema
