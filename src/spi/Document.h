#pragma once

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "json/Tree.h"
#include "spi/SourceMap.h"

namespace vostrela::spi {

/// One parsed input. Immutable; copies share the tree and the source map.
class Document {
 public:
  using Metadata = std::map<std::string, std::string, std::less<>>;

  /// The metadata key of a markup document's text.
  static constexpr std::string_view kRawContent = "raw.content";

  /// An absent or blank format is derived from the source path; a null source map is the empty one.
  Document(std::optional<json::Tree> root, std::optional<std::string_view> format,
           std::optional<std::string> source_path, std::shared_ptr<const SourceMap> source_map = {},
           Metadata metadata = {});

  /// Reads UTF-8 text in the format that the hint, else the path, else the text itself names.
  /// Throws InvalidArgumentError for blank text or an unknown format, IoError for malformed text.
  static Document fromString(std::string content, std::optional<std::string_view> format_hint,
                             std::optional<std::string> source_path);

  static std::optional<std::string_view> detectFormatFromSourcePath(
      std::optional<std::string_view> source_path);
  static std::string_view detectFormat(std::string_view content);

  /// Valid as long as this document or a copy of it is.
  std::optional<json::Value> root() const;
  const std::optional<std::string>& format() const { return format_; }
  const std::optional<std::string>& sourcePath() const { return sourcePath_; }
  const SourceMap& sourceMap() const { return *sourceMap_; }
  const Metadata& metadata() const { return metadata_; }

  /// The JSON, YAML or XML text that `fromString` parsed; null for any other document.
  const std::string* sourceText() const { return sourceText_.get(); }

  /// The text of a markup document: its raw content, else a root that is a string.
  std::optional<std::string_view> rawContent() const;

  /// What an enricher makes of its projection: the same with the raw content, and with whatever
  /// else of the parse its validator needs in order not to parse again.
  Document enriched(std::string_view raw_content, std::any parse_result) &&;

  /// What was given to `enriched`; null unless it is of that type.
  template <class ParseResult>
  const ParseResult* parseResult() const {
    return std::any_cast<ParseResult>(parseResult_.get());
  }

  /// The source text and the parse result take no part.
  bool operator==(const Document& other) const;

 private:
  static std::optional<Document> enrich(std::string_view format, std::string_view content,
                                        const std::optional<std::string>& source_path);
  static json::Tree parseStructured(const std::shared_ptr<const std::string>& content,
                                    const std::string& format);

  std::optional<json::Tree> root_;
  std::optional<std::string> format_;
  std::optional<std::string> sourcePath_;
  std::shared_ptr<const SourceMap> sourceMap_;
  Metadata metadata_;
  std::shared_ptr<const std::string> sourceText_;
  std::shared_ptr<const std::any> parseResult_;
};

}  // namespace vostrela::spi
