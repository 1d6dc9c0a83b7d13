/*
 * Turns the exception being handled into a RuntimeError whose message joins those of its causes.
 */
#include "capability/ToolFailure.h"

#include "errors/Errors.h"

namespace vostrela::capability {
namespace {

std::string describe_with_causes(const std::exception_ptr& thrown) {
  try {
    std::rethrow_exception(thrown);
  } catch (const errors::Error& failure) {
    const std::string message = errors::describe(failure);
    const std::string cause = failure.cause() ? describe_with_causes(failure.cause()) : "";
    // A message that already ends in its cause is not doubled: with the cause "b", "a: b" stays as
    // it is, while "a" becomes "a: b".
    return message.ends_with(cause) ? message : message + ": " + cause;
  } catch (const std::exception& failure) {
    return errors::describe(failure);
  }
}

}  // namespace

void rethrow_as_tool_failure(const std::string& prefix) {
  // Needs a call from within a catch block, as elsewhere there is no current exception to
  // describe.
  const std::exception_ptr thrown = std::current_exception();
  throw errors::RuntimeError(prefix + describe_with_causes(thrown), thrown);
}

}  // namespace vostrela::capability
