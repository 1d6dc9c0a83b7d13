#include <rapidjson/error/en.h>
#include <rapidjson/reader.h>

#include <algorithm>
#include <new>
#include <string>

#include "Assembler.h"
#include "JsonStream.h"
#include "Numbers.h"
#include "json/Nesting.h"
#include "json/Readers.h"
#include "json/Tokens.h"
#include "text/TextCursor.h"

namespace json {
namespace {

// RapidJSON would write through a null pointer.
struct ThrowingAllocator : rapidjson::CrtAllocator {
  void* Realloc(void* block, std::size_t old_size, std::size_t size) {
    void* grown = CrtAllocator::Realloc(block, old_size, size);
    // A null result for size 0 is no failure, as the block was only freed.
    if (grown == nullptr && size != 0) throw std::bad_alloc();
    return grown;
  }
};

}  // namespace
}  // namespace json

// RapidJSON's own test adds to the null pointer of a stack that is still empty.
template <>
template <>
inline void rapidjson::internal::Stack<json::ThrowingAllocator>::Reserve<char>(std::size_t count) {
  // The difference of two null pointers is zero, so an empty stack goes on to Expand.
  if (count > static_cast<std::size_t>(stackEnd_ - stackTop_)) Expand<char>(count);
}

namespace json {
namespace {

/// Runs RapidJSON's SAX reader and hands each token to a sink.
template <class Sink>
class JsonParser : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, JsonParser<Sink>> {
 public:
  // Text and sink are held by reference and must outlive the parser.
  JsonParser(const std::string& text, Sink& sink)
      : text_(text), tokens_(text), stream_(text, tokens_), sink_(sink) {}

  /// Reads the next top-level value. False when there is none or the sink ended the scan.
  bool parseValue() {
    if (tokens_.onlySpaceFollows(stream_.src_)) return false;
    // The flag leaves what follows the value unread, for the next call or for requireEnd().
    const auto result = reader_.Parse<rapidjson::kParseStopWhenDoneFlag>(stream_, *this);
    // A callback that returns false shows up as this error, so it must be tested before IsError().
    if (result.Code() == rapidjson::kParseErrorTermination) return false;
    if (result.IsError()) fail(rapidjson::GetParseError_En(result.Code()), result.Offset());
    return true;
  }

  void requireEnd() {
    if (!tokens_.onlySpaceFollows(stream_.src_))
      fail("There is text after the value.", stream_.Tell());
  }

  bool Null() { return sink_.literal(Value::null(), offset()); }
  bool Bool(bool value) { return sink_.literal(Value::boolean(value), offset()); }
  // Every kind of number arrives here.
  bool Default() { return sink_.number(tokens_.source(), offset()); }
  bool String(const char* data, rapidjson::SizeType size, bool) {
    // A scan has no use for the text.
    if (!Sink::kWantsStrings && tokens_.showedStandIn()) return sink_.string({}, offset());
    return sink_.string(stringText({data, size}), offset());
  }
  // The name may lie in a buffer that is reused, so a sink that needs it beyond the next token has
  // to copy it.
  bool Key(const char* data, rapidjson::SizeType size, bool) {
    return sink_.name(stringText({data, size}), offset());
  }
  bool StartObject() { return start(TokenKind::StartObject); }
  bool StartArray() { return start(TokenKind::StartArray); }
  bool EndObject(rapidjson::SizeType) { return end(TokenKind::EndObject); }
  bool EndArray(rapidjson::SizeType) { return end(TokenKind::EndArray); }

 private:
  [[noreturn]] void fail(const std::string& problem, std::size_t offset) const {
    // Tell() reports where the current token starts, so errors point there. Lines and columns
    // count from 0 here and from 1 in the error.
    const text::Position position = text::TextCursor(text_).advanceTo(offset);
    throw ParseError(position.line + 1, position.column + 1, problem);
  }

  std::size_t offset() const { return tokens_.offset(); }

  bool start(TokenKind kind) {
    // Checked before the sink sees the container, so that a tree too deep is not built first.
    check_nesting(++depth_);
    return sink_.start(kind, offset());
  }

  bool end(TokenKind kind) {
    --depth_;
    return sink_.end(kind, offset());
  }

