#include "Budget.h"

#include <pthread.h>

#include <algorithm>
#include <string>

#include "errors/Errors.h"

namespace jsonschema {
namespace {

constexpr std::size_t kStepsPerValue = 2000;
constexpr std::intptr_t kMaxStack = 4 << 20;

std::size_t count_values(json::Value value) {
  std::size_t count = 1;
  for (const json::Value element : value.elements()) count += count_values(element);
  for (const json::Member& member : value.members()) count += count_values(member.value);
  return count;
}

/// The lowest address of this thread's stack; 0 when the system does not tell.
std::intptr_t stack_end() {
  pthread_attr_t attributes;
  if (pthread_getattr_np(pthread_self(), &attributes) != 0) return 0;
  void* lowest = nullptr;
  std::size_t size = 0;
  pthread_attr_getstack(&attributes, &lowest, &size);
  pthread_attr_destroy(&attributes);
  return reinterpret_cast<std::intptr_t>(lowest);
}

}  // namespace

// The instance is measured only now, as few validations get this far.
void Budget::extendStepsOrGiveUp() {
  limit_ = kBaseSteps + kStepsPerValue * count_values(instance_);
  if (spent_ <= limit_) return;
  throw errors::RuntimeError("JSON Schema validation was given up after " + std::to_string(limit_) +
                             " steps: the schema is too expensive for this document");
}

// Half of the stack is left for what nests between two references.
void Budget::extendStackOrGiveUp(std::string_view reference) {
  stackLimit_ = std::min(kMaxStack, (stackStart_ - stack_end()) / 2);
  if (stackUsed() <= stackLimit_) return;
  throw errors::RuntimeError("JSON Schema references loop or nest too deeply at '" +
                             std::string(reference) + "'");
}

}  // namespace jsonschema
