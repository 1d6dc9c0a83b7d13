/*
 * Turns libyaml's events into YamlEvents for the readers. next() pulls one event at a time and
 * hands it to a handler, which updates the stack of open collections; that stack tells keys from
 * values and sums up the size and height of each collection. Those sums are stored with anchors,
 * so that an alias can be charged against a budget and checked for depth without being expanded.
 * offset() translates the position of the current event to bytes, and finishDocument() checks what
 * follows a root value.
 */
#include "YamlParser.h"

#include <algorithm>
#include <new>
#include <utility>

#include "json/Nesting.h"
#include "text/Utf8.h"

namespace json {
namespace {

// Aliases may add this many nodes, and one more for each byte of the text.
constexpr std::size_t kAliasAllowance = 10'000'000;
// Long scalars weigh more than one node: 40 bytes count as 1 + 40 / 16 = 3.
constexpr std::size_t kBytesPerNode = 16;
// libyaml compares each directive with all earlier ones.
constexpr std::ptrdiff_t kMaxTagDirectives = 1000;

std::string_view view(const yaml_char_t* text) {
  return text != nullptr ? reinterpret_cast<const char*>(text) : "";
}

[[noreturn]] void fail(std::string_view problem, const yaml_mark_t& mark) {
  // libyaml counts lines and columns from zero, while the error reports them from one.
  throw ParseError(mark.line + 1, mark.column + 1, problem);
}

std::string_view skip_space_and_comments(std::string_view text) {
  for (bool in_comment = false; !text.empty();) {
    const auto [code, size] = text::first_character(text);
    const bool is_break = std::u32string_view(U"\n\r\x85\u2028\u2029").find(code) != text.npos;
    // A line break ends a comment and is skipped like a space, so several comment lines in a row
    // are passed in one go.
    in_comment = !is_break && (in_comment || code == U'#');
    if (!in_comment && !is_break && code != U' ' && code != U'\t') break;
    text.remove_prefix(size);
  }
  return text;
}

}  // namespace

YamlParser::YamlParser(std::string_view text)
    : text_(text),
      unread_(text::without_byte_order_mark(text)),
      aliasBudget_(kAliasAllowance + text.size()),
      byteOffset_(text.size() - unread_.size()) {
  if (!yaml_parser_initialize(&parser_)) throw std::bad_alloc();
  yaml_parser_set_encoding(&parser_, YAML_UTF8_ENCODING);
  // libyaml keeps this pointer for onRead, so the parser must stay at its address.
  yaml_parser_set_input(&parser_, onRead, this);
}

YamlParser::~YamlParser() {
  yaml_event_delete(&event_);
  yaml_parser_delete(&parser_);
}

// libyaml reads all directives within one call, so only its input can interrupt that.
int YamlParser::onRead(void* user, unsigned char* buffer, std::size_t capacity, std::size_t* size) {
  auto& self = *static_cast<YamlParser*>(user);
  *size = self.unread_.copy(reinterpret_cast<char*>(buffer), capacity);
  self.unread_.remove_prefix(*size);
  // Returning 0 makes libyaml fail with a read error, which pull() then recognises by asking
  // hasTooManyDirectives() again.
  return self.hasTooManyDirectives() ? 0 : 1;
}

bool YamlParser::hasTooManyDirectives() const {
  return parser_.tag_directives.top - parser_.tag_directives.start > kMaxTagDirectives;
}

void YamlParser::pull() {
  // This frees the text of the previous event, so views into it end here. Whatever must last
  // longer is copied first, as onScalar() does for anchors.
  yaml_event_delete(&event_);
  if (yaml_parser_parse(&parser_, &event_)) return;
  if (parser_.error == YAML_MEMORY_ERROR) throw std::bad_alloc();
  // This comes before the general failure because libyaml itself knows the stop merely as a read
  // error.
  if (hasTooManyDirectives()) throw LimitError("there are too many %TAG directives");
  fail(parser_.problem != nullptr ? parser_.problem : "malformed YAML", parser_.problem_mark);
}

// libyaml ends a document wherever its root ends, and objects only when the next one should start.
void YamlParser::finishDocument() {
  pull();
  // Without an explicit "..." the next event has to be parsed too, since that is where libyaml
  // reports stray content. After "..." nothing more is read.
  if (event_.data.document_end.implicit) pull();
}

std::optional<YamlEvent> YamlParser::next() {
  while (true) {
    pull();
    switch (event_.type) {
      case YAML_SCALAR_EVENT: return onScalar();
      case YAML_ALIAS_EVENT: return onAlias();
      case YAML_MAPPING_START_EVENT: return onStart(true, event_.data.mapping_start.anchor);
      case YAML_SEQUENCE_START_EVENT: return onStart(false, event_.data.sequence_start.anchor);
      case YAML_MAPPING_END_EVENT:
      case YAML_SEQUENCE_END_EVENT: return onEnd();
      case YAML_NO_EVENT:
      // The end event can be asked for again: libyaml then delivers YAML_NO_EVENT, which also
      // gives nothing.
      case YAML_STREAM_END_EVENT: return std::nullopt;
      case YAML_STREAM_START_EVENT:
      case YAML_DOCUMENT_START_EVENT:
      case YAML_DOCUMENT_END_EVENT: break;
    }
  }
}

std::size_t YamlParser::offset() {
  const auto& data = event_.data;
  switch (event_.type) {
    case YAML_SCALAR_EVENT:
      // An empty plain scalar has no text to skip to; skipping spaces and comments would run on to
      // whatever comes next.
      if (data.scalar.length == 0 && data.scalar.style == YAML_PLAIN_SCALAR_STYLE) {
        return offsetOf(event_.end_mark);
      }
      return skipProperties(data.scalar.anchor, data.scalar.tag);
    case YAML_MAPPING_START_EVENT:
      return skipProperties(data.mapping_start.anchor, data.mapping_start.tag);
    case YAML_SEQUENCE_START_EVENT:
      return skipProperties(data.sequence_start.anchor, data.sequence_start.tag);
    default: return offsetOf(event_.start_mark);
  }
}

std::size_t YamlParser::offsetOf(const yaml_mark_t& mark) {
  // The position moves forward only, so marks must be asked for in ascending order; an earlier
  // mark yields the current offset. Runs of ASCII are crossed in one step, other characters
  // singly. In "é: 1" the mark of the 1 has index 3: the first step takes one character and two
  // bytes, the second two of each, which gives offset 4.
  while (characterIndex_ < mark.index && byteOffset_ < text_.size()) {
    if (asciiEnd_ < byteOffset_) asciiEnd_ = text::skip_ascii(text_, byteOffset_);
    const std::size_t ascii = std::min(mark.index - characterIndex_, asciiEnd_ - byteOffset_);
    characterIndex_ += std::max<std::size_t>(ascii, 1);
    byteOffset_ += ascii > 0 ? ascii : text::first_character(text_.substr(byteOffset_)).size;
  }
  return byteOffset_;
}

std::size_t YamlParser::skipProperties(const yaml_char_t* anchor, const yaml_char_t* tag) {
  std::string_view rest = text_.substr(offsetOf(event_.start_mark));
  // Tag and anchor may come in either order, hence one round for each that is present. For "&a
  // !!int 5" the first round drops "&a" and the space, the second "!!int" and the space, leaving
  // the 5 at offset 9.
  for (int left = (anchor != nullptr) + (tag != nullptr); left > 0; --left) {
    const auto is_tag_character = [](unsigned char byte) { return byte > ' ' && byte < 0x80; };
    rest.remove_prefix(rest.starts_with('&')
                           ? 1 + view(anchor).size()
                           : std::ranges::find_if_not(rest, is_tag_character) - rest.begin());
    rest = skip_space_and_comments(rest);
  }
  return text_.size() - rest.size();
}

YamlEvent YamlParser::onScalar() {
  const auto& data = event_.data.scalar;
  const YamlScalar scalar{{reinterpret_cast<const char*>(data.value), data.length},
                          view(data.tag),
                          data.style == YAML_PLAIN_SCALAR_STYLE};
  const Extent extent{1 + data.length / kBytesPerNode, 0};
  if (data.anchor != nullptr) {
    // The anchor needs its own copy of the text, because an alias may come long after this event
    // is freed.
    addAnchor(data.anchor,
              {extent, std::string(scalar.text), std::string(scalar.tag), scalar.plain});
  }
  return completeScalar(scalar, extent);
}

YamlEvent YamlParser::onAlias() {
  const auto found = anchorNumbers_.find(std::string(view(event_.data.alias.anchor)));
  if (found == anchorNumbers_.end()) fail("alias without an anchor", event_.start_mark);
  const Anchor& anchor = anchors_[found->second];
  // onEnd() fills in the extent, so a missing one means that the collection is still open and
  // would contain itself.
  if (!anchor.extent) throw LimitError("an alias refers to a collection that contains it");

  const Extent extent = *anchor.extent;
  // Comparing before subtracting keeps the unsigned budget from wrapping around.
  if (extent.weight > aliasBudget_) throw LimitError("aliases expand to too much content");
  aliasBudget_ -= extent.weight;
  // Height 0 marks a scalar, since collections start at 1. Such an alias may also serve as a key.
  if (extent.height == 0) return completeScalar({anchor.text, anchor.tag, anchor.plain}, extent);

  rejectAsKey();
  // The whole height below the alias counts: one of height 3 inside two open collections is
  // checked as depth 5.
  check_nesting(open_.size() + extent.height);
  complete(extent);
  return {TokenKind::Scalar, {}, found->second};
}

YamlEvent YamlParser::onStart(bool is_mapping, const yaml_char_t* anchor) {
  rejectAsKey();
  check_nesting(open_.size() + 1);
  open_.push_back({is_mapping, std::nullopt});
  // The anchor is registered without an extent, so that an alias inside the collection is
  // recognised and refused.
  if (anchor != nullptr) open_.back().anchor = addAnchor(anchor, {});
  return {is_mapping ? TokenKind::StartObject : TokenKind::StartArray, {}, std::nullopt};
}

YamlEvent YamlParser::onEnd() {
  const Collection collection = open_.back();
  open_.pop_back();
  if (collection.anchor) anchors_[*collection.anchor].extent = collection.extent;
  complete(collection.extent);
  return {collection.isMapping ? TokenKind::EndObject : TokenKind::EndArray, {}, collection.anchor};
}

void YamlParser::rejectAsKey() const {
  if (atKey()) fail("a key must be a scalar", event_.start_mark);
}

YamlEvent YamlParser::completeScalar(YamlScalar scalar, Extent extent) {
  // The kind must be settled first, because complete() moves the parent on from key to value.
  const TokenKind kind = atKey() ? TokenKind::Name : TokenKind::Scalar;
  complete(extent);
  return {kind, scalar, std::nullopt};
}

void YamlParser::complete(Extent extent) {
  if (open_.empty()) return;
  Collection& parent = open_.back();
  // Adds a finished node to its parent. For [[1]] the inner array reaches weight 2 and height 1,
  // the outer one weight 3 and height 2.
  parent.extent.weight += extent.weight;
  parent.extent.height = std::max(parent.extent.height, extent.height + 1);
  // A mapping alternates between key and value with each finished node; a sequence stays at false.
  parent.atKey = parent.isMapping && !parent.atKey;
}

std::size_t YamlParser::addAnchor(const yaml_char_t* name, Anchor anchor) {
  anchors_.push_back(std::move(anchor));
  // A repeated anchor name points to the newest anchor from here on. Earlier entries stay in
  // anchors_, so numbers already handed out remain valid.
  return anchorNumbers_[std::string(view(name))] = anchors_.size() - 1;
}

}  // namespace json
