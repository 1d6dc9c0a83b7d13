// cmark on the same arena as in the validator: on malloc it would be an easy baseline to beat.

#include <cmark.h>

#include "harness/Bare.h"
#include "memory/Arena.h"

bool bench::parse_markdown(const std::string& text) {
  static memory::Arena* current = nullptr;
  memory::Arena arena;
  current = &arena;
  cmark_mem hooks{
      [](std::size_t count, std::size_t size) { return current->allocateZeroed(count, size); },
      [](void* piece, std::size_t size) { return current->reallocate(piece, size); },
      [](void*) {},
  };
  cmark_parser* parser = cmark_parser_new_with_mem(CMARK_OPT_DEFAULT, &hooks);
  cmark_parser_feed(parser, text.data(), text.size());
  return cmark_parser_finish(parser) != nullptr;
}
