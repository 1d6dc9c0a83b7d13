/*
 * Runs tool calls against a local HTTP server and checks both the text that the caller gets and
 * the requests that the server saw. A test sets the answer, writes a YAML document with consuming,
 * loads it with build and calls it with run or execute; afterwards the recorded heads and bodies
 * show where each value went. Mistakes in a document must already surface when it is built, those
 * of the upstream only in the result of the one call. The last parts replace the network path by a
 * fake tunnel and check how sizes are parsed.
 */
#include <atomic>
#include <thread>

#include "support/TestServer.h"
#include "tembra/OperationFixture.h"
#include "text/Base64.h"

namespace tembra::engine {
namespace {

using support::contains;
using support::TestServer;
using Request = TestServer::Request;
using Connection = TestServer::Connection;

class HttpConsumer : public support::OperationTest {
 protected:
  /// The tool calls store/pets/get, whose path holds the argument `id`.
  std::string consuming(const std::string& api, const std::string& operation = "",
                        const std::string& parameters = "") const {
    // The address reaches the document through this file, so a new value of base counts only after
    // another call of consuming and another build.
    dir.write("secrets.yml", "{KEY: s3&cret, BASE: '" + base + "'}");
    return document(
        "inputParameters: [{name: id}, {name: x}], steps: [{type: call, name: pet, "
        "call: store/pets/get, inputParameters: {id: '{{id}}', " +
            parameters + "}}]",
        "binds: [{namespace: b, file: secrets.yml, keys: [KEY, BASE]}], consumes: [{type: http, "
        "namespace: store, baseUri: '{{BASE}}', resources: [{name: pets, path: '/pets/{id}', "
        "operations: [{name: get, " +
            operation + "}]}], " + api + "}]");
  }

  std::string oauth2() const {
    // The token endpoint is on the same server as the API, so token requests also appear in
    // server.requests().
    return "authentication: {type: oauth2, tokenUri: '" + server.url("/token") +
           "', clientId: me, clientSecret: '{{KEY}}', scopes: [a, b]}";
  }

  void expectLastHead(const std::string& part) const {
    // Looks at the most recent request only, and needs at least one to have arrived.
    const std::string head = server.requests().back().head;
    EXPECT_TRUE(contains(head, part)) << head << "lacks: " << part;
  }

  static std::string failed(const std::string& reason) {
    return "upstream: Call of store/pets/get failed: " + reason;
  }

