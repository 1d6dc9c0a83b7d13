#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "jsonpath/Query.h"

namespace vostrela::ruleset {

/// One expression of a rule. One that does not parse selects nothing; one that hits a limit
/// throws, since an unfinished check must not look like a pass.
class JsonPathEvaluator {
 public:
  explicit JsonPathEvaluator(std::string_view expression);

  void evaluate(json::Value root, const jsonpath::Query::Visitor& visit) const {
    if (query_) query_->forEach(root, visit);
  }

  /// The document path, such as $.info.tags[0].
  static std::string toDotNotation(const jsonpath::Location& location);

 private:
  std::optional<jsonpath::Query> query_;
};

}  // namespace vostrela::ruleset
