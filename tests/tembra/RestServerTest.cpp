/*
 * Checks the REST server over HTTP: how a request finds its operation, where arguments are taken
 * from, and which status tells whose fault a failure is. rest() and route() put together the YAML,
 * start() runs it, and request() gives the reply, whose text() is the status, a space and the
 * body. The echo step returns its input, so the body shows what the server understood. Routes that
 * clash are checked at the build, without a request.
 */
#include "ServerFixture.h"
#include "support/TestServer.h"

namespace {

using support::TestServer;

class RestServerTest : public support::ServerTest {
 protected:
  // Port 0 lets the system pick a free port, so tests can run side by side.
  static std::string rest(const std::string& resources, const std::string& sections = "") {
    return "{exposes: [{type: rest, port: 0, resources: [" + resources + "]}], " + sections + "}";
  }

  /// A resource whose one operation answers with `label`. Its parameters name no place.
  static std::string route(const std::string& method, const std::string& path,
                           const std::string& label, const std::string& parameters = "") {
    // The text ends in a comma so that several routes can be joined with "+"; YAML allows one
    // after the last entry. The label may hold variables, as in "pet {{id}}".
    return "{path: '" + path + "', operations: [{method: " + method + ", inputParameters: [" +
           parameters + "], steps: [{type: call, name: s, call: echo, inputParameters: {at: '" +
           label + "'}}]}]},";
  }
};

TEST_F(RestServerTest, RoutesByPathAndMethod) {
  // The last resource has an operation with no members: it answers GET, and having no steps it
  // replies 204.
  start(rest(route("GET", "/pets/{id}", "pet {{id}}", "{name: id}") +
             route("DELETE", "/pets/{id}", "gone {{id}}", "{name: id}") +
             route("GET", "/pets/new", "form") + route("POST", "/pets/ä b", "odd") +
             "{path: /nothing, operations: [{}]}"));
  // Fixed text beats a variable, though /pets/{id} is declared first. DELETE /pets/new still
  // reaches the variable, because the fixed path has no DELETE. The path is split before it is
  // decoded, so %2F is part of a value and not a separator. Decoding happens once, so %2541
  // becomes %41, and a plus sign stays a plus. HEAD is answered by the GET route without a body.
  const std::pair<std::string, std::string> cases[] = {
      {"GET /pets/7?other=1", R"(200 {"at":"pet 7"})"},
      {"GET /pets/a%2Fb%2541%00+", R"(200 {"at":"pet a/b%41\u0000+"})"},
      {"GET /pets/new", R"(200 {"at":"form"})"},
      {"GET /p%65ts/n%65w", R"(200 {"at":"form"})"},
      {"DELETE /pets/new", R"(200 {"at":"gone new"})"},
      {"POST /pets/%C3%a4%20b", R"(200 {"at":"odd"})"},
      {"HEAD /pets/7", "200 "},
      {"GET /nothing", "204 "},
      {"GET /pets/", refusal(404, "Not found")},
      {"GET /pets/7/toys", refusal(404, "Not found")},
      {"GET /pets%2F7", refusal(404, "Not found")},
      {"GET /pets/%zz", refusal(400, "The path is malformed")},
      {"PUT /pets/7", refusal(405, "Method not allowed")},
  };
  for (const auto& [line, expected] : cases) EXPECT_EQ(request(line).text(), expected) << line;
  // Allow covers the methods of this path, sorted, with HEAD added because there is a GET.
  EXPECT_EQ(request("PUT /pets/7").header("Allow"), "DELETE, GET, HEAD");
  EXPECT_EQ(request("GET /pets/7").header("Content-Type"), "application/json");
}

TEST_F(RestServerTest, ArgumentsComeFromTheirPlacesAndAreChecked) {
  // The parameter toys names no place and no variable of the path, so it is taken from the body.
  // In the routes above, an id without a place is taken from the path, since a variable has its
  // name.
  start(rest(R"({path: '/pets/{id}', operations: [{method: PUT,
    inputParameters: [{name: id, in: path, type: integer}, {name: dry, in: query, type: boolean},
                      {name: X-Tag, in: header, pattern: '^[a-z]+$'},
                      {name: toys, type: array, required: true}],
    steps: [{type: call, name: s, call: echo, inputParameters:
             {id: '{{id}}', dry: '{{dry}}', tag: '{{X-Tag}}', toys: '{{toys}}'}}]}]})"));
  const std::string toys = R"({"toys":[1]})";
  // An argument counts just in its own place: id and X-Tag in the query are ignored, toys in the
  // query leaves it missing, and id in the body is unknown. Header names match in either case.
  // Arguments not given are left out of the output.
  const struct {
    std::string target, headers, body, expected;
  } cases[] = {
      {"7?dry=true", "x-tag: ab\r\n", toys, R"(200 {"id":7,"dry":true,"tag":"ab","toys":[1]})"},
      {"7?id=8&X-Tag=a", "", toys, R"(200 {"id":7,"toys":[1]})"},
      {"x", "", toys, refusal(400, "Argument id must be of type integer")},
      {"7?dry=1", "", toys, refusal(400, "Argument dry must be of type boolean")},
      {"7?dry=true&dry=false", "", toys, refusal(400, "Argument dry is given more than once")},
      {"7?dry=%FF", "", toys, refusal(400, "Argument dry is not UTF-8")},
      {"7", "X-Tag: A\r\n", toys, refusal(400, "Argument X-Tag must match ^[a-z]+$")},
      {"7?toys=[]", "", "", refusal(400, "Missing required argument: toys")},
      {"7", "", R"({"toys":[],"id":8})", refusal(400, "Unknown argument: id")},
      {"7", "", "[]", refusal(400, "The body must be a JSON object")},
      {"7", "", "\"\xFF\"", refusal(400, "The body is not UTF-8")},
  };
  for (const auto& [target, headers, body, expected] : cases) {
    EXPECT_EQ(request("PUT /pets/" + target, headers, body).text(), expected) << target << body;
  }
  // The second body nests 100,000 lists. It has to end in a plain 400 and not in a stack overflow.
  // The rest of the message is the parser's, so the start is enough.
  for (const std::string& body : {toys + "x", support::repeat("[", 100'000)}) {
    const std::string reply = request("PUT /pets/7", "", body).text();
    EXPECT_TRUE(reply.starts_with(R"(400 {"error":"The body is not JSON: )")) << reply;
  }
}

TEST_F(RestServerTest, StatusSaysWhoFailed) {
  // Both replies carry the same bytes and type, so just the status can make the difference between
  // the logo and the missing file.
  const TestServer upstream([](const auto& request, const auto& connection) {
    connection.reply(request.target == "/logo" ? 200 : 404, "\x89PNG",
                     "Content-Type: image/png\r\n");
  });
  start(rest(
      R"(
    {path: '/files/{file}', operations: [{inputParameters: [{name: file}],
      steps: [{type: call, name: s, call: store/files/get, inputParameters: {file: '{{file}}'}}]}]},
    {path: /broken, operations: [{steps: [{type: call, name: s, call: absent}]}]})",
      "consumes: [{type: http, namespace: store, baseUri: '" + upstream.url() +
          "', resources: [{name: files, path: '/{file}', operations: [{name: get, format: binary, "
          "inputParameters: [{name: file, in: path}]}]}]}]"));
  // A binary result is passed on as raw bytes with the type that the upstream gave, not wrapped in
  // JSON.
  const auto logo = request("GET /files/logo");
  EXPECT_EQ(logo.text(), "200 \x89PNG");
  EXPECT_EQ(logo.header("Content-Type"), "image/png");
  const auto missing = request("GET /files/other");
  // The upstream's 404 must not reach the client as a 404, which would say that this server has no
  // such path. It becomes 502, and the body still mentions the 404.
  EXPECT_EQ(missing.status, 502);
  EXPECT_TRUE(support::contains(missing.body, "404")) << missing.body;
  // A handler that does not exist is this server's own fault, hence 500 and not 502.
  EXPECT_EQ(request("GET /broken").text(), refusal(500, "Unknown step handler: absent"));
}

TEST_F(RestServerTest, AmbiguousRoutesFailTheBuild) {
  // The names of variables do not tell paths apart: /{a} and /{b} match the same requests. The
  // message names the route that came second.
  expectBuildFailure(
      rest(route("GET", "/{a}", "", "{name: a}") + route("GET", "/{b}", "", "{name: b}")),
      "Two operations answer GET /{b}");
  // In turn: no parameter for the variable, one that is taken from the query instead, and an extra
  // path parameter b for which the path has no variable.
  for (const char* parameters : {"", "{name: a, in: query}", "{name: a}, {name: b, in: path}"}) {
    expectBuildFailure(rest(route("GET", "/{a}", "", parameters)),
                       "GET /{a} needs one path parameter for each variable");
  }
}

}  // namespace