  // Declared before server because the server's handler calls it: members are destroyed in reverse
  // order, so the server is gone before the function it uses. Tests replace it before they send
  // the first request.
  std::function<void(const Request&, const Connection&)> answer =
      [](const Request&, const Connection& client) { client.reply(200, R"({"ok":1})"); };
  TestServer server{
      [this](const Request& request, const Connection& client) { answer(request, client); }};
  // Needs the address of the running server, so it must stay below it.
  std::string base = server.url("/v1/");
};

// Already compact JSON, so it serves both as the body the server sends and as the text that run
// returns.
const std::string kOk = R"({"ok":1})";

TEST_F(HttpConsumer, PutsEachParameterInItsPlace) {
  // A parameter without a place goes into the JSON body, under its own name. A list in the query
  // repeats the key, and a declared parameter without a value is left out. A template that is
  // nothing but {{id}} keeps the type of the argument, so the body holds the number 7 and not "7".
  build(consuming(
      "inputParameters: [{name: X-Key, in: header, value: '{{KEY}}/{{id}}'}]",
      "method: PUT, inputParameters: [{name: tag, in: query}, {name: X-Note, in: header}, "
      "{name: unused, in: query}, {name: pet}, {name: age, in: body, value: 3}]",
      "tag: ['{{x}}', 2], X-Note: '{{x}}', pet: {name: '{{x}}', id: '{{id}}'}"));
  EXPECT_EQ(run("{id: 7, x: Rex}"), kOk);
  expectLastHead("PUT /v1/pets/7?tag=Rex&tag=2 ");
  expectLastHead("\r\nX-Key: s3&cret/7\r\nX-Note: Rex\r\nContent-Type: application/json\r\n");
  EXPECT_EQ(server.requests().back().body, R"({"pet":{"name":"Rex","id":7},"age":3})");
}

TEST_F(HttpConsumer, KeepsValuesInTheirPlace) {
  // Values from the caller are data, not templates: {{KEY}} in an argument is sent as these seven
  // characters, and the secret stays out. In the path and the query, reserved characters are
  // escaped, so the id remains one segment; the header takes the text as it is.
  build(consuming("", "inputParameters: [{name: q}, {name: H, in: header, value: '{{q}}'}]",
                  "q: '{{x}}'"));
  EXPECT_EQ(run("{id: '../a?b#c', x: '{{KEY}}&y=1'}"), kOk);
  expectLastHead("GET /v1/pets/..%2Fa%3Fb%23c?q=%7B%7BKEY%7D%7D%26y%3D1 ");
  expectLastHead("\r\nH: {{KEY}}&y=1\r\n");
  // Dot segments and empty ids would change which path is called, and a line break in x would
  // start another header.
  for (const char* arguments : {"{id: '..'}", "{id: '.'}", "{id: ''}", "{id: null}", "{}",
                                R"({id: 1, x: "a\r\nEvil: 1"})"}) {
    EXPECT_TRUE(run(arguments).starts_with("refused: ")) << arguments;
  }
  // Still only the request from the first run: the refused calls did not reach the server.
  EXPECT_EQ(server.requests().size(), 1u);
}

TEST_F(HttpConsumer, EncodesThePathOfTheDocument) {
  std::string yaml = consuming("");
  // Replaces the five characters of /pets and leaves /{id}. The space and the two UTF-8 bytes of
  // the accented letter get escaped, but %21 is an escape already and must not turn into %2521.
  build(yaml.replace(yaml.find("/pets/{id}"), 5, "/my p\u00E9ts%21"));
  EXPECT_EQ(run("{id: 1}"), kOk);
  expectLastHead("GET /v1/my%20p%C3%A9ts%21/1 ");
}

TEST_F(HttpConsumer, SendsCredentials) {
  const std::pair<std::string, std::string> cases[] = {
      {"type: bearer, token: '{{KEY}}'", "\r\nAuthorization: Bearer s3&cret\r\n"},
      {"type: basic, username: me, password: '{{KEY}}'", "Authorization: Basic bWU6czMmY3JldA=="},
      {"type: apikey, apiKey: '{{KEY}}'", "\r\nX-API-Key: s3&cret\r\n"},
      {"type: apikey, apiKey: '{{KEY}}', in: query, name: key", "/pets/1?key=s3%26cret "},
  };
  for (const auto& [authentication, expected] : cases) {
    build(consuming("authentication: {" + authentication + "}"));
    EXPECT_EQ(run("{id: 1}"), kOk);
    expectLastHead(expected);
  }
}

TEST_F(HttpConsumer, SendsCredentialsAsTheyAreWritten) {
  // YAML would read these as numbers or booleans, and writing them back would change them, such as
  // 1.10 to 1.1 or 007 to 7. A password altered like that would no longer match, so the spelling
  // in the document has to survive in the credentials, the query and the header.
  for (const std::string written : {"0123", "1e3", "1.10", "0x1F", "1_000", "True", "yes"}) {
    SCOPED_TRACE(written);
    build(consuming("authentication: {type: basic, username: 007, password: " + written +
                        "}, inputParameters: [{name: X-V, in: header, value: " + written + "}]",
                    "inputParameters: [{name: v, in: query, value: " + written + "}]"));
    EXPECT_EQ(run("{id: 1}"), kOk);
    expectLastHead("\r\nAuthorization: Basic " + text::base64_encode("007:" + written) + "\r\n");
    expectLastHead("/pets/1?v=" + written + " ");
    expectLastHead("\r\nX-V: " + written + "\r\n");
  }
}

TEST_F(HttpConsumer, AnswersADigestChallenge) {
  // Succeeds only for a request with a Digest header. The client needs the nonce from the 401 to
  // compute one, so the call takes a second request.
  answer = [](const Request& request, const Connection& client) {
    if (contains(request.head, "Authorization: Digest username=\"me\""))
      return client.reply(200, kOk);
    client.reply(401, "", "WWW-Authenticate: Digest realm=\"r\", nonce=\"n\", qop=\"auth\"\r\n");
  };
  build(consuming("authentication: {type: digest, username: me, password: '{{KEY}}'}"));
  EXPECT_EQ(run("{id: 1}"), kOk);
}

TEST_F(HttpConsumer, KeepsCredentialsFromAnotherHost) {
  const TestServer other([](const Request&, const Connection& client) { client.reply(200, kOk); });
  answer = [&](const Request&, const Connection& client) {
    client.reply(307, "", "Location: " + other.url("/moved") + "\r\n");
  };
  build(consuming("authentication: {type: apikey, apiKey: '{{KEY}}'}"));
  EXPECT_EQ(run("{id: 1}"), kOk);
  // Looks for the tail of the key, which is the same whether or not its & has been escaped. The
  // at(0) also fails the test if the redirect was not followed.
  EXPECT_FALSE(contains(other.requests().at(0).head, "cret"));

  // A 307 repeats the method and the body, and this body holds the key. Hence the redirect is not
  // followed and its status becomes the failure.
  build(consuming("", "method: POST, inputParameters: [{name: key, value: '{{KEY}}'}]"));
  EXPECT_EQ(run("{id: 1}"), failed("HTTP status 307"));
}

TEST_F(HttpConsumer, SharesATokenUntilItExpiresOrIsRefused) {
  // Atomic because the server runs the handler while the test and its callers are busy on their
  // own threads.
  std::atomic<int> issued = 0;
  std::atomic<int> lifetime = 3600;
  answer = [&](const Request& request, const Connection& client) {
    if (request.target != "/token")
      return client.reply(request.target.ends_with("/0") ? 401 : 200, kOk);
    client.reply(200, R"({"access_token":"t)" + std::to_string(++issued) + R"(","expires_in":)" +
                          std::to_string(lifetime) + "}");
  };
  build(consuming(oauth2()));
  {
    // The threads join at the end of this block, so the count below is read after all eight calls
    // are done.
    std::vector<std::jthread> callers;
    for (int count = 0; count < 8; ++count)
      callers.emplace_back([&] { EXPECT_EQ(run("{id: 1}"), kOk); });
  }
  EXPECT_EQ(issued, 1);
  expectLastHead("Authorization: Bearer t1\r\n");
  const Request asked = server.requests().front();
  EXPECT_EQ(asked.body, "grant_type=client_credentials&scope=a%20b");
  // The client's id and secret are percent-encoded before Base64, as OAuth 2 asks for: the header
  // decodes to me:s3%26cret. That differs from plain basic authentication, which encodes s3&cret
  // directly.
  EXPECT_TRUE(contains(asked.head, "Authorization: Basic bWU6czMlMjZjcmV0\r\n")) << asked.head;

  // Affects tokens issued from here on; t1 still has its hour. The path ending in /0 is answered
  // with 401, which fails that call without a second try but discards t1. The next call therefore
  // fetches t2, which expires at once, so the one after it needs t3.
  lifetime = 0;
  EXPECT_EQ(run("{id: 0}"), failed("HTTP status 401"));
  for (const std::string token : {"t2", "t3"}) {
    EXPECT_EQ(run("{id: 1}"), kOk);
    expectLastHead("Authorization: Bearer " + token);
  }
}

TEST_F(HttpConsumer, CallsNothingWithoutAToken) {
  answer = [](const Request&, const Connection& client) {
    // The JSON escapes decode to a real line break, which would smuggle an extra header into the
    // API request if the token were used.
    client.reply(200, R"({"access_token":"a\r\nEvil: 1"})");
  };
  build(consuming(oauth2()));
  EXPECT_EQ(run("{id: 1}"), failed("No access token: The answer holds no usable access_token"));
  // The one request is the one for the token.
  EXPECT_EQ(server.requests().size(), 1u);
}

TEST_F(HttpConsumer, FailsOneCallWhenTheUpstreamMisbehaves) {
  // The last segment of the path picks the misbehaviour; an id without a case of its own must be a
  // number and is used as the status.
  answer = [](const Request& request, const Connection& client) {
    const std::string id = request.target.substr(request.target.rfind('/') + 1);
    if (id == "hang") return client.hang();
    // Announces nine bytes and sends one. The cast to void is needed because send returns a value,
    // while the other returns of this lambda have none.
    if (id == "cut") return void(client.send("HTTP/1.1 200 OK\r\nContent-Length: 9\r\n\r\n1"));
    if (id == "junk") return client.reply(200, "<html>");
    if (id != "endless") return client.reply(std::stoi(id), id == "204" ? "" : kOk);
    // Without a Content-Length the client cannot know the size beforehand and has to count. The
    // limit equals 256 of these blocks of 64 KiB; the loop ends when send reports that the client
    // has gone.
    for (bool open = client.send("HTTP/1.1 200 OK\r\n\r\n"); open;) {
      open = client.send(std::string(1 << 16, ' '));
    }
  };
  build(consuming(""));
  EXPECT_EQ(run("{id: 404}"), failed("HTTP status 404"));
  EXPECT_EQ(run("{id: endless}"), failed("The response is larger than 16777216 bytes"));
  EXPECT_TRUE(run("{id: junk}").starts_with(failed("Cannot convert from json: ")));
  EXPECT_TRUE(run("{id: cut}").starts_with(failed("")));
  EXPECT_EQ(run("{id: 204}"), "null");
  EXPECT_EQ(run("{id: 201}"), kOk);
  // The hanging request gets a short timeout, so that the test itself does not wait long.
  build(consuming("timeout: 1"));
  EXPECT_EQ(run("{id: hang}"), failed("Timeout was reached"));
  base = "http://127.0.0.1:1";
  build(consuming(""));
  EXPECT_EQ(run("{id: 1}"), failed("Couldn't connect to server"));
}

TEST_F(HttpConsumer, ConvertsTheAnswerFromItsCharacterSet) {
  answer = [](const Request&, const Connection& client) {
    // EB is the letter ë in ISO-8859-1 but not valid UTF-8 here, so the body has to be converted
    // before the rows are read.
    client.reply(200, "name\nZo\xEB\n", "Content-Type: text/csv; charset=ISO-8859-1\r\n");
  };
  build(consuming("", "format: csv"));
  EXPECT_EQ(run("{id: 1}"), R"([{"name":"Zoë"}])");
  expectLastHead("Accept: text/csv,");
}

TEST_F(HttpConsumer, PassesBytesOnUpToTheServersLimit) {
  answer = [](const Request& request, const Connection& client) {
    const std::size_t size = std::stoul(request.target.substr(request.target.rfind('/') + 1));
    client.reply(200, std::string(size, '\xFF'), "Content-Type: Image/PNG; a=b\r\n");
  };
  build(consuming("", "format: binary"));
  // The document's limit is 1KiB, so 1024 bytes still pass and one more is refused. The media type
  // is lowercased and loses its parameters. The bytes FF are not valid UTF-8, which shows that
  // they are not treated as text.
  const BinaryContent content = execute("{id: 1024}").binary.value();
  EXPECT_EQ(content.bytes, std::string(1024, '\xFF'));
  EXPECT_EQ(content.mediaType, "image/png");
  EXPECT_THROW(execute("{id: 1025}"), BinarySizeExceededException);
}

TEST_F(HttpConsumer, ReadsASizeWrittenAsANumberByYamlsTypes) {
  answer = [](const Request& request, const Connection& client) {
    // Skips the nine characters of /v1/pets/, which leaves the wanted size.
    client.reply(200, std::string(std::stoul(request.target.substr(9)), 'x'));
  };
  // Unquoted numbers follow YAML's notation, so 0100 is octal and means 64, while the quoted '100'
  // is text and means 100. Of the units, KiB counts 1024 and kb 1000.
  const std::pair<std::string, int> cases[] = {
      {"1_000", 1000}, {"0x10", 16}, {"0100", 64}, {"'100'", 100}, {"2KiB", 2048}, {"'1 kb'", 1000},
  };
  for (const auto& [written, limit] : cases) {
    SCOPED_TRACE(written);
    std::string yaml = consuming("", "format: binary");
    yaml.replace(yaml.find("1KiB"), 4, written);
    build(yaml);
    EXPECT_EQ(execute("{id: " + std::to_string(limit) + "}").binary->bytes.size(), limit);
    EXPECT_THROW(execute("{id: " + std::to_string(limit + 1) + "}"), BinarySizeExceededException);
  }
  // The unit makes this a text rather than a YAML number, and in a text the underscore is not
  // accepted.
  expectBuildFailure("{exposes: [{type: mcp, maxBinarySize: 1_000 B, tools: [{name: t}]}]}",
                     "Server $.exposes[0], maxBinarySize: Invalid size: '1_000 B'");
  for (const char* fraction : {"'1.5'", "1.5 B", "0.0001KiB"}) {
    // YAML removes the quotes of '1.5', so the message shows the bare value.
    const std::string shown = std::string(fraction) == "'1.5'" ? "1.5" : fraction;
    expectBuildFailure("{exposes: [{type: mcp, maxBinarySize: " + std::string(fraction) +
                           ", tools: [{name: t}]}]}",
                       "Server $.exposes[0], maxBinarySize: Invalid size: '" + shown +
                           "'; a size is a whole number of bytes");
  }
}

// Output parameters and later steps see only JSON: bytes would reach them as a null.
TEST_F(HttpConsumer, MapsNoBinaryAnswer) {
  const std::string consumer =
      "consumes: [{type: http, namespace: store, baseUri: 'http://127.0.0.1:1', resources: "
      "[{name: files, path: /files, operations: [{name: get, format: binary}]}]}]";
  const std::string call = "{type: call, name: file, call: store/files/get}";
  const std::string steps = "steps: [" + call + "]";
  const std::string mapped = "outputParameters: [{name: size}]";
  // Puts one more step behind the binary call; the same step in front of it is allowed, as the
  // last check shows.
  const auto after = [&](const std::string& step) { return "steps: [" + call + ", " + step + "]"; };
  const std::string script = "{type: script, name: s, source: 'export default (a) => a.file'}";
  const auto aggregate = [&](const std::string& function) {
    return consumer + ", aggregates: [{namespace: files, functions: [{name: get, " + function +
           "}]}]";
  };
  const std::string unmappable = "Output parameters cannot map the binary answer of ";
  const std::string unfollowable = "Steps cannot follow the binary answer of ";
  // The message names the operation that holds the mapping or the later step: 'run' if the mapping
  // stands beside the ref, 'get' if it is inside the aggregate's function. The name of the
  // consumed operation is appended in the loop.
  const std::pair<std::string, std::string> cases[] = {
      {document(steps + ", " + mapped, consumer), "Operation 'run': " + unmappable},
      {document("ref: files/get, " + mapped, aggregate(steps)), "Operation 'run': " + unmappable},
      {document("ref: files/get", aggregate(steps + ", " + mapped)),
       "Operation 'get': " + unmappable},
      {document(after(script), consumer), "Operation 'run', step 's': " + unfollowable},
      {document(after("{type: call, name: e, call: echo}"), consumer),
       "Operation 'run', step 'e': " + unfollowable},
      {document(after("{type: call, name: again, call: store/files/get}"), consumer),
       "Operation 'run', step 'again': " + unfollowable},
      {document("ref: files/get", aggregate(after(script))),
       "Operation 'get', step 's': " + unfollowable},
      {"{" + consumer + ", exposes: [{type: rest, port: 0, resources: [{path: /b, operations: [{" +
           steps + ", " + mapped + "}]}]}]}",
       "Operation 'GET /b': " + unmappable},
      {"{" + consumer + ", exposes: [{type: mcp, resources: [{uri: 'files://a', " + steps + ", " +
           mapped + "}]}]}",
       "Operation 'files://a': " + unmappable},
  };
  for (const auto& [yaml, message] : cases) expectBuildFailure(yaml, message + "store/files/get");
  EXPECT_NO_THROW(build(document("ref: files/get", aggregate(steps))));
  EXPECT_NO_THROW(build(document("steps: [" + script + ", " + call + "]", consumer)));
}

TEST_F(HttpConsumer, RefusesWhatCouldNeverBeCalled) {
  // These documents fail while they are being built, before a request is made. A user name with a
  // colon is among them because basic authentication separates name and password at the first
  // colon.
  const std::pair<std::string, std::string> cases[] = {
      {consuming("", "format: toml"), "Consumer 'store': pets/get: Unknown format: toml"},
      // A name is shown only when it is a slip for one, since it may be a credential.
      {consuming("", "", "colour: red"), "Operation 'run', step 'pet': A parameter is not known"},
      {consuming("", "inputParameters: [{name: colour}]", "colur: red"),
       "Operation 'run', step 'pet': Unknown parameter: colur; did you mean colour?"},
      {consuming("", "inputParameters: [{name: password}]", "password=S3CRET: 1"),
       "Operation 'run', step 'pet': A parameter is not known"},
      {consuming("", "inputParameters: [{name: q, required: true}]"), "required parameter: q"},
      {consuming("authentication: {type: bearer}"), "Consumer 'store': token is empty"},
      // Without a namespace, by their place.
      {document("",
                "consumes: [{type: http, baseUri: 'http://a', authentication: {type: bearer}}]"),
       "Consumer $.consumes[0]: token is empty"},
      {"{capability: {exposes: [{type: rest, port: 0, authentication: {type: bearer}}]}}",
       "Server $.capability.exposes[0]: authentication.token is empty"},
      {consuming("authentication: {type: bearer, token: 'a{{TYPO}}'}"), "token needs TYPO"},
      {consuming("authentication: {type: basic, username: 'a:b', password: c}"),
       "Consumer 'store': username must not contain ':'"},
      {consuming("tunnel: {type: ziti}"), "Tunnels of type 'ziti' are not supported"},
      {document("", "consumes: [{type: http, baseUri: 'file:///etc'}]"), "baseUri must be"},
      {document("steps: [{type: call, name: a, call: no/such/thing}]"),
       "Unknown consumed operation: no/such/thing"},
  };
  for (const auto& [yaml, part] : cases) expectBuildFailure(yaml, part);
}

TEST_F(HttpConsumer, ReadsOtherTypesButDoesNotCallThem) {
  // Building succeeds with a consumer type that cannot be called; only the step that uses it
  // fails.
  build(document("steps: [{type: call, name: a, call: old/b/c}]",
                 "consumes: [{type: soap, namespace: old}]"));
  EXPECT_EQ(run(), "failed: Cannot call old/b/c: consumers of type 'soap' are not supported");
}

/// Leads to a port of this machine, and writes down what is done to it.
class LoopbackTunnel : public Tunnel {
 public:
  // Keeps a reference to the journal, so the string must outlive the tunnel.
  LoopbackTunnel(int port, std::string& journal) : port_(port), journal_(journal) {}

