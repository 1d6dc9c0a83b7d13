/*
 * Builds documents from text and answers questions about them. `fromString` settles the format
 * first, then takes one of two ways: markup goes to the enricher registered for it, or becomes a
 * plain string root if that yields nothing, while JSON, YAML and XML are parsed into a tree with a
 * source map over the same text. The tree, source map and parse result are held so that copies of
 * a document can share them.
 */
#include "spi/Document.h"

#include <utility>

#include "errors/Errors.h"
#include "json/Builder.h"
#include "json/Readers.h"
#include "memory/Pages.h"
#include "spi/DocumentEnricher.h"
#include "spi/Formats.h"
#include "spi/JacksonSourceMap.h"
#include "text/Unicode.h"

namespace vostrela::spi {
namespace {

constexpr std::pair<std::string_view, std::string_view> kExtensions[] = {
    {".yml", Formats::kYaml},  {".yaml", Formats::kYaml},   {".json", Formats::kJson},
    {".xml", Formats::kXml},   {".md", Formats::kMarkdown}, {".markdown", Formats::kMarkdown},
    {".html", Formats::kHtml}, {".htm", Formats::kHtml},    {".xhtml", Formats::kHtml},
};

using Enrichers = std::map<std::string, std::shared_ptr<const DocumentEnricher>, std::less<>>;

// If two services name the same format, the first one loaded wins, as `try_emplace` leaves an
// existing entry alone.
Enrichers buildEnrichers() {
  Enrichers enrichers;
  for (const auto& enricher : load_services<DocumentEnricher>()) {
    enrichers.try_emplace(enricher->format(), enricher);
  }
  return enrichers;
}

// The name takes precedence over the path: "yml" with a path of api.json gives yaml. An unknown
// name such as "csv" is kept and does not fall back to the path.
std::optional<std::string> declared_format(std::optional<std::string_view> name,
                                           std::optional<std::string_view> source_path) {
  if (auto format = Formats::normalize(name)) return format;
  return Formats::normalize(Document::detectFormatFromSourcePath(source_path));
}

}  // namespace

// Members are initialized in the order of their declaration, so `format_` has to stay declared
// before `sourcePath_`: it reads `source_path`, which is moved from right after.
Document::Document(std::optional<json::Tree> root, std::optional<std::string_view> format,
                   std::optional<std::string> source_path,
                   std::shared_ptr<const SourceMap> source_map, Metadata metadata)
    : root_(std::move(root)),
      format_(declared_format(format, source_path)),
      sourcePath_(std::move(source_path)),
      sourceMap_(source_map ? std::move(source_map) : SourceMap::empty()),
      metadata_(std::move(metadata)) {}

std::optional<json::Value> Document::root() const {
  if (!root_) return std::nullopt;
  return root_->root();
}

// The metadata comes first because the root of an enriched document is a projection, not the text.
std::optional<std::string_view> Document::rawContent() const {
  const auto found = metadata_.find(kRawContent);
  if (found != metadata_.end()) return found->second;
  if (root_ && root_->root().isString()) return root_->root().asString();
  return std::nullopt;
}

// The buffer is reserved and its pages are touched before the copy. The assignment then fits the
// reserved capacity, so it fills that same buffer instead of allocating another.
Document Document::enriched(std::string_view raw_content, std::any parse_result) && {
  std::string& kept = metadata_[std::string(kRawContent)];
  kept.reserve(raw_content.size());
  memory::prefault(kept.data(), raw_content.size());
  kept = raw_content;
  parseResult_ = std::make_shared<const std::any>(std::move(parse_result));
  return std::move(*this);
}

// Source maps are compared by address, so they match when both documents hold the same map, as
// copies do.
bool Document::operator==(const Document& other) const {
  return format_ == other.format_ && sourcePath_ == other.sourcePath_ &&
         sourceMap_ == other.sourceMap_ && metadata_ == other.metadata_ && root_ == other.root_;
}

Document Document::fromString(std::string content, std::optional<std::string_view> format_hint,
                              std::optional<std::string> source_path) {
  if (text::is_blank(content)) {
    throw errors::InvalidArgumentError("Document content must not be null or blank");
  }
  const auto declared = declared_format(format_hint, source_path);
  const std::string format = declared ? *declared : std::string(detectFormat(content));

  if (format == Formats::kMarkdown || format == Formats::kHtml) {
    // Without an enricher, or if it returns nothing, the text itself becomes the root, where
    // `rawContent` finds it.
    if (auto enriched = enrich(format, content, source_path)) return std::move(*enriched);
    json::Builder builder;
    return {builder.finish(builder.string(content)), format, std::move(source_path)};
  }
  // `content` is moved from here on. The parser, the source map and the document all work on this
  // one shared string, so the text is not copied for each.
  const auto shared = std::make_shared<const std::string>(std::move(content));
  Document document(parseStructured(shared, format), format, std::move(source_path),
                    JacksonSourceMap::forContent(shared, format));
  document.sourceText_ = shared;
  return document;
}

// An absent path is treated as an empty one, which matches no extension. Case does not matter:
// API.YML gives yaml.
std::optional<std::string_view> Document::detectFormatFromSourcePath(
    std::optional<std::string_view> source_path) {
  const std::string path = text::to_lower(source_path.value_or(""));
  for (const auto& [extension, format] : kExtensions) {
    if (path.ends_with(extension)) return format;
  }
  return std::nullopt;
}

// YAML is the fallback for text that starts with none of the marks, so "# Title" gives yaml;
// Markdown is not recognized from text. Only the first 64 bytes are lower-cased, which is enough
// for both HTML openings, and any other text that starts with "<" counts as XML.
std::string_view Document::detectFormat(std::string_view content) {
  content = text::strip_leading(content);
  if (content.starts_with('{') || content.starts_with('[')) return Formats::kJson;
  if (!content.starts_with('<')) return Formats::kYaml;
  const std::string head = text::to_lower(content.substr(0, 64));
  const bool is_html = head.starts_with("<!doctype html") || head.starts_with("<html");
  return is_html ? Formats::kHtml : Formats::kXml;
}

std::optional<Document> Document::enrich(std::string_view format, std::string_view content,
                                         const std::optional<std::string>& source_path) {
  // The enrichers are collected at the first call and kept for the life of the process; the
  // initialization of a local static is thread-safe.
  static const Enrichers enrichers = buildEnrichers();
  const auto found = enrichers.find(format);
  if (found == enrichers.end()) return std::nullopt;
  return found->second->enrich(content, source_path);
}

json::Tree Document::parseStructured(const std::shared_ptr<const std::string>& content,
                                     const std::string& format) {
  const auto failure = [&] { return "Failed to parse content as " + format; };
  try {
    if (format == Formats::kYaml) return json::read_yaml(*content);
    if (format == Formats::kJson) return json::read_json(content);
    if (format == Formats::kXml) return json::read_xml(*content);
  } catch (const json::LimitError& limit) {
    // The text may well be valid, so the user has to be told what is wrong with it.
    throw errors::IoError(failure() + ": " + limit.what(), std::current_exception());
  } catch (const json::ParseError&) {
    // The parser's exception is passed along as the cause, since this message names only the
    // format.
    throw errors::IoError(failure(), std::current_exception());
  }
  throw errors::InvalidArgumentError("Unknown format: " + format);
}

}  // namespace vostrela::spi
