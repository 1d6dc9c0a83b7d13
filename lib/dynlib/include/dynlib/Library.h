#pragma once

namespace dynlib {

/// A shared library that is opened when it is first needed, so that other runs start without it.
///
/// Derive a struct that lists the functions with DYNLIB_SYMBOL and get it from `dynlib::open`.
class Library {
 protected:
  /// Throws RuntimeError. The library stays open until the process ends.
  explicit Library(const char* file);

  /// Throws RuntimeError.
  void* findSymbol(const char* name) const;

 private:
  const char* file_;
  void* handle_;
};

/// The one instance of a library's struct. After a failure the next call tries again.
template <class Symbols>
const Symbols& open() {
  static const Symbols symbols;
  return symbols;
}

}  // namespace dynlib

/// A member that points to the library's `name`, with the type that its header declares.
#define DYNLIB_SYMBOL(name) \
  decltype(&::name) const name = reinterpret_cast<decltype(&::name)>(findSymbol(#name))
