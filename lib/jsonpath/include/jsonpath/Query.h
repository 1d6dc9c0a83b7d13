#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "json/Value.h"
#include "jsonpath/Errors.h"
#include "jsonpath/Location.h"

namespace jsonpath {

struct Program;

/// A compiled JSONPath query (RFC 9535). Copies share it, and any thread may use it.
///
/// These common spellings are accepted too: any name after a dot ($.info.x-logo, $..$ref), a dot
/// before a bracket ($.tags.[0]), and in filters ===, !==, =~ /regex/i, in [...] and nin [...].
class Query {
 public:
  /// The location is valid during the call only.
  using Visitor = std::function<void(json::Value, const Location&)>;

  /// Throws SyntaxError, or LimitError when the text is nested too deeply.
  explicit Query(std::string_view text);

  /// Whether it has only names and indices, and so selects one value at most.
  bool isSingular() const;

  /// Visits the selected values in order. Throws LimitError when the work is out of all proportion
  /// to the document, and regex::LimitError when a match in a filter is.
  void forEach(json::Value root, const Visitor& visit) const;

  /// The values that `forEach` visits.
  std::vector<json::Value> select(json::Value root) const;

 private:
  std::shared_ptr<const Program> program_;
};

}  // namespace jsonpath
