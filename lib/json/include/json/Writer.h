#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

#include "json/Value.h"

// JSON has no missing value, NaN or infinity: the first is written as null, the others as strings.
namespace json {

enum class Layout {
  /// One member per line, indented by two spaces per object; arrays add no lines or indentation.
  Pretty,
  /// No white space at all.
  Compact,
};

/// Writes one value step by step, so that a large one never has to exist whole, as tree or as text.
class Writer {
 public:
  explicit Writer(Layout layout) : pretty_(layout == Layout::Pretty) {}

  void beginObject();
  void endObject();
  void beginArray();
  void endArray();

  /// Its value is what is written next.
  void beginMember(std::string_view name);
  void write(Value value);
  void writeMember(std::string_view name, Value value);

  /// Hands over the text that was written since the last time.
  void drain(const auto& sink) {
    sink(std::string_view(out_));
    out_.clear();
  }

  std::string finish() && { return std::move(out_); }

 private:
  void beginValue();
  void writeString(std::string_view string);
  void space();
  void breakLine();

  /// What was written last.
  enum class After { Name, Bracket, Value };

  std::string out_;
  bool pretty_;
  After after_ = After::Name;
  std::size_t depth_ = 0;
};

std::string write_pretty(Value value);
std::string write_compact(Value value);

}  // namespace json
