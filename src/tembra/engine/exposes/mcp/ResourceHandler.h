/*
 * Declares the handler that lists configured resources and turns a URI into content. Each one is
 * held as a `Resource`, which pairs its spec with the parsed URI form, an optional directory and
 * the operation to run. The private helpers are static, as that one entry holds all they need.
 */
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tembra/engine/exposes/ExposedOperation.h"
#include "tembra/engine/util/ServedDirectory.h"
#include "tembra/engine/util/UriTemplate.h"
#include "tembra/spec/exposes/mcp/McpServerSpec.h"

namespace tembra::engine {

/// Lists and reads the resources of one MCP server.
class ResourceHandler {
 public:
  // 16 MiB, or 16,777,216 bytes; a file of exactly that size is still read.
  static constexpr std::size_t kMaxStaticFileSize = std::size_t{16} << 20;

  struct Entry {
    std::string uri;
    std::optional<std::string> name;
    std::optional<std::string> display;
    std::optional<std::string> description;
    std::optional<std::string> mimeType;
  };

  struct ResourceContent {
    std::string uri;
    std::optional<std::string> mimeType;
    // A read sets either this or `blob`, never both.
    std::optional<std::string> text{};
    /// In base64.
    std::optional<std::string> blob{};
  };

  ResourceHandler(const Capability& capability, const spec::McpServerSpec& server);

  /// Without the templates, and with an entry for each file of a directory.
  std::vector<Entry> listAll() const;
  std::vector<Entry> listTemplates() const;

  /// Throws InvalidArgumentError for an unknown URI.
  ResourceContent read(const std::string& uri) const;

 private:
  struct Resource {
    // Refers into the server spec given to the constructor, which must therefore outlive the
    // handler.
    const spec::McpServerResourceSpec& spec;
    UriTemplate uri;
    // Set when the spec has a location; `read` then serves files and does not run `operation`.
    std::optional<ServedDirectory> directory;
    ExposedOperation operation;
  };

  static void listStaticFiles(const Resource& resource, std::vector<Entry>& entries);
  static std::optional<ResourceContent> readStatic(const Resource& resource,
                                                   const std::string& uri);
  static std::optional<ResourceContent> readDynamic(const Resource& resource,
                                                    const std::string& uri);

  std::vector<Resource> resources_;
};

}  // namespace tembra::engine
