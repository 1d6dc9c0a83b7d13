/*
 * Checks over HTTP how a skill server lists, serves and zips the files of a skill's folder, and
 * what it refuses. The fixture lays out a folder with files and with links that lead out of it,
 * plus an empty folder, and starts the server before a test's body runs. Downloads pass through
 * unzip, which turns an archive into a map that can be compared whole.
 */
#include <zip.h>

#include <filesystem>
#include <map>

#include "ServerFixture.h"

namespace {

namespace fs = std::filesystem;
using Files = std::map<std::string, std::string>;

// The names of executable files get a star.
Files unzip(const std::string& bytes) {
  // The zero leaves the buffer with the caller, so bytes must outlive the archive.
  zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, nullptr);
  zip_t* archive = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, nullptr);
  if (bytes.empty() || archive == nullptr) throw std::runtime_error("no zip archive");
  Files files;
  for (zip_int64_t index = 0; index < zip_get_num_entries(archive, 0); ++index) {
    zip_uint32_t attributes = 0;
    zip_file_get_external_attributes(archive, index, 0, nullptr, &attributes);
    const std::string name = zip_get_name(archive, index, 0);
    // The high 16 bits hold the Unix mode and 0100 is the owner's execute bit, so mode 0700 turns
    // "bin/ä b" into "bin/ä b*". Indexing the map adds the name even when the entry is empty.
    std::string& content = files[(attributes >> 16 & 0100) != 0 ? name + '*' : name];
    zip_file_t* file = zip_fopen_index(archive, index, 0);
    for (char byte; zip_fread(file, &byte, 1) == 1;) content += byte;
    zip_fclose(file);
  }
  zip_discard(archive);
  return files;
}

class SkillServerTest : public support::ServerTest {
 protected:
  SkillServerTest() {
    dir.write("grooming/SKILL.md", "# Brush");
    dir.write("grooming/empty", "");
    fs::permissions(dir.write("grooming/bin/ä b", "run"), fs::perms::owner_all);
    // The target's folder also begins with "grooming", so a check that compares paths as plain
    // text prefixes would take it for a part of the skill.
    fs::create_symlink(dir.write("grooming-private/secret", "no"), dir.path() + "/grooming/link");
    // A relative target is resolved from the folder that holds the link, which leads here to
    // grooming-private beside grooming.
    fs::create_directory_symlink("../grooming-private", dir.path() + "/grooming/door");
    fs::create_directory(dir.path() + "/bare");
    start(
        skills("{name: grooming, description: How., location: grooming}, "
               "{name: bare, location: bare}"));
  }

  static std::string skills(const std::string& list) {
    return "exposes: [{type: skill, port: 0, skills: [" + list + "]}]";
  }
};

TEST_F(SkillServerTest, ListsAndServesFiles) {
  // Sizes count bytes, upper case sorts before lower case, and neither link appears in the list.
  const std::pair<std::string, std::string> cases[] = {
      {"", R"(200 {"skills":[{"name":"grooming","description":"How."},{"name":"bare"}]})"},
      {"/bare", R"(200 {"name":"bare","contents":"/skills/bare/contents",)"
                R"("download":"/skills/bare/download"})"},
      {"/grooming/contents",
       R"(200 {"name":"grooming","files":[{"path":"SKILL.md","size":7,"mimeType":"text/markdown"},)"
       R"({"path":"bin/ä b","size":3,"mimeType":"application/octet-stream"},)"
       R"({"path":"empty","size":0,"mimeType":"application/octet-stream"}]})"},
      {"/grooming/contents/bin/%C3%A4%20b", "200 run"},
      {"/other/download", refusal(404, "Unknown skill: other")},
  };
  for (const auto& [path, expected] : cases) {
    EXPECT_EQ(request("GET /skills" + path).text(), expected) << path;
  }
  EXPECT_EQ(request("GET /skills/grooming/contents/SKILL.md").header("Content-Type"),
            "text/markdown; charset=utf-8");
}

TEST_F(SkillServerTest, NothingOutsideTheFolderIsServed) {
  const std::string secret = dir.path() + "/grooming-private/secret";
  // The secret exists, so a 404 means refusal and not a wrong path. "%252e" decodes once to "%2e"
  // and must not be decoded again, a NUL could cut the name down to SKILL.md, and joining an
  // absolute path could replace the folder. "bin" lies inside but is a directory.
  const std::string names[] = {
      "../grooming-private/secret",
      "%2e%2e/grooming-private/secret",
      "%2e%2e%2fgrooming-private%2fsecret",
      "%252e%252e/grooming-private/secret",
      "SKILL.md%00.png",
      secret,
      "%2F" + secret.substr(1),
      "link",
      "door/secret",
      "bin",
  };
  for (const std::string& name : names) {
    EXPECT_EQ(request("GET /skills/grooming/contents/" + name).status, 404) << name;
  }
}

TEST_F(SkillServerTest, DownloadHoldsTheFolderAndNoMore) {
  const auto reply = request("GET /skills/grooming/download");
  EXPECT_EQ(reply.header("Content-Disposition"), R"(attachment; filename="grooming.zip")");
  EXPECT_EQ(unzip(reply.body),
            (Files{{"SKILL.md", "# Brush"}, {"bin/ä b*", "run"}, {"empty", ""}}));
  // An empty folder still gives a valid archive, as unzip throws on an empty body.
  EXPECT_EQ(unzip(request("GET /skills/bare/download").body), Files{});

  // Resizing gives the file a length of 1 GiB without writing its content, well over the limit of
  // 64 MiB. It is added after the start, so the answer depends on the folder as it is at the
  // request.
  fs::resize_file(dir.write("bare/huge", ""), std::size_t{1} << 30);
  EXPECT_EQ(request("GET /skills/bare/download").text(),
            refusal(500, "The skill is larger than 67108864 bytes"));
  EXPECT_EQ(request("GET /skills/bare/contents/huge").status, 500);
}

TEST_F(SkillServerTest, UnusableSkillFailsTheBuild) {
  stop();
  expectBuildFailure(skills("{name: a, location: absent}"), "Skill a: Directory not found");
  expectBuildFailure(skills("{name: a}"), "Skill a: location is required");
  expectBuildFailure(skills("{name: a/b, location: bare}"), "Skill a/b: name must be");
  expectBuildFailure(skills("{name: .., location: bare}"), "Skill ..: name must be");
}

}  // namespace
