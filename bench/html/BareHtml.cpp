/*
 * Parses with gumbo, whose memory comes from an arena made anew for each call.
 */
#include <gumbo.h>

#include "harness/Bare.h"
#include "memory/Arena.h"

bool bench::parse_html(const std::string& text) {
  memory::Arena arena;
  GumboOptions options = kGumboDefaultOptions;
  options.allocator = [](void* user, std::size_t size) {
    return static_cast<memory::Arena*>(user)->allocate(size);
  };
  options.deallocator = [](void*, void*) {};
  options.userdata = &arena;
  // With zero, gumbo records no parse errors, which would cost the baseline time.
  options.max_errors = 0;
  return gumbo_parse_with_options(&options, text.data(), text.size())->root != nullptr;
}
