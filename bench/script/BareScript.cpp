/*
 * Evaluates one script text many times in SpiderMonkey itself, without the product around it. Both
 * entry points pass their text and a run count to the same loop, which starts the engine, gives
 * each run a new global and stops at the first failure. The engine is shut down before the call
 * returns and cannot be started again in the same process, so a process gets one such call.
 */
#include <js/CompilationAndEvaluation.h>
#include <js/Initialization.h>
#include <js/SourceText.h>
#include <jsapi.h>

#include "harness/Bare.h"

namespace bench {
namespace {

bool evaluate_in_fresh_global(JSContext* context, const std::string& text) {
  static constexpr JSClass kGlobal{
      "global", JSCLASS_GLOBAL_FLAGS, &JS::DefaultGlobalClassOps, nullptr, nullptr, nullptr};
  const JS::RootedObject global(
      context,
      JS_NewGlobalObject(context, &kGlobal, nullptr, JS::FireOnNewGlobalHook, JS::RealmOptions()));
  if (!global) return false;
  const JSAutoRealm realm(context, global);
  JS::SourceText<mozilla::Utf8Unit> source;
  JS::RootedValue result(context);
  return source.init(context, text.data(), text.size(), JS::SourceOwnership::Borrowed) &&
         JS::Evaluate(context, JS::CompileOptions(context), source, &result);
}

bool evaluate_in_fresh_globals(const std::string& text, int runs) {
  JSContext* context = JS_Init() ? JS_NewContext(UINT32_MAX) : nullptr;
  if (context == nullptr) return false;
  bool sound = JS::InitSelfHostedCode(context);
  for (int run = 1; sound && run <= runs; ++run) {
    sound = evaluate_in_fresh_global(context, text);
    // Each finished run leaves a dead global; collecting on runs 100, 200 and so on keeps them
    // from piling up.
    if (run % 100 == 0) JS_GC(context);
  }
  JS_DestroyContext(context);
  JS_ShutDown();
  return sound;
}

}  // namespace

bool parse_script(const std::string& text) { return evaluate_in_fresh_globals(text, kScriptRuns); }

bool parse_large_script(const std::string& text) {
  return evaluate_in_fresh_globals(text, kLargeScriptRuns);
}

}  // namespace bench
