/*
 * Runs three arrays of initialiser functions, first, second and last, when it is called. call_once
 * lets one caller run them while others wait, so start_protobuf() returns only when they have
 * finished.
 */
#include "Startup.h"

#include <mutex>

// The linker makes these bounds for the sections that CMakeLists.txt renames.
using Initialiser = void (*)();
extern "C" const Initialiser __start_protobuf_init_first[], __stop_protobuf_init_first[];
extern "C" const Initialiser __start_protobuf_init_second[], __stop_protobuf_init_second[];
extern "C" const Initialiser __start_protobuf_init_last[], __stop_protobuf_init_last[];

namespace protodata {
namespace {

// An empty array has equal bounds and runs nothing.
void run(const Initialiser* first, const Initialiser* end) {
  for (; first != end; ++first) (*first)();
}

}  // namespace

void start_protobuf() {
  static std::once_flag once;
  std::call_once(once, [] {
    run(__start_protobuf_init_first, __stop_protobuf_init_first);
    run(__start_protobuf_init_second, __stop_protobuf_init_second);
    run(__start_protobuf_init_last, __stop_protobuf_init_last);
  });
}

}  // namespace protodata
