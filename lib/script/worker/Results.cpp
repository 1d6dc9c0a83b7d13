/*
 * Writes a script's result as JSON, either whole or cut down to named members. write_json leaves
 * the work to SpiderMonkey and then makes the text fit for UTF-8. write_records walks the array
 * itself, appending to one buffer, and comes back to write_json for single values. Passing a limit
 * throws Failure, so no partial text is returned.
 */
#include "Results.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "script/Limits.h"

namespace script {
namespace {

constexpr std::size_t kMaxResultBytes = kMaxResultMegabytes << 20;

void check_size(std::size_t size) {
  if (size <= kMaxResultBytes) return;
  throw Failure{"The result is larger than " + std::to_string(kMaxResultMegabytes) + " MB"};
}

/// JSON.stringify escapes exactly the unpaired surrogates, which UTF-8 cannot hold.
void replace_surrogate_escapes(std::string& text) {
  for (std::size_t at = text.find('\\'); at != std::string::npos; at = text.find('\\', at + 2)) {
    if (text.compare(at, 3, "\\ud") == 0) text.replace(at + 2, 4, "fffd");
  }
}

/// Writes the elements of a result with only the wanted members, never looking at anything else.
class RecordWriter {
 public:
  RecordWriter(JSContext* context, std::span<const std::string_view> members)
      : context_(context), members_(members.begin(), members.end()) {}

  std::string write(JS::HandleValue result) && {
    // A result that is no array gives an empty list, not an error.
    if (!isArray(result)) return "[]";
    writeArray(result, &RecordWriter::writeRecord);
    return std::move(text_);
  }

 private:
  bool isArray(JS::HandleValue value) const {
    if (!value.isObject()) return false;
    const JS::RootedObject object(context_, &value.toObject());
    bool is_array = false;
    check(JS::IsArray(context_, object, &is_array));
    return is_array;
  }

  bool has(JS::HandleObject object, const std::string& member) const {
    bool found = false;
    check(JS_HasProperty(context_, object, member.c_str(), &found));
    return found;
  }

  /// Every value is written with a comma after it.
  void add(std::string_view value) {
    check_size(text_.size() + value.size());
    text_.append(value).push_back(',');
  }

  void close(std::string_view bracket) {
    // With one element `[1,` becomes `[1],`, while an empty array has no comma to drop and becomes
    // `[],`.
    if (text_.back() == ',') text_.pop_back();
    add(bracket);
  }

  void writeArray(JS::HandleValue value, void (RecordWriter::*write_element)(JS::HandleValue)) {
    const JS::RootedObject array(context_, &value.toObject());
    std::uint32_t length = 0;
    check(JS::GetArrayLength(context_, array, &length));
    // The total covers nested arrays too. It is checked before any element is read, so a sparse
    // array with too great a length is refused without a loop over it.
    elements_ += length;
    if (elements_ > kMaxResultElements) {
      throw Failure{"The result has more than " + std::to_string(kMaxResultElements) + " elements"};
    }
    text_ += '[';
    JS::RootedValue element(context_);
    for (std::uint32_t index = 0; index < length; ++index) {
      check(JS_GetElement(context_, array, index, &element));
      (this->*write_element)(element);
    }
    close("]");
  }

  void writeRecord(JS::HandleValue element) {
    if (!element.isObject()) return;
    const JS::RootedObject object(context_, &element.toObject());
    // The first member is required: elements without it are left out, while other missing members
    // are just skipped. There must be at least one member, or front() has nothing to return.
    if (!has(object, members_.front())) return;
    text_ += '{';
    JS::RootedValue value(context_);
    for (const std::string& member : members_) {
      if (&member != &members_.front() && !has(object, member)) continue;
      check(JS_GetProperty(context_, object, member.c_str(), &value));
      text_.append("\"").append(member).append("\":");
      // Arrays are followed one level down only; inside them, writeScalar turns a further array or
      // object into `{}`.
      isArray(value) ? writeArray(value, &RecordWriter::writeScalar) : writeScalar(value);
    }
    close("}");
  }

  void writeScalar(JS::HandleValue value) {
    if (value.isObject() || value.isSymbol() || value.isBigInt()) return add("{}");
    // JSON has no infinity or NaN, and JSON.stringify would write null. All of them become this
    // number, which is valid JSON but too large for a double.
    if (value.isDouble() && !std::isfinite(value.toDouble())) return add("1e999");
    add(write_json(context_, value));
  }

  JSContext* context_;
  std::vector<std::string> members_;
  std::string text_;
  std::size_t elements_ = 0;
};

}  // namespace

std::string write_json(JSContext* context, JS::HandleValue result) {
  JS::RootedValue value(context, result);
  std::u16string units;
  const auto collect = [](const char16_t* data, std::uint32_t size, void* target) {
    // One unit too many is enough to tell.
    static_cast<std::u16string*>(target)->append(data,
                                                 std::min<std::size_t>(size, kMaxResultBytes + 1));
    return true;
  };
  check(JS_Stringify(context, &value, nullptr, JS::UndefinedHandleValue, collect, &units));
  check_size(units.size());
  std::string text =
      to_utf8(context, check(JS_NewUCStringCopyN(context, units.data(), units.size())));
  // Checked again because UTF-8 can need three bytes for one unit, as for the euro sign.
  check_size(text.size());
  replace_surrogate_escapes(text);
  return text;
}

std::string write_records(JSContext* context, JS::HandleValue result,
                          std::span<const std::string_view> members) {
  std::string text = RecordWriter(context, members).write(result);
  // A walked array ends with the comma that close adds; the plain `[]` has none.
  if (text.back() == ',') text.pop_back();
  return text;
}

}  // namespace script
