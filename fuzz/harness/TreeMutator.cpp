// Changes to single bytes mostly break the syntax, so most changes are made to the parsed tree.

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "json/Builder.h"
#include "json/Readers.h"
#include "json/Writer.h"
#include "text/Utf8.h"

// Defined by the libFuzzer runtime: changes the bytes in place, lets them grow up to max_size and
// returns the new size.
extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t max_size);

namespace {

// Aliases let a short YAML text stand for millions of values.
constexpr std::size_t kMaxPieces = 2000;

using Pieces = std::vector<json::Member>;

void collect(const json::Member& piece, Pieces& pieces) {
  // Checked before the push, so a list never holds more than kMaxPieces entries, and aliases
  // cannot make the walk run on.
  if (pieces.size() == kMaxPieces) throw json::LimitError("too many values");
  pieces.push_back(piece);
  for (const json::Member& member : piece.value.members()) collect(member, pieces);
  // An element takes the name of its array, so it can later be grafted under a fitting name: {"a":
  // [1]} gives the root as "", then [1] and 1, both as "a".
  for (const json::Value element : piece.value.elements()) collect({piece.name, element}, pieces);
}

/// Every value of a tree with the name that it stands under, the root first.
Pieces pieces_of(const json::Tree& tree) {
  Pieces pieces;
  collect({"", tree.root()}, pieces);
  return pieces;
}

/// Copies a tree with one value changed, mostly by means of a piece of the donor.
class Graft {
 public:
  Graft(const json::Tree& donor, unsigned seed) : pieces_(pieces_of(donor)), random_(seed) {}

  std::string applyTo(const json::Tree& tree) {
    // copy() visits the same values that pieces_of() counts, so a number below that count always
    // falls on exactly one of them.
    countdown_ = below(pieces_of(tree).size());
    return json::write_compact(copy(tree.root()));
  }

 private:
  std::size_t below(std::size_t limit) { return random_() % limit; }
  const json::Member& anyPiece() { return pieces_[below(pieces_.size())]; }

  json::Value copy(json::Value value) {
    // With a countdown of 1, the root lowers it to 0 and the next value visited is changed. The
    // unsigned counter then wraps to its maximum, so no second value is changed. The changed
    // value's own children are not visited.
    if (countdown_-- == 0) return change(value);
    std::vector<json::Member> members;
    for (const auto& [name, child] : value.members()) members.push_back({name, copy(child)});
    if (value.isObject()) return builder_.object(members);
    std::vector<json::Value> elements;
    for (const json::Value element : value.elements()) elements.push_back(copy(element));
    return value.isArray() ? builder_.array(elements) : value;
  }

  json::Value change(json::Value value) {
    // Draws 0 to 2 replace or wrap a value of any type; the other five fall through to a change
    // that suits the type.
    switch (below(8)) {
      case 0: return anyPiece().value;
      case 1: return builder_.object({{anyPiece().name, value}});
      case 2: return anyScalar();
    }
    if (value.isObject()) return builder_.object(withOneMoreOrLess(value.members(), anyPiece()));
    if (value.isArray()) {
      return builder_.array(withOneMoreOrLess(value.elements(), anyPiece().value));
    }
    return value.isString() ? mutateText(value.asString()) : anyScalar();
  }

  template <class Item>
  std::vector<Item> withOneMoreOrLess(std::span<const Item> items, const Item& extra) {
    std::vector<Item> result(items.begin(), items.end());
    // Adds in two of three draws, and always when there is nothing to remove, which also keeps
    // below() from dividing by zero. An added member may repeat a name that the object already
    // has.
    if (items.empty() || below(3) != 0) {
      result.push_back(extra);
    } else {
      result.erase(result.begin() + below(items.size()));
    }
    return result;
  }

  json::Value anyScalar() {
    // Static, because the values handed out must outlive this call. The numbers sit at the edges
    // of common types: 2147483648 is one more than a signed 32-bit integer holds,
    // 18446744073709551616 one more than an unsigned 64-bit one.
    static const json::Tree scalars = json::read_json(R"([null, true, false, "", "#", 0, 1, -1, 2,
        0.5, -0.0, 1e308, 5e-324, 2147483648, 9223372036854775807, -9223372036854775808,
        18446744073709551616, [], {}])");
    return scalars.root().elements()[below(scalars.root().size())];
  }

  json::Value mutateText(std::string_view original) {
    std::string bytes(original);
    // Gives the mutator 32 bytes of room to grow; the second resize cuts the text to the size it
    // returns. The result can split a UTF-8 sequence, so it is repaired before it enters the tree.
    bytes.resize(original.size() + 32);
    auto* data = reinterpret_cast<std::uint8_t*>(bytes.data());
    bytes.resize(LLVMFuzzerMutate(data, original.size(), bytes.size()));
    return builder_.string(text::to_valid_utf8(bytes));
  }

  Pieces pieces_;
  std::mt19937 random_;
  json::Builder builder_;
  std::size_t countdown_ = 0;
};

json::Tree read_tree(const std::uint8_t* data, std::size_t size) {
  const std::string content = text::to_valid_utf8({reinterpret_cast<const char*>(data), size});
  // Only text that begins with an object's brace and quote is read as JSON. Everything else, a
  // JSON array included, goes to the YAML reader.
  return content.starts_with("{\"") ? json::read_json(content) : json::read_yaml(content);
}

}  // namespace

/// Zero, which libFuzzer takes for no result, unless both are trees and the result fits.
extern "C" std::size_t LLVMFuzzerCustomCrossOver(const std::uint8_t* data, std::size_t size,
                                                 const std::uint8_t* donor, std::size_t donor_size,
                                                 std::uint8_t* out, std::size_t max_size,
                                                 unsigned seed) {
  try {
    const std::string result =
        Graft(read_tree(donor, donor_size), seed).applyTo(read_tree(data, size));
    if (result.size() > max_size) return 0;
    // The result is a string of its own by now, so `out` may be the same buffer as `data` and
    // `donor`, as it is when the mutator below calls this.
    std::ranges::copy(result, out);
    return result.size();
  } catch (const json::ParseError&) {
    return 0;
  }
}

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size,
                                               std::size_t max_size, unsigned seed) {
  // One seed in eight goes straight to byte changes, which also reach broken syntax. The others
  // graft the input onto itself, and fall back to byte changes when that gives zero.
  const std::size_t grafted =
      seed % 8 == 0 ? 0 : LLVMFuzzerCustomCrossOver(data, size, data, size, data, max_size, seed);
  return grafted != 0 ? grafted : LLVMFuzzerMutate(data, size, max_size);
}
