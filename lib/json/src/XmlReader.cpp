#include <libxml/parser.h>

#include <exception>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "dynlib/Library.h"
#include "json/Builder.h"
#include "json/Nesting.h"
#include "json/Readers.h"
#include "text/StringSet.h"
#include "text/Unicode.h"
#include "text/Utf8.h"

namespace json {
namespace {

struct Libxml : dynlib::Library {
  Libxml() : Library("libxml2.so.2") { xmlInitParser(); }

  DYNLIB_SYMBOL(xmlCreateIOParserCtxt);
  DYNLIB_SYMBOL(xmlCtxtUseOptions);
  DYNLIB_SYMBOL(xmlDictSize);
  DYNLIB_SYMBOL(xmlFreeDoc);
  DYNLIB_SYMBOL(xmlFreeParserCtxt);
  DYNLIB_SYMBOL(xmlHashDefaultDeallocator);
  DYNLIB_SYMBOL(xmlHashFree);
  DYNLIB_SYMBOL(xmlInitParser);
  DYNLIB_SYMBOL(xmlParseDocument);
};

const Libxml& xml() { return dynlib::open<Libxml>(); }

// libxml2 describes an attribute by five pointers: local name, prefix, URI, value, end of value.
constexpr int kAttributeFields = 5;

// libxml2 takes quadratic time in the attributes of an element and in the distinct names.
void check_limits(const xmlParserCtxt& context) {
  constexpr int kMaxAttributes = 10'000;
  constexpr int kMaxNames = 250'000;
  // The attribute array grows by doubling, and a namespace declaration takes two entries.
  if (context.maxatts > 2 * kAttributeFields * (kMaxAttributes + 1) ||
      context.nsNr > 2 * kMaxAttributes) {
    throw LimitError("an element has too many attributes");
  }
  if (xml().xmlDictSize(context.dict) > kMaxNames)
    throw LimitError("there are too many distinct names");
}

const char* chars(const xmlChar* text) { return reinterpret_cast<const char*>(text); }

// With entity substitution off, libxml2 hands every "&" of an attribute over as "&#38;".
std::string attribute_text(std::string_view raw) {
  constexpr std::string_view kAmpersand = "&#38;";
  std::string text;
  for (auto at = raw.find(kAmpersand); at != std::string_view::npos; at = raw.find(kAmpersand)) {
    text += raw.substr(0, at + 1);
    raw.remove_prefix(at + kAmpersand.size());
  }
  return text += raw;
}

/// An open element: its text, and its attributes and children grouped by name.
class Element {
 public:
  void appendText(std::string_view text) { text_ += text; }

  void add(std::string_view name, Value value) {
    const auto [number, is_new] = names_.insert(name);
    if (is_new) groups_.emplace_back();
    groups_[number].push_back(value);
  }

  Value finish(Builder& builder, bool is_root) const {
    if (groups_.empty() && !is_root) return builder.string(text_);
    std::vector<Member> members;
    members.reserve(groups_.size() + 1);
    for (const std::vector<Value>& group : groups_) {
      members.push_back(
          {names_[members.size()], group.size() == 1 ? group.front() : builder.array(group)});
    }
    if (!text::is_blank(text_)) members.push_back({"", builder.string(text_)});
    return builder.object(members);
  }

 private:
  text::StringSet names_;
  std::vector<std::vector<Value>> groups_;
  std::string text_;
};

/// Builds the tree from SAX events. Nothing that a DTD says takes effect.
class XmlReader {
 public:
  explicit XmlReader(std::string_view text) : unread_(text::without_byte_order_mark(text)) {}

  Tree read() {
    xmlSAXHandler handler{};
    handler.initialized = XML_SAX2_MAGIC;
    handler.externalSubset = onEndOfDoctype;
    handler.getParameterEntity = onParameterEntity;
    handler.startElementNs = onStart;
    handler.endElementNs = onEnd;
    handler.characters = handler.ignorableWhitespace = handler.cdataBlock = onText;
    handler.serror = onError;
    context_.reset(
        xml().xmlCreateIOParserCtxt(&handler, this, onRead, nullptr, this, XML_CHAR_ENCODING_NONE));
    if (!context_) throw std::bad_alloc();
    // The text is UTF-8 by now, whatever its declaration says. HUGE leaves the limits to us.
    xml().xmlCtxtUseOptions(context_.get(),
                            XML_PARSE_NONET | XML_PARSE_IGNORE_ENC | XML_PARSE_HUGE);
    xml().xmlParseDocument(context_.get());
    if (failure_) std::rethrow_exception(failure_);
    if (!root_) throw ParseError("no root element");
    return builder_.finish(*root_);
  }

