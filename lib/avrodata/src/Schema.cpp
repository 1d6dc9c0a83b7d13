/*
 * Parses Avro schemas with libavro, but decodes the data itself. A Schema holds the parsed tree,
 * and each call of decode makes a Decoder that walks this tree and the bytes together: the schema
 * says what comes next, since the encoding carries no types. All input is consumed through one
 * bounds-checked function, while a nesting check and a budget limit what a short datum can expand
 * to. Decoding keeps its state in the Decoder; only the building of a schema takes a lock.
 */
#include "avrodata/Schema.h"

#include <avro.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "dynlib/Library.h"
#include "errors/Errors.h"
#include "json/Budget.h"
#include "json/Builder.h"
#include "json/Nesting.h"
#include "text/Base64.h"
#include "text/Utf8.h"

namespace avrodata {
namespace {

using json::ParseError;
using json::Value;

// The functions are looked up in the shared library at run time, so each one that is called must
// be listed here. The header's macros, such as avro_typeof and is_avro_link, only read the
// schema's memory and need no entry.
struct Libavro : dynlib::Library {
  Libavro() : Library("libavro.so.23") {}

  DYNLIB_SYMBOL(avro_schema_array_items);
  DYNLIB_SYMBOL(avro_schema_decref);
  DYNLIB_SYMBOL(avro_schema_enum_get);
  DYNLIB_SYMBOL(avro_schema_enum_number_of_symbols);
  DYNLIB_SYMBOL(avro_schema_fixed_size);
  DYNLIB_SYMBOL(avro_schema_from_json_length);
  DYNLIB_SYMBOL(avro_schema_link_target);
  DYNLIB_SYMBOL(avro_schema_map_values);
  DYNLIB_SYMBOL(avro_schema_record_field_get_by_index);
  DYNLIB_SYMBOL(avro_schema_record_field_name);
  DYNLIB_SYMBOL(avro_schema_record_size);
  DYNLIB_SYMBOL(avro_schema_union_branch);
  DYNLIB_SYMBOL(avro_schema_union_size);
  DYNLIB_SYMBOL(avro_strerror);
};

const Libavro& avro() { return dynlib::open<Libavro>(); }

/// Reads the binary encoding along a schema. libavro's own reader cannot be bounded: it believes
/// every declared length and recurses as deep as the data goes.
class Decoder {
 public:
  explicit Decoder(std::string_view bytes) : unread_(bytes) {}

  json::Tree decode(avro_schema_t schema) {
    const Value root = read(schema, 0);
    // The encoding does not mark its end, so bytes left over mean that the data does not fit the
    // schema.
    if (!unread_.empty()) throw ParseError("there are bytes after the end of the datum");
    return builder_.finish(root);
  }

 private:
  static_assert(std::endian::native == std::endian::little, "as Avro's floating-point numbers are");

  std::string_view take(std::int64_t size) {
    // Every read passes through here, so a false length cannot lead past the input: a string that
    // claims 10 bytes when 4 are left is refused. std::cmp_greater compares the signed and the
    // unsigned number by value.
    if (size < 0 || std::cmp_greater(size, unread_.size())) {
      throw ParseError("the datum ends too early");
    }
    const std::string_view bytes = unread_.substr(0, static_cast<std::size_t>(size));
    unread_.remove_prefix(bytes.size());
    return bytes;
  }

  std::int64_t readLong() {
    std::uint64_t zigzag = 0;
    // Seven bits a byte, lowest first; a clear top bit marks the last byte. AC 02 gives 44 + (2 <<
    // 7) = 300, and undoing the zigzag gives 150. An odd number is negative: 03 gives 1 ^ ~0 = -2.
    // Ten bytes are the most that 64 bits can take.
    for (int shift = 0; shift < 64; shift += 7) {
      const auto byte = static_cast<unsigned char>(take(1).front());
      zigzag |= std::uint64_t{byte & 0x7Fu} << shift;
      if (byte < 0x80) return static_cast<std::int64_t>((zigzag >> 1) ^ (0 - (zigzag & 1)));
    }
    throw ParseError("an integer is too long");
  }

  int readIndex(std::size_t count, const std::string& what) {
    const std::int64_t index = readLong();
    // Checked before the cast to int and before libavro sees the index, which comes straight from
    // the data.
    if (index < 0 || std::cmp_greater_equal(index, count)) {
      throw ParseError("there is no " + what + ' ' + std::to_string(index));
    }
    return static_cast<int>(index);
  }

  template <class Number>
  Number readFloating() {
    Number number;
    // Copied, since the bytes may lie at any alignment in the input. If too few are left, take()
    // throws before the copy.
    std::memcpy(&number, take(sizeof number).data(), sizeof number);
    return number;
  }

  std::string_view readText() {
    // The result is a view into the input, not a copy.
    const std::string_view text = take(readLong());
    if (text::find_invalid_utf8(text)) throw ParseError("a string is not valid UTF-8");
    return text;
  }

  Value string(std::string_view text) {
    // Charged before the text is handed to the builder, so an exhausted budget stops the work
    // first.
    budget_.spend(text.size());
    return builder_.string(text);
  }