  std::string_view stringText(std::string_view decoded) {
    if (tokens_.showedStandIn()) return tokens_.string();
    // RapidJSON rejects a lone high surrogate escape but turns a lone low one into broken UTF-8.
    if (text::find_invalid_utf8(decoded)) fail("Unpaired surrogate.", offset());
    return decoded;
  }

  rapidjson::GenericReader<rapidjson::UTF8<>, rapidjson::UTF8<>, ThrowingAllocator> reader_;
  std::string_view text_;
  JsonTokens tokens_;
  JsonStream stream_;
  Sink& sink_;
  std::size_t depth_ = 0;
};

struct TreeSink {
  static constexpr bool kWantsStrings = true;

  bool literal(Value value, std::size_t) {
    assembler.add(value);
    return true;
  }
  bool number(std::string_view source, std::size_t offset) {
    // The first character is a digit or the minus sign, so only the rest is tested: -12 is an
    // integer, while 1.0 and 1e5 become doubles.
    const bool integral = std::all_of(source.begin() + 1, source.end(), text::is_digit);
    return literal(
        integral ? assembler.builder().integer(source) : Value::decimal(parse_double(source)),
        offset);
  }
  bool string(std::string_view text, std::size_t offset) {
    return literal(assembler.string(text), offset);
  }
  bool name(std::string_view text, std::size_t) {
    assembler.name(text);
    return true;
  }
  bool start(TokenKind kind, std::size_t) {
    kind == TokenKind::StartObject ? assembler.startObject() : assembler.startArray();
    return true;
  }
  bool end(TokenKind, std::size_t) {
    assembler.end();
    return true;
  }

  Assembler assembler;
};

/// Numbers and booleans become the strings of their literals.
struct WrittenTreeSink : TreeSink {
  // Hides the inherited function for the parser, which calls the sink by its own type. Null passes
  // through unchanged.
  bool literal(Value value, std::size_t offset) {
    if (value.isBoolean()) value = assembler.string(value.asBoolean() ? "true" : "false");
    return TreeSink::literal(value, offset);
  }
  // 1.50 becomes the string "1.50", a view into the source and not a copy.
  bool number(std::string_view source, std::size_t offset) { return string(source, offset); }
};

struct TokenSink {
  static constexpr bool kWantsStrings = false;

  bool literal(Value, std::size_t offset) { return emit(TokenKind::Scalar, offset); }
  bool number(std::string_view, std::size_t offset) { return emit(TokenKind::Scalar, offset); }
  bool string(std::string_view, std::size_t offset) { return emit(TokenKind::Scalar, offset); }
  // Only names carry text; the handler gets the other tokens as kind and offset. Its result
  // decides whether the scan goes on.
  bool name(std::string_view text, std::size_t offset) {
    return handler.onToken({TokenKind::Name, text, offset});
  }
  bool start(TokenKind kind, std::size_t offset) { return emit(kind, offset); }
  bool end(TokenKind kind, std::size_t offset) { return emit(kind, offset); }
  bool emit(TokenKind kind, std::size_t offset) { return handler.onToken({kind, {}, offset}); }

  TokenHandler& handler;
};

}  // namespace

// Ignores what follows the first value: "1 2" gives 1. Blank text leaves the root missing.
Tree read_json(const std::shared_ptr<const std::string>& text) {
  TreeSink sink{Assembler(text)};
  JsonParser(*text, sink).parseValue();
  return sink.assembler.finish();
}

Tree read_json(std::string text) {
  return read_json(std::make_shared<const std::string>(std::move(text)));
}

namespace {

template <class Sink>
Tree read_whole(std::string text) {
  // Parser and assembler must see the same characters at the same address, or keep() would not
  // recognize strings as part of the source.
  const auto shared = std::make_shared<const std::string>(std::move(text));
  Sink sink{{Assembler(shared)}};
  JsonParser parser(*shared, sink);
  parser.parseValue();
  parser.requireEnd();
  return sink.assembler.finish();
}

}  // namespace

Tree read_whole_json(std::string text) { return read_whole<TreeSink>(std::move(text)); }

Tree read_whole_json_as_written(std::string text) {
  return read_whole<WrittenTreeSink>(std::move(text));
}

void scan_json(const std::string& text, TokenHandler& handler) {
  TokenSink sink{handler};
  JsonParser parser(text, sink);
  // Reads any number of values in a row, such as {"a":1} [2], until only space is left or the
  // handler returns false.
  while (parser.parseValue()) {
  }
}

}  // namespace json
