/*
 * Serves the resources of an MCP server from three sources: a fixed text, an operation that is
 * run, and the files of a directory. The constructor first refuses resources that overlap, then
 * turns each into an entry of `resources_`, which later calls only read. Listing separates plain
 * URIs from templates, while `read` offers the URI to one resource after another until one returns
 * content. An empty result from `readStatic` or `readDynamic` means that the resource does not
 * answer for the URI, whereas an exception ends the search.
 */
#include "tembra/engine/exposes/mcp/ResourceHandler.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include "errors/Errors.h"
#include "io/Files.h"
#include "tembra/engine/util/files/MediaTypes.h"
#include "text/Base64.h"
#include "text/Unicode.h"
#include "text/Url.h"
#include "text/Utf8.h"

namespace tembra::engine {
namespace {

using Spec = spec::McpServerResourceSpec;

ResourceHandler::Entry entry_of(const Spec& spec) {
  const auto name = spec.name.empty() ? std::nullopt : std::optional(spec.name);
  return {spec.uri, name, spec.label, spec.description, spec.mimeType};
}

// The closing slash keeps siblings apart: the directory `x:/docs` gets the prefix `x:/docs/`,
// which `x:/docs-old/a` does not start with.
std::string files_prefix(const Spec& spec) {
  return spec.uri.ends_with('/') ? spec.uri : spec.uri + '/';
}

// Encodes segment by segment so that the slashes between them stay: `a b/c.txt` becomes
// `a%20b/c.txt`. `readStatic` undoes this when the listed URI comes back.
std::string encode_path(std::string_view path) {
  std::vector<std::string> segments;
  for (const auto segment : text::split(path, '/')) {
    segments.push_back(text::percent_encode(segment));
  }
  return text::join(segments, "/");
}

// A configured type holds for every file of the directory; without one the file's name decides.
std::optional<std::string> mime_type_of(const Spec& spec, std::string_view file_name) {
  return spec.mimeType ? spec.mimeType : std::optional<std::string>(probeMimeType(file_name));
}

bool uriMatchesStatic(const Spec& spec, const std::string& uri) {
  return uri.starts_with(files_prefix(spec));
}

/// The URI's variables as an object of arguments, or the missing value when it has another form.
json::Tree matchTemplate(const UriTemplate& form, const InputParameters& parameters,
                         const std::string& uri) {
  const auto variables = form.match(uri);
  // Differs from a URI that matches without variables, which gives an empty object and so counts
  // as a match in `readDynamic`.
  if (!variables) return {};
  json::Builder builder;
  std::vector<json::Member> arguments;
  for (const auto& [name, value] : *variables) {
    arguments.push_back({name, parameters.fromText(builder, name, value)});
  }
  return builder.finish(builder.object(arguments));
}

ResourceHandler::ResourceContent readBinaryDynamic(const Spec& spec, const std::string& uri,
                                                   const BinaryContent& binary) {
  // The configured type wins over the one that came with the bytes.
  return {.uri = uri,
          .mimeType = spec.mimeType.value_or(binary.mediaType),
          .blob = text::base64_encode(binary.bytes)};
}

/// The same for templates that match the same URIs, whatever their variables are called.
std::string shape_of(const Spec& spec) {
  std::string shape;
  for (std::size_t at = 0; at < spec.uri.size(); ++at) {
    shape += spec.uri[at];
    // Jumps to the closing brace, so the name is dropped: `x:/{id}/log` and `x:/{key}/log` both
    // give `x:/{/log`. An unclosed brace skips to the end of the URI.
    if (spec.uri[at] == '{') at = std::min(spec.uri.find('}', at), spec.uri.size() - 1);
  }
  return shape;
}

// Of two resources that one URI reads, the later would be listed but never read. The files of a
// directory may have any URI below it.
void require_one_resource_per_uri(const spec::McpServerSpec& server) {
  const auto& resources = server.resources;
  const auto both = [&](std::size_t earlier, std::size_t later) {
    const auto named = [&](std::size_t index) {
      return "resources[" + std::to_string(index) + "] (" + resources[index].uri + ")";
    };
    throw errors::InvalidArgumentError("Server " + server.shownName() + ": " + named(earlier) +
                                       " and " + named(later) + " can be read by one URI");
  };
  std::map<std::string, std::size_t> shapes;
  for (std::size_t index = 0; index < resources.size(); ++index) {
    const Spec& spec = resources[index];
    const auto [earlier, added] = shapes.emplace(shape_of(spec), index);
    if (!added) both(earlier->second, index);
    // Templates are compared by shape alone; they may overlap plain resources, which `read` tries
    // first.
    if (spec.isTemplate()) continue;
    for (std::size_t other = 0; other < index; ++other) {
      const Spec& before = resources[other];
      if (before.isTemplate()) continue;
      // Either of the two may be the directory, so both directions are tested: `x:/docs` with
      // files clashes with a plain `x:/docs/a` whichever comes first.
      if (before.location && spec.uri.starts_with(files_prefix(before))) both(other, index);
      if (spec.location && before.uri.starts_with(files_prefix(spec))) both(other, index);
    }
  }
}

}  // namespace

ResourceHandler::ResourceHandler(const Capability& capability, const spec::McpServerSpec& server) {
  require_one_resource_per_uri(server);
  for (const Spec& spec : server.resources) {
    resources_.push_back({spec, UriTemplate(spec.uri),
                          std::optional<ServedDirectory>(spec.location),
                          ExposedOperation(capability, server, spec, spec.uri)});
    for (const std::string& name : resources_.back().uri.names()) {
      // A fixed text needs no parameters, since `readDynamic` returns it without running the
      // operation.
      if (!spec.text &&
          std::ranges::count(spec.inputParameters, name, &spec::InputParameterSpec::name) == 0) {
        throw errors::InvalidArgumentError("Resource " + spec.uri + " has no input parameter " +
                                           name);
      }
    }
  }
}

std::vector<ResourceHandler::Entry> ResourceHandler::listAll() const {
  std::vector<Entry> entries;
  for (const Resource& resource : resources_) {
    if (resource.directory) {
      listStaticFiles(resource, entries);
    } else if (!resource.spec.isTemplate()) {
      entries.push_back(entry_of(resource.spec));
    }
  }
  return entries;
}

std::vector<ResourceHandler::Entry> ResourceHandler::listTemplates() const {
  std::vector<Entry> entries;
  for (const Resource& resource : resources_) {
    if (resource.spec.isTemplate()) entries.push_back(entry_of(resource.spec));
  }
  return entries;
}

ResourceHandler::ResourceContent ResourceHandler::read(const std::string& uri) const {
  // Templates come last, so that none hides a resource that is listed.
  for (const bool templates : {false, true}) {
    for (const Resource& resource : resources_) {
      if (resource.spec.isTemplate() != templates) continue;
      // A file that the directory lacks gives an empty result, so a template may still answer for
      // the same URI.
      auto content = resource.directory ? readStatic(resource, uri) : readDynamic(resource, uri);
      if (content) return std::move(*content);
    }
  }
  throw errors::InvalidArgumentError("Unknown resource URI: " + uri);
}

void ResourceHandler::listStaticFiles(const Resource& resource, std::vector<Entry>& entries) {
  const Spec& spec = resource.spec;
  for (const std::string& name : resource.directory->list()) {
    entries.push_back({files_prefix(spec) + encode_path(name), name, spec.label, spec.description,
                       mime_type_of(spec, name)});
  }
}

std::optional<ResourceHandler::ResourceContent> ResourceHandler::readStatic(
    const Resource& resource, const std::string& uri) {
  if (!uriMatchesStatic(resource.spec, uri)) return std::nullopt;
  // Decoding comes after the prefix is cut off and before `resolve`, which therefore judges the
  // name with escapes such as `%2E` already undone.
  const auto name = text::percent_decode(uri.substr(files_prefix(resource.spec).size()));
  const auto path = name ? resource.directory->resolve(*name) : std::nullopt;
  if (!path) return std::nullopt;

  // Checked before the read, so that an oversized file is not loaded into memory first.
  if (std::filesystem::file_size(*path) > kMaxStaticFileSize) {
    throw errors::IoError(*name + " is larger than " + std::to_string(kMaxStaticFileSize) +
                          " bytes");
  }
  std::string bytes = io::read_file(*path);
  ResourceContent content{uri, mime_type_of(resource.spec, *name)};
  // A known media type decides; without one, a zero byte marks the file as binary.
  const bool is_binary =
      content.mimeType ? isBinaryMime(*content.mimeType) : bytes.find('\0') != std::string::npos;
  // Text in a JSON reply has to be UTF-8, so a file declared as text but holding other bytes goes
  // out as base64 too.
  if (is_binary || text::find_invalid_utf8(bytes)) {
    content.blob = text::base64_encode(bytes);
  } else {
    content.text = std::move(bytes);
  }
  return content;
}

std::optional<ResourceHandler::ResourceContent> ResourceHandler::readDynamic(
    const Resource& resource, const std::string& uri) {
  const Spec& spec = resource.spec;
  const json::Tree arguments = matchTemplate(resource.uri, resource.operation.parameters(), uri);
  if (arguments.root().isMissing()) return std::nullopt;
  if (spec.text) return ResourceContent{uri, spec.mimeType, spec.text};

  const StepExecutionResult output = resource.operation.run(arguments.root());
  if (output.binary) return readBinaryDynamic(spec, uri, *output.binary);
  return ResourceContent{uri, spec.mimeType, output.text()};
}

}  // namespace tembra::engine