  void start(const spec::TunnelConfigSpec&, const std::string& identity) override {
    journal_ += "start " + identity;
  }
  // Port 0 stands for a tunnel that does not become ready.
  bool isReady() const override { return port_ != 0; }
  std::string entranceFor(const std::string&) const override {
    return "127.0.0.1:" + std::to_string(port_);
  }
  void close() override {
    // The entry is written before the throw, so a test can see that close was called and that its
    // failure did not stop the shutdown.
    journal_ += ", close";
    throw errors::IoError("already gone");
  }

  static TunnelProviders providers(int port, std::string& journal) {
    return {{"ziti", [port, &journal] { return std::make_unique<LoopbackTunnel>(port, journal); }}};
  }

 private:
  int port_;
  std::string& journal_;
};

TEST_F(HttpConsumer, SendsTheTrafficOfATunnelledHostThroughItsTunnel) {
  // Names under .invalid do not resolve, so an answer proves that the traffic took the tunnel. The
  // capital letter and the final dot check that the host is still matched with its tunnel.
  base = "http://Pets.invalid.";
  std::string journal;
  capability = std::make_unique<Capability>(
      spec::TembraSpec::read(consuming("tunnel: {type: ziti, identity: '{{KEY}}'}"), dir.path()),
      "", LoopbackTunnel::providers(server.port(), journal));
  EXPECT_EQ(run("{id: 1}"), kOk);
  expectLastHead("Host: Pets.invalid");
  capability.reset();
  EXPECT_EQ(journal, "start s3&cret, close");
}

TEST_F(HttpConsumer, ReachesATunnelledHostThroughItsTunnelAfterARedirect) {
  // The first consumer has no tunnel, and its server redirects to a host that belongs to another
  // consumer. That host must be reached through the tunnel even though the call began outside it.
  answer = [](const Request& request, const Connection& client) {
    if (contains(request.head, "Host: pets.invalid")) return client.reply(200, kOk);
    client.reply(307, "", "Location: http://pets.invalid/moved\r\n");
  };
  std::string yaml = consuming("");
  // Inserts the second consumer between the closing brace of the first one and the bracket that
  // ends the list.
  yaml.insert(
      yaml.rfind("}]") + 1,
      ", {type: http, namespace: dark, baseUri: 'http://pets.invalid', tunnel: {type: ziti}}");
  std::string journal;
  capability = std::make_unique<Capability>(spec::TembraSpec::read(yaml, dir.path()), "",
                                            LoopbackTunnel::providers(server.port(), journal));
  EXPECT_EQ(run("{id: 1}"), kOk);
  EXPECT_EQ(server.requests().back().target, "/moved");
  // The capability is a member and outlives this function, but closing its tunnel writes to the
  // local journal, so it has to go first.
  capability.reset();
}

TEST(TunnelBootstrap, ClosesATunnelThatDoesNotGetReady) {
  std::string journal;
  spec::ZitiTunnelConfigSpec config;
  config.type = "ziti";
  const TunnelBootstrap::Declaration tunnels[] = {{"pets", config}};
  // With port 0 the tunnel is started but the wait of one millisecond runs out. It must be closed
  // all the same; the empty identity leaves the gap after "start" in the journal.
  const TunnelBootstrap bootstrap(LoopbackTunnel::providers(0, journal));
  EXPECT_THROW(bootstrap.discoverAndStart(tunnels, std::chrono::milliseconds(1), {}),
               errors::IoError);
  EXPECT_EQ(journal, "start , close");
}

TEST(BinarySize, ReadsSizes) {
  // Case and surrounding spaces do not matter, and a fraction is fine if it gives whole bytes:
  // 1.5MiB is 1,572,864, which is 3 << 19. So 0.1KiB, 102.4 bytes, is refused, as is
  // 99999999999GB, which exceeds 64 bits. Blank text yields the default only through
  // parseOrDefault.
  EXPECT_EQ(BinarySize::parse("512"), 512);
  EXPECT_EQ(BinarySize::parse(" 2 kb "), 2000);
  EXPECT_EQ(BinarySize::parse("1.5MiB"), 3 << 19);
  EXPECT_EQ(BinarySize::parse("0.5KB"), 500);
  EXPECT_EQ(BinarySize::parseOrDefault(" "), BinarySize::kDefault);
  for (const char* text :
       {"", "MB", "-1", "1 TB", "nan", "1e3", "99999999999GB", "1.5", "0.1KiB"}) {
    EXPECT_THROW(BinarySize::parse(text), errors::InvalidArgumentError) << text;
  }
}

}  // namespace
}  // namespace tembra::engine