 private:
  struct FreeContext {
    void operator()(xmlParserCtxt* context) const {
      xml().xmlFreeDoc(context->myDoc);  // made for entity declarations even in SAX mode
      xml().xmlFreeParserCtxt(context);
    }
  };

  bool isDone() const { return failure_ || root_; }

  /// Runs a callback's work; an exception must not unwind through libxml2.
  template <class Work>
  static void guarded(void* user, Work work) {
    auto& self = *static_cast<XmlReader*>(user);
    if (self.isDone()) return;
    try {
      work(self);
    } catch (...) {
      self.failure_ = std::current_exception();
    }
  }

  // Ending the input is also how the parse is stopped: xmlStopParser is not safe in every callback.
  static int onRead(void* user, char* buffer, int capacity) {
    std::size_t size = 0;
    guarded(user, [&](XmlReader& self) {
      if (self.context_) check_limits(*self.context_);
      size = self.unread_.copy(buffer, static_cast<std::size_t>(capacity));
      self.unread_.remove_prefix(size);
    });
    return static_cast<int>(size);
  }

  // libxml2 notes a DTD's attribute defaults and types by itself, and would apply them everywhere.
  static void onEndOfDoctype(void* user, const xmlChar*, const xmlChar*, const xmlChar*) {
    xmlParserCtxt& context = *static_cast<XmlReader*>(user)->context_;
    xml().xmlHashFree(std::exchange(context.attsDefault, nullptr), xml().xmlHashDefaultDeallocator);
    xml().xmlHashFree(std::exchange(context.attsSpecial, nullptr), nullptr);
  }

  // No declaration is kept, so libxml2 must take a parameter entity for one declared elsewhere.
  static xmlEntityPtr onParameterEntity(void* user, const xmlChar*) {
    xmlParserCtxt& context = *static_cast<XmlReader*>(user)->context_;
    context.hasPErefs = 1;
    context.standalone = 0;
    return nullptr;
  }

  static void onStart(void* user, const xmlChar*, const xmlChar*, const xmlChar*, int,
                      const xmlChar**, int count, int, const xmlChar** attributes) {
    guarded(user, [&](XmlReader& self) {
      check_nesting(self.open_.size() + 1);
      Element& element = self.open_.emplace_back();
      for (int index = 0; index < count; ++index) {
        const xmlChar** fields = attributes + index * kAttributeFields;
        element.add(chars(fields[0]),
                    self.builder_.string(attribute_text({chars(fields[3]), chars(fields[4])})));
      }
    });
  }

  static void onEnd(void* user, const xmlChar* name, const xmlChar*, const xmlChar*) {
    guarded(user, [&](XmlReader& self) {
      const Value value = self.open_.back().finish(self.builder_, self.open_.size() == 1);
      self.open_.pop_back();
      if (self.open_.empty()) {
        self.root_ = value;
      } else {
        self.open_.back().add(chars(name), value);
      }
    });
  }

  static void onText(void* user, const xmlChar* text, int size) {
    guarded(user, [&](XmlReader& self) {
      if (!self.open_.empty()) self.open_.back().appendText({chars(text), chars(text) + size});
    });
  }

  static void onError(void* user, xmlErrorPtr error) {
    guarded(user, [&](XmlReader&) {
      // libxml2 would go on without an entity that an unread DTD may declare, losing its text.
      const bool loses_text =
          error->code == XML_WAR_UNDECLARED_ENTITY && error->level == XML_ERR_ERROR;
      if (error->level != XML_ERR_FATAL && !loses_text) return;
      const int column = error->int2;
      throw ParseError(error->line, column,
                       text::trim(error->message != nullptr ? error->message : ""));
    });
  }

  std::string_view unread_;
  Builder builder_;
  std::vector<Element> open_;
  std::optional<Value> root_;
  std::exception_ptr failure_;
  std::unique_ptr<xmlParserCtxt, FreeContext> context_;
};

}  // namespace

Tree read_xml(std::string_view text) { return XmlReader(text).read(); }

}  // namespace json
