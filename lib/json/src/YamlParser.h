#pragma once

#include <yaml.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "json/Tokens.h"

namespace json {

struct YamlScalar {
  std::string_view text;
  std::string_view tag;
  bool plain = false;
};

struct YamlEvent {
  TokenKind kind = TokenKind::Scalar;
  /// Of a Name or a Scalar. An alias of a scalar arrives as that scalar.
  YamlScalar scalar;
  /// On the end of an anchored collection, and on the Scalar that stands for an alias of one:
  /// the number of the anchor.
  std::optional<std::size_t> collection;
};

/// Pulls libyaml's events, tells keys from values, resolves aliases and enforces the limits.
class YamlParser {
 public:
  explicit YamlParser(std::string_view text);
  YamlParser(const YamlParser&) = delete;
  YamlParser& operator=(const YamlParser&) = delete;
  ~YamlParser();

  /// The next event of any document, valid until the next call; nothing at the end of the stream.
  std::optional<YamlEvent> next();

  /// After the end of a root value: fails when anything but another document or nothing follows.
  void finishDocument();

  /// The byte offset at which the last event starts, behind its tag and its anchor.
  std::size_t offset();

 private:
  /// What a node would amount to with its aliases written out.
  struct Extent {
    std::size_t weight = 1;
    std::size_t height = 0;
  };

  struct Anchor {
    std::optional<Extent> extent;  // absent while the collection is open
    std::string text;
    std::string tag;
    bool plain = false;
  };

  struct Collection {
    bool isMapping;
    std::optional<std::size_t> anchor;
    Extent extent{1, 1};
    bool atKey = isMapping;
  };

  static int onRead(void* user, unsigned char* buffer, std::size_t capacity, std::size_t* size);
  bool hasTooManyDirectives() const;

  void pull();
  std::size_t offsetOf(const yaml_mark_t& mark);
  std::size_t skipProperties(const yaml_char_t* anchor, const yaml_char_t* tag);

  YamlEvent onScalar();
  YamlEvent onAlias();
  YamlEvent onStart(bool is_mapping, const yaml_char_t* anchor);
  YamlEvent onEnd();

  bool atKey() const { return !open_.empty() && open_.back().atKey; }
  void rejectAsKey() const;
  YamlEvent completeScalar(YamlScalar scalar, Extent extent);
  void complete(Extent extent);
  std::size_t addAnchor(const yaml_char_t* name, Anchor anchor);

  std::string_view text_;
  std::string_view unread_;
  yaml_parser_t parser_{};
  yaml_event_t event_{};
  std::vector<Collection> open_;
  std::vector<Anchor> anchors_;
  std::unordered_map<std::string, std::size_t> anchorNumbers_;
  std::size_t aliasBudget_;
  // libyaml counts characters; these two follow its marks to turn them into bytes.
  std::size_t characterIndex_ = 0;
  std::size_t byteOffset_;
  std::size_t asciiEnd_ = 0;  // of the run of one-byte characters at that offset
};

}  // namespace json
