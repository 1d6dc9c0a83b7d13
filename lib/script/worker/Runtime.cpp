#include "Runtime.h"

#include <malloc.h>

#include <utility>

#include "Guards.h"

namespace script {
namespace {

constexpr std::size_t kMaxCompiledScripts = 256;
constexpr int kRunsPerCollection = 100;

/// A call ends when its function returns, so what promises would do later is dropped.
class DroppingJobQueue : public JS::JobQueue {
  JSObject* getIncumbentGlobal(JSContext* context) override {
    return JS::CurrentGlobalOrNull(context);
  }
  bool enqueuePromiseJob(JSContext*, JS::HandleObject, JS::HandleObject, JS::HandleObject,
                         JS::HandleObject) override {
    return true;
  }
  void runJobs(JSContext*) override {}
  bool empty() const override { return true; }
  js::UniquePtr<SavedJobQueue> saveJobQueue(JSContext*) override {
    return js::MakeUnique<SavedJobQueue>();
  }
};

JSContext* start_spidermonkey() {
  // Memory is counted as address space, of which each thread's own arena would take 64 MB.
  ::mallopt(M_ARENA_MAX, 1);
  check(JS_Init());
  JSContext* context = check(JS_NewContext(UINT32_MAX));
  JS::ContextOptionsRef(context).setWasm(false).setAsmJS(false).setDisableIon();
  guard_memory_and_stack(context);
  Ticker::install(context);
  static DroppingJobQueue jobs;
  JS::SetJobQueue(context, &jobs);
  check(JS::InitSelfHostedCode(context));
  return context;
}

}  // namespace

Runtime::Runtime()
    : context_(start_spidermonkey()),
      host_(context_, new_global(context_)),
      nextSandbox_(context_) {
  check(JS_GetGlobalJitCompilerOption(context_, JSJITCOMPILER_BASELINE_INTERPRETER_WARMUP_TRIGGER,
                                      &interpreterWarmUp_));
  countBlocksExactly(true);
}

// Moving up from the first interpreter inside a loop counts that loop's block twice.
void Runtime::countBlocksExactly(bool exactly) {
  if (exactly == std::exchange(countsExactly_, exactly)) return;
  JS_SetGlobalJitCompilerOption(context_, JSJITCOMPILER_BASELINE_INTERPRETER_WARMUP_TRIGGER,
                                exactly ? 0 : interpreterWarmUp_);
}

JSObject* Runtime::takeSandbox() {
  JSObject* sandbox = nextSandbox_ ? nextSandbox_.get() : new_global(context_, host_);
  nextSandbox_ = nullptr;
  return sandbox;
}

JSScript* Runtime::instantiate(std::string_view name, std::string_view source) {
  auto found = compiled_.find(std::tuple(name, source));
  if (found == compiled_.end()) {
    const std::string file(name);
    JS::CompileOptions options(context_);
    // Otherwise each call would parse the functions that it uses again.
    options.setFileAndLine(file.c_str(), 1).setForceFullParse();
    JS::SourceText<mozilla::Utf8Unit> text;
    check(text.init(context_, source.data(), source.size(), JS::SourceOwnership::Borrowed));
    const RefPtr<JS::Stencil> stencil = JS::CompileGlobalScriptToStencil(context_, options, text);
    check(stencil.get());
    if (compiled_.size() == kMaxCompiledScripts) compiled_.clear();
    found = compiled_.emplace(std::tuple(file, std::string(source)), stencil).first;
  }
  return check(JS::InstantiateGlobalStencil(context_, JS::InstantiateOptions(), found->second));
}

void Runtime::tidy() {
  // What a run leaves behind must not count against the next. A greedy one sets the collector off.
  JS_MaybeGC(context_);
  const bool greedy = JS_GetGCParameter(context_, JSGC_MAJOR_GC_NUMBER) != collections_;
  if (greedy || ++uncollectedRuns_ == kRunsPerCollection) {
    JS::PrepareForFullGC(context_);
    JS::NonIncrementalGC(context_, greedy ? JS::GCOptions::Shrink : JS::GCOptions::Normal,
                         JS::GCReason::API);
    if (greedy) ::malloc_trim(0);
    uncollectedRuns_ = 0;
    collections_ = JS_GetGCParameter(context_, JSGC_MAJOR_GC_NUMBER);
  }
  nextSandbox_ = new_global(context_, host_);
}

}  // namespace script
