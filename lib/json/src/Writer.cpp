#include "json/Writer.h"

#include <cmath>
#include <utility>

namespace json {
namespace {

class Writer {
 public:
  explicit Writer(bool pretty) : pretty_(pretty) {}

  std::string write(Value value) && {
    writeValue(value, 0);
    return std::move(out_);
  }

 private:
  void writeValue(Value value, std::size_t depth) {
    if (value.isObject()) {
      writeObject(value, depth);
    } else if (value.isArray()) {
      writeArray(value, depth);
    } else if (value.isString()) {
      writeString(value.asString());
    } else if (value.kind() == Kind::Double && !std::isfinite(value.asDouble())) {
      writeString(value.text());
    } else {
      out_ += value.isMissing() ? "null" : value.text();
    }
  }

  void writeObject(Value object, std::size_t depth) {
    out_ += '{';
    bool first = true;
    for (const Member& member : object.members()) {
      if (!std::exchange(first, false)) out_ += ',';
      breakLine(depth + 1);
      writeString(member.name);
      out_ += pretty_ ? " : " : ":";
      writeValue(member.value, depth + 1);
    }
    first ? space() : breakLine(depth);
    out_ += '}';
  }

  void writeArray(Value array, std::size_t depth) {
    out_ += '[';
    bool first = true;
    for (const Value element : array.elements()) {
      if (!std::exchange(first, false)) out_ += ',';
      space();
      writeValue(element, depth);
    }
    space();
    out_ += ']';
  }

  void writeString(std::string_view string) {
    out_ += '"';
    for (const char character : string) {
      switch (character) {
        case '"': out_ += "\\\""; break;
        case '\\': out_ += "\\\\"; break;
        case '\b': out_ += "\\b"; break;
        case '\t': out_ += "\\t"; break;
        case '\n': out_ += "\\n"; break;
        case '\f': out_ += "\\f"; break;
        case '\r': out_ += "\\r"; break;
        default:
          if (static_cast<unsigned char>(character) < 0x20) {
            out_ += character < 0x10 ? "\\u000" : "\\u001";
            out_ += "0123456789ABCDEF"[character & 0xF];
          } else {
            out_ += character;
          }
      }
    }
    out_ += '"';
  }

  void space() {
    if (pretty_) out_ += ' ';
  }

  void breakLine(std::size_t depth) {
    if (pretty_) out_.append(1, '\n').append(2 * depth, ' ');
  }

  bool pretty_;
  std::string out_;
};

}  // namespace

std::string write_pretty(Value value) { return Writer(true).write(value); }

std::string write_compact(Value value) { return Writer(false).write(value); }

}  // namespace json
