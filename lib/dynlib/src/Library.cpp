#include "dynlib/Library.h"

#include <dlfcn.h>

#include <string>

#include "errors/Errors.h"

namespace dynlib {

// DEEPBIND would keep a library's own symbols apart from ours, but the sanitizers refuse it.
Library::Library(const char* file) : file_(file), handle_(::dlopen(file, RTLD_LAZY | RTLD_LOCAL)) {
  if (handle_ == nullptr) {
    throw errors::RuntimeError("Cannot load the library " + std::string(file) + ": " + ::dlerror());
  }
}

void* Library::findSymbol(const char* name) const {
  void* symbol = ::dlsym(handle_, name);
  if (symbol == nullptr) {
    throw errors::RuntimeError("The library " + std::string(file_) + " has no " + name);
  }
  return symbol;
}

}  // namespace dynlib
