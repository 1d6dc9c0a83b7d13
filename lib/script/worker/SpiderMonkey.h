#pragma once

#include <js/Array.h>
#include <js/CallAndConstruct.h>
#include <js/CharacterEncoding.h>
#include <js/CompilationAndEvaluation.h>
#include <js/Context.h>
#include <js/ContextOptions.h>
#include <js/Conversions.h>
#include <js/Exception.h>
#include <js/GlobalObject.h>
#include <js/Initialization.h>
#include <js/Interrupt.h>
#include <js/JSON.h>
#include <js/MemoryCallbacks.h>
#include <js/Promise.h>
#include <js/PropertyAndElement.h>
#include <js/SourceText.h>
#include <js/Stack.h>
#include <js/experimental/JSStencil.h>
#include <jsapi.h>
#include <jsfriendapi.h>

#include <string>
#include <string_view>

// SpiderMonkey's interface, and the few conveniences that all of the worker needs.
namespace script {

/// Running a script failed. Without a message of its own, the context has the exception.
struct Failure {
  std::string message{};
};

/// Turns SpiderMonkey's false or null into Failure.
template <class Result>
Result check(Result result) {
  if (!result) throw Failure{};
  return result;
}

/// A global with the standard classes only, in a compartment of its own. Sharing the zone of
/// `neighbour`, when there is one, is cheaper than a new zone and shows nothing to scripts.
JSObject* new_global(JSContext* context, JSObject* neighbour = nullptr);

JSString* new_string(JSContext* context, std::string_view utf8);

/// An unpaired surrogate becomes U+FFFD.
std::string to_utf8(JSContext* context, JSString* string);

}  // namespace script
