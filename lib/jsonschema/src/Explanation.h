#pragma once

#include <cstddef>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "Assertions.h"
#include "Evaluated.h"
#include "Types.h"

namespace jsonschema {

struct Explanation;

/// A failed assertion. Most belong to alternatives that are never reported, so its text waits.
struct Failure {
  std::string_view keyword;
  std::function<std::string()> reason;
};

/// The way from a value to the one that a subschema judged.
struct Step {
  enum class Kind { Stay, ToChild, ToName };

  Kind kind = Kind::Stay;
  std::size_t position = 0;
};

/// A subschema that failed.
struct Cause {
  Step step;
  std::shared_ptr<const Explanation> explanation;
};

/// The types and the listed values of which a value had to be one, and was not.
struct Expectation {
  Types types = 0;
  std::vector<const Allowed*> values{};

  bool isEmpty() const { return types == 0 && values.empty(); }
  void merge(const Expectation& other);
};

/// A member that is none of its listed values, as happens to the one that tells alternatives apart.
struct WrongTag {
  std::size_t position;
  Expectation expected;

  bool isConstant() const;
};

/// Why one value fails one schema. It holds no path, so that equal cases can share it.
struct Explanation {
  void fail(std::string_view keyword, std::function<std::string()> reason);
  void failExpectation(std::string_view keyword, const Expectation& wanted, json::Value value);
  void addCause(Step step, std::shared_ptr<const Explanation> cause);

  std::vector<std::variant<Failure, Cause>> entries;
  /// With those of subschemas that failed, or their members would be reported as unevaluated too.
  Evaluated evaluated;

  Expectation expected;
  bool hasWrongType = false;
  std::optional<WrongTag> wrongTag;
  bool mentionsAlternatives = false;
  /// How many levels below the value the first failure lies.
  std::size_t depth = std::numeric_limits<std::size_t>::max();
  /// The number of failures, with a wrong type counting for more.
  double weight = 0;
  /// The longest chain of causes.
  std::size_t height = 0;
};

}  // namespace jsonschema
