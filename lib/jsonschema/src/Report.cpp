/*
 * Flattens an explanation into a list of violations, each with the path of the value concerned.
 * add() and addCause() call each other down the explanation while the current path and name are
 * kept in fields, which addCause() restores on its way back. Shared explanations and repeated
 * messages are dropped, and finish() hands over the list.
 */
#include "Report.h"

#include <set>
#include <string>
#include <utility>

#include "Children.h"
#include "Reasons.h"
#include "text/StringSet.h"

namespace jsonschema {
namespace {

/// Walks an explanation beside the instance.
class Report {
 public:
  void add(const Explanation& explanation, json::Value value) {
    for (const auto& entry : explanation.entries) {
      if (const auto* failure = std::get_if<Failure>(&entry)) {
        addFailure(*failure);
      } else {
        addCause(std::get<Cause>(entry), value);
      }
    }
  }

  std::vector<Violation> finish() && { return std::move(violations_); }

 private:
  void addFailure(const Failure& failure) {
    std::string message =
        path_ + ": " + (name_ ? "the name " + quote(*name_) + " is invalid: " : "");
    message += failure.reason();
    // The message begins with the path, so a failure reached in two ways is listed once, while the
    // same failure at another path stays.
    if (!messages_.insert(message).isNew) return;
    violations_.push_back(
        {std::string(name_ ? "propertyNames" : failure.keyword), path_, std::move(message)});
  }

  void addCause(const Cause& cause, json::Value value) {
    const auto [kind, position] = cause.step;
    const std::size_t length = path_.size();
    const auto outer_name = name_;
    // The path stays at the object, since a name has no path of its own; the message quotes it
    // instead.
    if (kind == Step::Kind::ToName) name_ = value.members()[position].name;
    if (kind == Step::Kind::ToChild) {
      // Must come before the value is replaced, because the step is named from the container.
      appendStep(value, position);
      value = child_at(value, position);
    }
    if (isFirstVisit(cause)) add(*cause.explanation, value);
    path_.resize(length);
    name_ = outer_name;
  }

  void appendStep(json::Value container, std::size_t position) {
    if (container.isArray()) {
      path_.append("[").append(std::to_string(position)).append("]");
    } else {
      path_.append(".").append(container.members()[position].name);
    }
  }

  // There can be exponentially many ways to a shared explanation.
  bool isFirstVisit(const Cause& cause) {
    // With a single owner there is just one way here, so nothing need be recorded. A shared
    // explanation is noted together with the path, as it may apply to several values.
    return cause.explanation.use_count() == 1 ||
           visited_.emplace(cause.explanation.get(), path_).second;
  }

  // Grows as in "$.list[2]" and is cut back to its former length after each cause.
  std::string path_ = "$";
  std::optional<std::string_view> name_;  // while "propertyNames" is being explained
  std::set<std::pair<const Explanation*, std::string>> visited_;
  text::StringSet messages_;
  std::vector<Violation> violations_;
};

}  // namespace

std::vector<Violation> list_violations(const Explanation& explanation, json::Value instance) {
  Report report;
  report.add(explanation, instance);
  return std::move(report).finish();
}

}  // namespace jsonschema
