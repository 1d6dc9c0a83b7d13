/*
 * Gives each chain of resources that validation passes through a number, so that the evaluator and
 * the explainer can put one integer in their memo keys. Each frame points to the one outside it,
 * and id 0 is the empty chain. Frames stay after a visit ends, so taking the same path again
 * yields the same id.
 */
#include "DynamicScope.h"

#include <algorithm>

#include "errors/Errors.h"

namespace jsonschema {
namespace {

constexpr std::size_t kMaxScopes = 100'000;

}  // namespace

const Node& DynamicScope::targetOf(const Link& link) const {
  const Node* outermost = find(*link.anchor);
  return outermost != nullptr ? *outermost : *link.target;
}

void DynamicScope::enter(const DynamicAnchors& anchors) {
  if (current_ != 0 && frames_[current_ - 1].anchors == &anchors) return;
  const auto [entry, is_new] = known_.try_emplace({current_, &anchors}, current_);
  // The outermost anchor of a name wins, so a resource that brings no new name changes nothing.
  const auto is_unknown = [&](const auto& anchor) { return find(anchor.first) == nullptr; };
  if (is_new && std::ranges::any_of(anchors, is_unknown)) {
    frames_.push_back({current_, &anchors});
    entry->second = frames_.size();
  }
  if (known_.size() > kMaxScopes) {
    throw errors::RuntimeError("JSON Schema validation was given up: too many dynamic scopes");
  }
  current_ = entry->second;
}

const Node* DynamicScope::find(const std::string& anchor) const {
  const Node* outermost = nullptr;
  // The walk goes from the innermost frame outwards and does not stop at a hit, since a later hit
  // lies further out and must replace it.
  for (Id id = current_; id != 0; id = frames_[id - 1].outer) {
    const DynamicAnchors& anchors = *frames_[id - 1].anchors;
    if (const auto found = anchors.find(anchor); found != anchors.end()) outermost = found->second;
  }
  return outermost;
}

}  // namespace jsonschema
