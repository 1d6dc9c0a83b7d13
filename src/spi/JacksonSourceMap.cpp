#include "spi/JacksonSourceMap.h"

#include <vector>

#include "json/Tokens.h"
#include "spi/Formats.h"
#include "spi/YamlScalarEnds.h"
#include "text/TextCursor.h"
#include "text/Utf8.h"

namespace vostrela::spi {
namespace {

using json::TokenKind;

/// Records the range of each value under its document path.
class Indexer final : public json::TokenHandler {
 public:
  Indexer(std::string_view content, bool is_yaml, PathTable& table)
      : cursor_(content), table_(table) {
    if (is_yaml) scalarEnds_.emplace(text::without_byte_order_mark(content));
  }

  bool onToken(const json::Token& token) override {
    switch (token.kind) {
      case TokenKind::Name: step_.assign(1, '.').append(token.name); break;
      case TokenKind::EndObject:
      case TokenKind::EndArray: frames_.pop_back(); break;
      default: onValue(token);
    }
    return true;
  }

 private:
  struct Frame {
    PathTable::Path path;
    std::size_t nextIndex;
    bool isObject;
  };

  void onValue(const json::Token& token) {
    const bool is_scalar = token.kind == TokenKind::Scalar;
    const text::Position start = cursor_.advanceTo(token.offset);
    const text::Position end =
        is_scalar && scalarEnds_ ? scalarEnds_->endOfYamlScalar(start) : start;
    const PathTable::Path path = nextPath();
    table_.recordFirst(path, {start.line, start.column, end.line, end.column, /*zeroBased=*/true});
    if (!is_scalar) frames_.push_back({path, 0, token.kind == TokenKind::StartObject});
  }

  PathTable::Path nextPath() {
    if (frames_.empty()) return table_.extend(PathTable::kEmptyPath, "$");
    Frame& frame = frames_.back();
    if (!frame.isObject) step_.assign(1, '[').append(std::to_string(frame.nextIndex++)) += ']';
    return table_.extend(frame.path, step_);
  }

  text::TextCursor cursor_;
  std::optional<YamlScalarEnds> scalarEnds_;
  PathTable& table_;
  std::vector<Frame> frames_;
  std::string step_;
};

}  // namespace

std::shared_ptr<const SourceMap> JacksonSourceMap::forContent(
    std::shared_ptr<const std::string> content, std::string_view format) {
  if (format != Formats::kJson && format != Formats::kYaml) return empty();
  return std::shared_ptr<const SourceMap>(
      new JacksonSourceMap(std::move(content), format == Formats::kYaml));
}

std::optional<SourceRange> JacksonSourceMap::resolve(std::string_view path) const {
  std::call_once(indexed_, [this] { table_ = index(*content_, isYaml_); });
  return table_.find(path);
}

PathTable JacksonSourceMap::index(const std::string& content, bool is_yaml) {
  PathTable table;
  Indexer indexer(content, is_yaml, table);
  try {
    is_yaml ? json::scan_yaml(content, indexer) : json::scan_json(content, indexer);
  } catch (const json::ParseError&) {
    return {};
  }
  return table;
}

}  // namespace vostrela::spi
