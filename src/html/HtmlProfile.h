#pragma once

#include <string_view>

#include "html/HtmlParseResult.h"

namespace vostrela::html {

/// What a kind of page may hold and must hold. The defaults are those of any web page.
class HtmlProfile {
 public:
  virtual ~HtmlProfile() = default;

  virtual bool allowsInlineStyles() const { return true; }
  virtual bool allowsScripts() const { return true; }
  virtual std::string_view parserMode() const { return kDocumentMode; }
  /// A language and a title.
  virtual bool requiresDocumentStructure() const { return false; }
};

class GenericHtmlProfile final : public HtmlProfile {};

class DocumentHtmlProfile final : public HtmlProfile {
 public:
  bool requiresDocumentStructure() const override { return true; }
};

class FragmentHtmlProfile final : public HtmlProfile {
 public:
  std::string_view parserMode() const override { return kFragmentMode; }
};

class EmailHtmlProfile final : public HtmlProfile {
 public:
  bool allowsScripts() const override { return false; }
};

class EmbeddedUiHtmlProfile final : public HtmlProfile {
 public:
  bool allowsInlineStyles() const override { return false; }
  bool allowsScripts() const override { return false; }
  std::string_view parserMode() const override { return kFragmentMode; }
};

}  // namespace vostrela::html
