#include "GuardedParse.h"

#include <string>

#include "SourceForms.h"
#include "errors/Errors.h"
#include "htmltree/Tree.h"

// gumbo's insides. The linker routes its own calls of the "real" ones through the wrappers below.
extern "C" {
const char* utf8iterator_get_char_pointer(const void* input);
bool __real_consume_char_ref(void* parser, void* input, int stop, bool in_attribute, int* codes);
bool __real_gumbo_lex(void* parser, void* token);
void __real_gumbo_vector_init(void* parser, std::size_t capacity, GumboVector* vector);
[[noreturn]] void __real___assert_fail(const char* claim, const char* file, unsigned line,
                                       const char* function);
}

namespace htmltree {
namespace {

using namespace std::chrono_literals;

// Real pages take a quarter of the memory per byte and a tenth of the time. A table of one-digit
// cells takes nearly all of the memory.
constexpr std::size_t kBaseMemory = std::size_t{64} << 20;
constexpr std::size_t kMemoryPerByte = 80;
constexpr auto kBaseTime = 2s;
constexpr auto kTimePerByte = 600ns;
constexpr std::ptrdiff_t kMaxStack = 128 << 10;
// Content that is moved out of a table lies less deep than the elements that are open.
constexpr std::size_t kMaxOpenElements = 2 * kMaxDepth;
constexpr std::size_t kOpenElementsCapacity = 10;

thread_local GuardedParse* running = nullptr;

/// Marks the parse that runs on this thread.
struct Running {
  explicit Running(GuardedParse* parse) { running = parse; }
  ~Running() { running = nullptr; }
};

}  // namespace

/// Where gumbo passes through the guard.
struct Hooks {
  static void* allocate(void*, std::size_t size) {
    running->tick();
    // Only texts come in odd sizes, and most are shorter than their padding would be.
    memory::Arena& arena = running->arena_;
    return size % alignof(void*) == 0 ? arena.allocate(size) : arena.allocateText(size);
  }

  // Dropping the body for a frameset is gumbo's one recursion, and it frees at every level.
  static void release(void*, void*) {
    const auto* frame = static_cast<const char*>(__builtin_frame_address(0));
    if (running->stackBase_ - frame > kMaxStack) fail_too_deep();
  }

  static void noteVector(std::size_t capacity, const GumboVector* vector) {
    if (capacity == kOpenElementsCapacity && running->openElements_ == nullptr) {
      running->openElements_ = vector;
    }
  }

  static bool lex(void* parser, void* token) {
    GuardedParse& parse = *running;
    parse.tick();
    if (parse.openElements_->length > kMaxOpenElements) fail_too_deep();
    // The tokenizer garbles the name after a repeated attribute unless it may record the error,
    // while each error of the tree builder would hold a copy of the open elements.
    parse.options_.max_errors = -1;
    const bool is_sound = __real_gumbo_lex(parser, token);
    parse.options_.max_errors = 0;
    return is_sound;
  }

  // gumbo lets a huge number overflow, which yields malformed UTF-8 or any other character.
  static bool readReference(void* parser, void* input, int stop, bool in_attribute, int* codes) {
    const std::string_view rest(utf8iterator_get_char_pointer(input), running->textEnd_);
    const bool is_sound = __real_consume_char_ref(parser, input, stop, in_attribute, codes);
    if (starts_with_reference_to_replacement(rest)) codes[0] = 0xFFFD;
    return is_sound;
  }
};

void fail_too_deep() {
  throw errors::IoError("elements are nested deeper than " + std::to_string(kMaxDepth) + " levels");
}

GuardedParse::GuardedParse(std::string_view text)
    : arena_(kBaseMemory + kMemoryPerByte * text.size()),
      deadline_(kBaseTime + kTimePerByte * text.size()),
      textEnd_(text.data() + text.size()),
      stackBase_(static_cast<const char*>(__builtin_frame_address(0))) {
  options_.allocator = Hooks::allocate;
  options_.deallocator = Hooks::release;
  const Running marked(this);
  try {
    output_ = gumbo_parse_with_options(&options_, text.data(), text.size());
  } catch (const memory::BudgetError&) {
    throw errors::IoError("the markup takes too much memory for its size");
  }
}

void GuardedParse::tick() {
  if (deadline_.hasPassed()) {
    throw errors::IoError("the markup takes too much time for its size");
  }
}

}  // namespace htmltree

extern "C" {

bool __wrap_consume_char_ref(void* parser, void* input, int stop, bool in_attribute, int* codes) {
  return htmltree::Hooks::readReference(parser, input, stop, in_attribute, codes);
}

bool __wrap_gumbo_lex(void* parser, void* token) { return htmltree::Hooks::lex(parser, token); }

void __wrap_gumbo_vector_init(void* parser, std::size_t capacity, GumboVector* vector) {
  htmltree::Hooks::noteVector(capacity, vector);
  __real_gumbo_vector_init(parser, capacity, vector);
}

void __wrap___assert_fail(const char* claim, const char* file, unsigned line,
                          const char* function) {
  if (htmltree::running == nullptr) __real___assert_fail(claim, file, line, function);
  throw errors::IoError("the parser cannot repair the markup");
}
}
