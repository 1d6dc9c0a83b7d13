/*
 * Serialises values as JSON text, either compact or with spaces and line breaks. write() walks a
 * value recursively through the begin and end methods, which append to one string. They share
 * after_, the kind of thing written last, which decides where commas and spaces go, and depth_,
 * the number of open objects, which sets the indentation.
 */
#include "json/Writer.h"

#include <algorithm>
#include <cmath>

namespace json {
namespace {

bool needs_escape(char character) {
  return static_cast<unsigned char>(character) < 0x20 || character == '"' || character == '\\';
}

void append_escape(std::string& out, char character) {
  switch (character) {
    case '"': out += "\\\""; break;
    case '\\': out += "\\\\"; break;
    case '\b': out += "\\b"; break;
    case '\t': out += "\\t"; break;
    case '\n': out += "\\n"; break;
    case '\f': out += "\\f"; break;
    case '\r': out += "\\r"; break;
    default:
      out += character < 0x10 ? "\\u000" : "\\u001";
      out += "0123456789ABCDEF"[character & 0xF];
  }
}

std::string to_text(Value value, Layout layout) {
  Writer writer(layout);
  writer.write(value);
  return std::move(writer).finish();
}

}  // namespace

void Writer::beginObject() {
  beginValue();
  out_ += '{';
  ++depth_;
  after_ = After::Bracket;
}

void Writer::endObject() {
  // The depth falls first so that the closing brace is indented like the line that opened the
  // object. An empty object stays on one line as "{ }".
  --depth_;
  after_ == After::Bracket ? space() : breakLine();
  out_ += '}';
  after_ = After::Value;
}

void Writer::beginArray() {
  beginValue();
  out_ += '[';
  after_ = After::Bracket;
}

void Writer::endArray() {
  // An array adds no line breaks of its own and leaves depth_ alone; pretty output looks like [ 1,
  // 2 ].
  space();
  out_ += ']';
  after_ = After::Value;
}

void Writer::beginMember(std::string_view name) {
  if (after_ == After::Value) out_ += ',';
  breakLine();
  writeString(name);
  out_ += pretty_ ? " : " : ":";
  after_ = After::Name;
}

void Writer::write(Value value) {
  if (value.isObject()) {
    beginObject();
    for (const Member& member : value.members()) writeMember(member.name, member.value);
    return endObject();
  }
  if (value.isArray()) {
    beginArray();
    for (const Value element : value.elements()) write(element);
    return endArray();
  }
  beginValue();
  if (value.isString()) {
    writeString(value.asString());
  } else if (value.kind() == Kind::Double && !std::isfinite(value.asDouble())) {
    // JSON has no number for an infinity or NaN, so these are written as strings.
    writeString(value.text());
  } else {
    out_ += value.isMissing() ? "null" : value.text();
  }
  after_ = After::Value;
}

void Writer::writeMember(std::string_view name, Value value) {
  beginMember(name);
  write(value);
}

void Writer::beginValue() {
  if (after_ == After::Value) out_ += ',';
  // After a name, beginMember() has already written the space that follows the colon.
  if (after_ != After::Name) space();
}

void Writer::writeString(std::string_view string) {
  out_ += '"';
  while (true) {
    const std::size_t plain = std::ranges::find_if(string, needs_escape) - string.begin();
    out_.append(string.data(), plain);
    if (plain == string.size()) break;
    append_escape(out_, string[plain]);
    string.remove_prefix(plain + 1);
  }
  out_ += '"';
}

void Writer::space() {
  if (pretty_) out_ += ' ';
}

void Writer::breakLine() {
  if (pretty_) out_.append(1, '\n').append(2 * depth_, ' ');
}

std::string write_pretty(Value value) { return to_text(value, Layout::Pretty); }

std::string write_compact(Value value) { return to_text(value, Layout::Compact); }

}  // namespace json
