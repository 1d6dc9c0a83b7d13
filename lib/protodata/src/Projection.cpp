/*
 * Walks a parsed message by reflection and builds a JSON tree from it. object() goes through the
 * fields of the type, fieldValue() sorts them into maps, arrays and single values, and value()
 * converts one Slot by its C++ type, calling object() again for a nested message. One Builder and
 * one Budget serve the whole walk, so what is spent at different depths adds up; project() starts
 * anew for each message.
 */
#include "Projection.h"

#include <google/protobuf/descriptor.h>

#include <deque>
#include <string>
#include <vector>

#include "json/Budget.h"
#include "json/Builder.h"
#include "text/Base64.h"
#include "text/Utf8.h"

namespace protodata {
namespace {

using google::protobuf::FieldDescriptor;
using google::protobuf::Message;
using google::protobuf::Reflection;
using json::Value;

/// A singular field of a message, or one element of a repeated field.
struct Slot {
  // Takes both Reflection getters for a type, since the repeated one needs an index as well.
  auto get(auto singular, auto repeated) const {
    const Reflection* reflection = message.GetReflection();
    return field->is_repeated() ? (reflection->*repeated)(message, field, index)
                                : (reflection->*singular)(message, field);
  }

  const Message& child() const {
    const Reflection* reflection = message.GetReflection();
    return field->is_repeated() ? reflection->GetRepeatedMessage(message, field, index)
                                : reflection->GetMessage(message, field);
  }

  const Message& message;
  const FieldDescriptor* field;
  int index = 0;
};

/// The parser allows 100 levels of messages, so the walk may recurse.
class Projection {
 public:
  json::Tree run(const Message& message) { return builder_.finish(object(message)); }

 private:
  Value object(const Message& message) {
    const auto* type = message.GetDescriptor();
    std::vector<json::Member> members;
    for (int index = 0; index < type->field_count(); ++index) {
      const FieldDescriptor* field = type->field(index);
      // The name is charged even when the field is absent, because a tiny message of a wide type
      // still adds a member for each field here.
      budget_.spend(field->name().size());
      members.push_back({field->name(), fieldValue(message, field)});
    }
    return builder_.object(members);
  }

  Value fieldValue(const Message& message, const FieldDescriptor* field) {
    if (field->is_map()) return map(message, field);
    if (field->is_repeated()) return array(message, field);
    // A plain proto3 scalar has no presence, so it passes this test and yields its default, such
    // as 0, when the data lacks it.
    if (field->has_presence() && !message.GetReflection()->HasField(message, field)) return {};
    return value({message, field});
  }

  Value array(const Message& message, const FieldDescriptor* field) {
    const int size = message.GetReflection()->FieldSize(message, field);
    std::vector<Value> elements;
    for (int index = 0; index < size; ++index) {
      budget_.spend(0);
      elements.push_back(value({message, field, index}));
    }
    return builder_.array(elements);
  }

  Value map(const Message& message, const FieldDescriptor* field) {
    const int size = message.GetReflection()->FieldSize(message, field);
    // A deque leaves its strings in place as it grows, so views of earlier keys hold until the
    // object is built; a vector would move them.
    std::deque<std::string> keys;
    std::vector<json::Member> members;
    for (int index = 0; index < size; ++index) {
      const Message& entry = Slot{message, field, index}.child();
      // Reflection shows a map as a list of entry messages. A key may be an integer or a boolean,
      // so it is converted like other values and then taken as text.
      keys.push_back(value({entry, field->message_type()->map_key()}).text());
      budget_.spend(keys.back().size());
      members.push_back({keys.back(), value({entry, field->message_type()->map_value()})});
    }
    return builder_.object(members);
  }

  Value value(const Slot& slot) {
    switch (slot.field->cpp_type()) {
      case FieldDescriptor::CPPTYPE_BOOL:
        return Value::boolean(slot.get(&Reflection::GetBool, &Reflection::GetRepeatedBool));
      case FieldDescriptor::CPPTYPE_INT32:
        return Value::integer(slot.get(&Reflection::GetInt32, &Reflection::GetRepeatedInt32));
      case FieldDescriptor::CPPTYPE_INT64:
        return Value::integer(slot.get(&Reflection::GetInt64, &Reflection::GetRepeatedInt64));
      case FieldDescriptor::CPPTYPE_UINT32:
        return Value::integer(slot.get(&Reflection::GetUInt32, &Reflection::GetRepeatedUInt32));
      case FieldDescriptor::CPPTYPE_UINT64:
        // A uint64 can reach 18446744073709551615, beyond a signed 64-bit integer, so its digits
        // are passed as text.
        return builder_.integer(
            std::to_string(slot.get(&Reflection::GetUInt64, &Reflection::GetRepeatedUInt64)));
      case FieldDescriptor::CPPTYPE_FLOAT:
        // Widened to double, a float of 0.1 would read 0.10000000149011612.
        return Value::single(slot.get(&Reflection::GetFloat, &Reflection::GetRepeatedFloat));
      case FieldDescriptor::CPPTYPE_DOUBLE:
        return Value::decimal(slot.get(&Reflection::GetDouble, &Reflection::GetRepeatedDouble));
      case FieldDescriptor::CPPTYPE_ENUM: return symbol(slot);
      case FieldDescriptor::CPPTYPE_STRING: return textOrBytes(slot);
      case FieldDescriptor::CPPTYPE_MESSAGE: return object(slot.child());
    }
    return {};
  }

  // A sender with a newer schema may know more symbols.
  Value symbol(const Slot& slot) {
    // The bare number is read because an unknown symbol has no name: with 0 and 1 known, 2 becomes
    // the integer 2.
    const int number = slot.get(&Reflection::GetEnumValue, &Reflection::GetRepeatedEnumValue);
    const auto* known = slot.field->enum_type()->FindValueByNumber(number);
    return known != nullptr ? string(known->name()) : Value::integer(number);
  }

  Value textOrBytes(const Slot& slot) {
    const std::string bytes = slot.get(&Reflection::GetString, &Reflection::GetRepeatedString);
    if (slot.field->type() == FieldDescriptor::TYPE_BYTES) {
      return string(text::base64_encode(bytes));
    }
    // The parser lets malformed strings of proto2 files through, so they are caught here; bytes
    // fields have returned above, since they may hold anything.
    if (text::find_invalid_utf8(bytes)) throw json::ParseError("a string is not valid UTF-8");
    return string(bytes);
  }

  Value string(std::string_view text) {
    budget_.spend(text.size());
    return builder_.string(text);
  }

  json::Builder builder_;
  json::Budget budget_;
};

}  // namespace

json::Tree project(const Message& message) { return Projection().run(message); }

}  // namespace protodata