  /// Calls `read_item` for each item of an array or a map.
  void readBlocks(auto read_item) {
    // A block with a count of 0 ends the sequence. A negative count means that the block's size
    // follows, and its magnitude is the number of items.
    while (std::int64_t count = readLong()) {
      if (count < 0) readLong();  // the block's size in bytes
      // Counts towards zero from either side: -3 goes to -2, -1, 0 and reads three items. Negating
      // the count instead would overflow for the smallest integer.
      for (; count != 0; count += count < 0 ? 1 : -1) read_item();
    }
  }

  Value readArray(avro_schema_t schema, std::size_t depth) {
    const avro_schema_t items = avro().avro_schema_array_items(schema);
    std::vector<Value> elements;
    readBlocks([&] {
      // An item can take no bytes at all, such as a null, so the length of the input does not
      // bound a declared count. The budget is therefore charged for each item before it is read.
      budget_.spend(0);
      elements.push_back(read(items, depth));
    });
    return builder_.array(elements);
  }

  Value readMap(avro_schema_t schema, std::size_t depth) {
    const avro_schema_t values = avro().avro_schema_map_values(schema);
    std::vector<json::Member> members;
    readBlocks([&] {
      const std::string_view key = readText();
      budget_.spend(key.size());
      // The key comes before its value in the data, so it has to be read first. A repeated key is
      // added as another member.
      members.push_back({key, read(values, depth)});
    });
    return builder_.object(members);
  }

  Value readRecord(avro_schema_t schema, std::size_t depth) {
    const auto size = static_cast<int>(avro().avro_schema_record_size(schema));
    std::vector<json::Member> members;
    for (int index = 0; index < size; ++index) {
      const std::string_view name = avro().avro_schema_record_field_name(schema, index);
      // The names come from the schema, so a few bytes of data can repeat long names many times;
      // they are charged like text from the data.
      budget_.spend(name.size());
      members.push_back(
          {name, read(avro().avro_schema_record_field_get_by_index(schema, index), depth)});
    }
    return builder_.object(members);
  }

  /// The type of the next value: behind references, and the branch that the data chooses.
  avro_schema_t readType(avro_schema_t schema) {
    // Loops because a branch can itself be a reference. Each union on the way takes one index from
    // the data, while a reference takes nothing.
    while (is_avro_link(schema) || is_avro_union(schema)) {
      if (is_avro_link(schema)) {
        schema = avro().avro_schema_link_target(schema);
      } else {
        const int branch = readIndex(avro().avro_schema_union_size(schema), "union branch");
        schema = avro().avro_schema_union_branch(schema, branch);
      }
    }
    return schema;
  }

  Value readScalar(avro_schema_t schema) {
    switch (avro_typeof(schema)) {
      case AVRO_NULL: return Value::null();
      case AVRO_BOOLEAN: return Value::boolean(take(1).front() != 0);
      case AVRO_INT32:
      // Both integer types have the same variable-length encoding.
      case AVRO_INT64: return Value::integer(readLong());
      case AVRO_FLOAT: return Value::single(readFloating<float>());
      case AVRO_DOUBLE: return Value::decimal(readFloating<double>());
      case AVRO_STRING: return string(readText());
      case AVRO_BYTES: return string(text::base64_encode(take(readLong())));
      case AVRO_FIXED:
        // The size comes from the schema; unlike "bytes", the data has no length in front.
        return string(text::base64_encode(take(avro().avro_schema_fixed_size(schema))));
      case AVRO_ENUM: {
        const int symbols = avro().avro_schema_enum_number_of_symbols(schema);
        return string(avro().avro_schema_enum_get(schema, readIndex(symbols, "enum symbol")));
      }
      default: throw ParseError("the schema has an unknown type");
    }
  }

  Value read(avro_schema_t schema, std::size_t depth) {
    // Runs before anything is read, so a schema that refers to itself cannot exhaust the stack
    // however deep the data goes. Arrays, maps and records read their content one level deeper.
    json::check_nesting(depth + 1);
    schema = readType(schema);
    switch (avro_typeof(schema)) {
      case AVRO_ARRAY: return readArray(schema, depth + 1);
      case AVRO_MAP: return readMap(schema, depth + 1);
      case AVRO_RECORD: return readRecord(schema, depth + 1);
      default: return readScalar(schema);
    }
  }

  std::string_view unread_;
  json::Builder builder_;
  json::Budget budget_;
};

}  // namespace

Schema::Schema(std::string_view text) {
  static std::mutex mutex;  // libavro keeps one error message for the whole process
  // Held until the constructor ends, so that the message read after a failure belongs to this
  // parse and not to one on another thread.
  const std::lock_guard lock(mutex);
  text = text::without_byte_order_mark(text);
  avro_schema_t schema = nullptr;
  if (avro().avro_schema_from_json_length(text.data(), text.size(), &schema) != 0) {
    throw errors::InvalidArgumentError(std::string("Invalid Avro schema: ") +
                                       avro().avro_strerror());
  }
  // Hands over the reference that the parse returned. Copies of a Schema share it, and the last
  // one to go releases it through libavro.
  root_.reset(schema, avro().avro_schema_decref);
}

json::Tree Schema::decode(std::string_view bytes) const {
  // Each call has its own position, builder and budget; only the parsed schema is shared between
  // calls.
  return Decoder(bytes).decode(root_.get());
}

}  // namespace avrodata
