/*
 * Answers the read requests for skills: the catalog, one skill's details, its file list, one file,
 * and a zip of them all. SkillServerResource::handle finds the skill by the path's first variable
 * and passes it to the get of the subclass, so an unknown skill is refused in one place. What
 * touches files goes through find_file, which leaves the mapping of names to paths to the skill's
 * directory.
 */
#include "tembra/engine/exposes/skill/SkillResources.h"

#include <filesystem>

#include "io/Files.h"
#include "tembra/engine/util/MediaTypes.h"
#include "tembra/engine/util/OptionalValues.h"
#include "text/Utf8.h"
#include "ziparchive/Writer.h"

namespace tembra::engine {
namespace {

namespace fs = std::filesystem;

struct File {
  std::string name;
  std::string path;
  std::size_t size;
};

// Empty when the directory has no path for the name. The size is taken here, before any reading,
// so that callers can refuse a large file without loading it; file_size throws when it cannot
// tell.
std::optional<File> find_file(const Skill& skill, const std::string& name) {
  const auto path = skill.directory.resolve(name);
  if (!path) return std::nullopt;
  return File{name, *path, fs::file_size(*path)};
}

std::vector<File> files_of(const Skill& skill) {
  std::vector<File> files;
  for (const std::string& name : skill.directory.list()) {
    // A listed name that does not resolve is left out instead of failing the whole list.
    if (auto file = find_file(skill, name)) files.push_back(std::move(*file));
  }
  return files;
}

std::string media_type_of(const File& file) {
  return std::string(probeMimeType(file.name).value_or(kUnknownMediaType));
}

// Looks at the owner's bit only, and at the target of a symbolic link.
bool is_executable(const File& file) {
  return (fs::status(file.path).permissions() & fs::perms::owner_exec) != fs::perms::none;
}

Response too_large(const std::string& what) {
  return error_response(
      500, what + " is larger than " + std::to_string(SkillServerResource::kMaxSize) + " bytes");
}

}  // namespace

Response CatalogResource::handle(const Request&, const PathVariables&) const {
  json::Builder builder;
  std::vector<json::Value> entries;
  for (const Skill& skill : skills_) {
    entries.push_back(builder.object({
        {"name", builder.string(skill.spec.name)},
        {"description", optional_value(builder, skill.spec.description)},
    }));
  }
  return json_response(builder.object({{"skills", builder.array(entries)}}));
}

Response SkillServerResource::handle(const Request&, const PathVariables& variables) const {
  const std::string& name = variables.front().value;
  for (const Skill& skill : skills_) {
    if (skill.spec.name == name) return get(skill, variables);
  }
  return error_response(404, "Unknown skill: " + name);
}

Response DetailResource::get(const Skill& skill, const PathVariables&) const {
  // The name goes in unescaped: SkillServerAdapter admits only names that percent-encoding leaves
  // unchanged.
  const std::string path = "/skills/" + skill.spec.name;
  json::Builder builder;
  return json_response(builder.object({
      {"name", builder.string(skill.spec.name)},
      {"description", optional_value(builder, skill.spec.description)},
      {"contents", builder.string(path + "/contents")},
      {"download", builder.string(path + "/download")},
  }));
}

Response ContentsResource::get(const Skill& skill, const PathVariables&) const {
  json::Builder builder;
  std::vector<json::Value> entries;
  for (const File& file : files_of(skill)) {
    entries.push_back(builder.object({
        {"path", builder.string(file.name)},
        {"size", json::Value::integer(static_cast<std::int64_t>(file.size))},
        {"mimeType", builder.string(media_type_of(file))},
    }));
  }
  return json_response(builder.object(
      {{"name", builder.string(skill.spec.name)}, {"files", builder.array(entries)}}));
}

Response FileResource::get(const Skill& skill, const PathVariables& variables) const {
  // The file is the route's last variable, the skill its first.
  const auto file = find_file(skill, variables.back().value);
  if (!file) return error_response(404, "Not found");
  if (file->size > kMaxSize) return too_large(file->name);

  std::string bytes = io::read_file(file->path);
  std::string media_type = media_type_of(*file);
  // A charset is promised only for text whose bytes bear it out; other text goes out without one,
  // so the client is not told to decode it wrongly.
  if (media_type.starts_with("text/") && !text::find_invalid_utf8(bytes)) {
    media_type += "; charset=utf-8";
  }
  return {200, {{"Content-Type", media_type}}, std::move(bytes)};
}

Response DownloadResource::get(const Skill& skill, const PathVariables&) const {
  std::vector<ziparchive::Entry> entries;
  std::size_t size = 0;
  for (const File& file : files_of(skill)) {
    size += file.size;
    // Tested on the running sum before the file is read: with 40 MiB taken and 30 MiB next, 70 MiB
    // exceeds the 64 MiB limit and the second file is not loaded. A sum of exactly 64 MiB passes.
    if (size > kMaxSize) return too_large("The skill");
    entries.push_back({file.name, io::read_file(file.path), is_executable(file)});
  }
  return {200,
          {{"Content-Type", "application/zip"},
           {"Content-Disposition", "attachment; filename=\"" + skill.spec.name + ".zip\""}},
          ziparchive::write(entries)};
}

}  // namespace tembra::engine
