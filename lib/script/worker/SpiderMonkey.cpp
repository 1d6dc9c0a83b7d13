/*
 * Creates globals and converts strings between UTF-8 and the engine's own form, with check turning
 * a null from the engine into a thrown Failure.
 */
#include "SpiderMonkey.h"

namespace script {

JSObject* new_global(JSContext* context, JSObject* neighbour) {
  // The engine keeps a pointer to the class for as long as the global lives, so it must be static.
  static constexpr JSClass kGlobal{
      "global", JSCLASS_GLOBAL_FLAGS, &JS::DefaultGlobalClassOps, nullptr, nullptr, nullptr};
  JS::RealmOptions options;
  if (neighbour != nullptr) options.creationOptions().setNewCompartmentInExistingZone(neighbour);
  return check(JS_NewGlobalObject(context, &kGlobal, nullptr, JS::FireOnNewGlobalHook, options));
}

JSString* new_string(JSContext* context, std::string_view utf8) {
  return check(JS_NewStringCopyUTF8N(context, JS::UTF8Chars(utf8.data(), utf8.size())));
}

std::string to_utf8(JSContext* context, JSString* string) {
  JSLinearString* linear = check(JS_EnsureLinearString(context, string));
  std::string utf8(JS::GetDeflatedUTF8StringLength(linear), '\0');
  JS::DeflateStringToUTF8Buffer(linear, mozilla::Span(utf8.data(), utf8.size()));
  return utf8;
}

}  // namespace script
