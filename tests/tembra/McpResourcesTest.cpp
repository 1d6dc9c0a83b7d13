/*
 * Checks the three kinds of MCP resources: fixed text, the output of steps, and the files of a
 * directory. Resources are served from YAML, listed, and read by URI through the dispatcher. Much
 * of the work lies in which URIs must not match, above all those that would lead out of the
 * directory.
 */
#include <sys/stat.h>

#include <filesystem>

#include "McpFixture.h"
#include "errors/Errors.h"

namespace {

class McpResourcesTest : public support::McpTest {
 protected:
  std::string read(const std::string& uri) const {
    return ask("resources/read", R"({"uri":")" + uri + R"("})");
  }

  void expectContent(const std::string& uri, const std::string& members) const {
    EXPECT_EQ(read(uri), result(R"({"contents":[{"uri":")" + uri + R"(",)" + members + "}]}"));
  }

  // The refusal repeats the URI just as it was sent, without decoding it.
  void expectUnknown(std::initializer_list<std::string> uris) const {
    for (const auto& uri : uris) {
      EXPECT_EQ(read(uri), invalidParams("Unknown resource URI: " + uri));
    }
  }
};

TEST_F(McpResourcesTest, TextsStepsAndTemplates) {
  handle("fail", [](json::Value) -> json::Tree { throw errors::RuntimeError("broken"); });
  serve(R"(resources: [
    {uri: "pets://{id}/{part}.json", name: pet, mimeType: application/json,
     inputParameters: [{name: id, type: integer}, {name: part}],
     steps: [{type: call, name: s, call: echo, inputParameters: {a: ["{{id}}", "{{part}}"]}}]},
    {uri: "pets://0/motto.json", name: motto, label: Motto, mimeType: text/plain, text: "{{woof}}"},
    {uri: "pets://broken", description: Fails., steps: [{type: call, name: s, call: fail}]}])");

  // Templates are missing here and have a list of their own. A resource without a name is listed
  // with null, whereas an unset title, description or type is left out.
  EXPECT_EQ(ask("resources/list"),
            result(R"({"resources":[{"uri":"pets://0/motto.json","name":"motto","title":"Motto",)"
                   R"("mimeType":"text/plain"},)"
                   R"({"uri":"pets://broken","name":null,"description":"Fails."}]})"));
  EXPECT_EQ(ask("resources/templates/list"),
            result(R"({"resourceTemplates":[{"uriTemplate":"pets://{id}/{part}.json",)"
                   R"("name":"pet","mimeType":"application/json"}]})"));

  // The template would match this URI too, with id 0 and part "motto", and is declared first, but
  // the fixed URI wins. Fixed text is not a template, so {{woof}} stays.
  expectContent("pets://0/motto.json", R"("mimeType":"text/plain","text":"{{woof}}")");
  // Matching comes before decoding: %2F does not end the variable, and just the last .json belongs
  // to the template. So id is the number 7 and part is "a/b.json".
  expectContent("pets://7/a%2Fb.json.json",
                R"("mimeType":"application/json","text":"{\"a\":[7,\"a/b.json\"]}")");
  // The URI fits the template, so the fault lies with the argument and the resource is not called
  // unknown.
  EXPECT_EQ(read("pets://7x/a.json"), invalidParams("Argument id must be of type integer"));
  EXPECT_EQ(read("pets://broken"), error(-32603, "Internal error: broken"));
  // In turn: a raw slash inside a variable, an empty variable, text after the end of a template,
  // an escape that is not UTF-8, a broken escape, and text after a fixed URI.
  expectUnknown({"pets://7/a/b.json", "pets://7/.json", "pets://7/a.jsonx", "pets://7/%FF.json",
                 "pets://7/%.json", "pets://brokenx"});
}

TEST_F(McpResourcesTest, FilesOfADirectory) {
  dir.write("docs/sub/a b.md", "# A");
  dir.write("docs/logo.png", "png");
  // A lone byte E9 is not valid UTF-8, so this file must come back as base64 in "blob" although
  // its type is text/plain.
  dir.write("docs/latin.txt", "\xE9");
  dir.write("docs/NOTES", "plain");
  serve(R"(resources: [{uri: "docs://all", name: docs, location: docs}])");

  // Files come sorted, with capitals before small letters. In the URI the space is encoded but the
  // slash between folders is kept; the name shows the plain path.
  EXPECT_EQ(
      ask("resources/list"),
      result(
          R"({"resources":[{"uri":"docs://all/NOTES","name":"NOTES"},)"
          R"({"uri":"docs://all/latin.txt","name":"latin.txt","mimeType":"text/plain"},)"
          R"({"uri":"docs://all/logo.png","name":"logo.png","mimeType":"image/png"},)"
          R"({"uri":"docs://all/sub/a%20b.md","name":"sub/a b.md","mimeType":"text/markdown"}]})"));
  expectContent("docs://all/sub/a%20b.md", R"("mimeType":"text/markdown","text":"# A")");
  expectContent("docs://all/logo.png", R"("mimeType":"image/png","blob":"cG5n")");
  expectContent("docs://all/latin.txt", R"("mimeType":"text/plain","blob":"6Q==")");
  // Changed after the build, to show that contents are read at the request.
  dir.write("docs/NOTES", "edited");
  expectContent("docs://all/NOTES", R"("text":"edited")");
}

TEST_F(McpResourcesTest, NothingOutsideTheDirectory) {
  // The name begins with "docs" as well, so comparing paths as bare text would take this folder
  // for a part of the served one.
  const std::string secret = dir.write("docs-private/secret", "secret");
  dir.write("docs/open", "open");
  std::filesystem::create_symlink(secret, dir.path() + "/docs/file-link");
  std::filesystem::create_symlink("../docs-private", dir.path() + "/docs/dir-link");
  // This link stays inside the directory and is served like a file. The pipe made next is not a
  // regular file; opening it to read could block, as nobody writes to it.
  std::filesystem::create_symlink("open", dir.path() + "/docs/inner-link");
  ::mkfifo((dir.path() + "/docs/pipe").c_str(), 0600);
  serve(R"(resources: [{uri: "d://x/", location: docs}])");

  EXPECT_EQ(ask("resources/list"),
            result(R"({"resources":[{"uri":"d://x/inner-link","name":"inner-link"},)"
                   R"({"uri":"d://x/open","name":"open"}]})"));
  // Leaving the directory is refused even when the path comes back in, as with ../docs/open. A
  // decoded %00 would cut a C string short and turn "open%00.png" into "open".
  expectUnknown({"d://x/../docs-private/secret", "d://x/%2e%2e%2fdocs-private/secret",
                 "d://x/../docs/open", "d://x/" + secret, "d://x/file-link",
                 "d://x/dir-link/secret", "d://x/open%00.png", "d://x/pipe", "d://x/"});
}

TEST_F(McpResourcesTest, UnusableResourceFailsTheBuild) {
  // In turn: a directory that does not exist, a brace left open, two variables with nothing
  // between them to show where the first ends, and a resource with nothing to read.
  for (const std::string resource : {R"({uri: "a://b", location: nowhere})", R"({uri: "a://{b"})",
                                     R"({uri: "a://{b}{c}", text: x})", R"({uri: "a://{b}"})"}) {
    EXPECT_THROW(serve("resources: [" + resource + "]"), errors::InvalidArgumentError) << resource;
  }
}

}  // namespace
