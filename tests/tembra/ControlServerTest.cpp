/*
 * Starts a control server beside a REST server, sends requests to the REST server and reads from
 * the control server what was recorded about them. startWith() writes the document with the
 * control server first and the REST server second, which is why operate() uses port(1). Since
 * times and ports differ in each run, steady() replaces them before whole bodies are compared.
 */
#include "ServerFixture.h"
#include "regex/Pattern.h"

namespace {

using support::contains;

class ControlServerTest : public support::ServerTest {
 protected:
  /// With the members of the control server.
  void startWith(const std::string& members) {
    // The operations give each outcome a request: `list` succeeds, is refused when n isn't an
    // integer, and POST fails at its second step, whose call finds no handler. POST has no name,
    // so the records call it "POST /pets".
    start(R"({info: {name: pets, version: 1.0.0},
      consumes: [{type: http, namespace: store, baseUri: 'http://127.0.0.1:1'}],
      exposes: [{type: control, namespace: ops, port: 0, )" +
          members + R"(},
        {type: rest, namespace: api, port: 0, resources: [{path: /pets, operations: [
          {name: list, inputParameters: [{name: n, type: integer}],
           steps: [{type: call, name: one, call: echo}]},
          {method: POST,
           steps: [{type: call, name: one, call: echo}, {type: call, name: two, call: absent}]}
        ]}]}]})");
  }

  // Opens a new connection for each line and drops the reply, as the tests look only at what the
  // control server says afterwards.
  void operate(std::initializer_list<const char*> lines) const {
    for (const char* line : lines) support::TestClient(port(1)).ask(line);
  }

  /// With 0 for each well-formed time and port.
  std::string steady(const std::string& path) const {
    // The first group takes as little as it can, so the earliest value is found first. The
    // lookbehind leaves the key in that group: "port":8080} becomes "port":0}. A time is replaced
    // together with its quotes, and one in another format stays and fails the comparison.
    const regex::Pattern varying(R"((.*?)(?:(?<=durationMs":|uptimeSeconds":|port":)[\d.E-]+|)"
                                 R"("\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z")(.*))");
    std::string rest = request("GET " + path).body;
    std::string steadied;
    // The part that is done moves to `steadied` and only the remainder is searched again, so the
    // added 0 can't match once more and the loop ends.
    while (const auto found = varying.find(rest)) {
      steadied += std::string((*found)[1]) + '0';
      rest = std::string((*found)[2]);
    }
    return steadied + rest;
  }
};

TEST_F(ControlServerTest, HealthAndStatus) {
  startWith("");
  EXPECT_EQ(request("GET /health/live").text(), R"(200 {"status":"UP"})");
  EXPECT_EQ(request("GET /health/ready").text(), R"(200 {"status":"UP"})");
  EXPECT_EQ(
      steady("/status"),
      R"({"name":"pets","version":"1.0.0","uptimeSeconds":0,"adapters":[)"
      R"({"role":"client","type":"http","namespace":"store"},)"
      R"({"role":"server","type":"control","namespace":"ops","address":"127.0.0.1","port":0},)"
      R"({"role":"server","type":"rest","namespace":"api","address":"127.0.0.1","port":0}]})");
  // steady() hid the port, so the real one is checked here.
  EXPECT_TRUE(contains(request("GET /status").body, "\"port\":" + std::to_string(port(1))));
}

TEST_F(ControlServerTest, AliveButNotReadyUntilAllServersHaveStarted) {
  build("exposes: [{type: control, port: 0}]");
  // Starts the adapter alone instead of the capability, which leaves the server answering while
  // the capability isn't serving yet.
  capability->getServerAdapters().front()->start();
  EXPECT_EQ(request("GET /health/live").status, 200);
  EXPECT_EQ(request("GET /health/ready").text(), R"(503 {"status":"DOWN"})");
}

TEST_F(ControlServerTest, MetricsCountByOperationAndOutcome) {
  startWith("");
  // That is two successes and one refusal for `list`, one failure for POST, and a path that
  // belongs to no operation. The expected text runs up to the next #, so an extra counter line for
  // that path would break the match.
  operate({"GET /pets", "GET /pets?n=1", "GET /pets?n=x", "POST /pets", "GET /unknown"});
  const std::string metrics = request("GET /metrics").body;
  EXPECT_TRUE(contains(metrics, R"(# TYPE tembra_operations_total counter
tembra_operations_total{namespace="api",operation="POST /pets",outcome="failed"} 1
tembra_operations_total{namespace="api",operation="list",outcome="refused"} 1
tembra_operations_total{namespace="api",operation="list",outcome="succeeded"} 2
#)")) << metrics;
  // Refused requests are timed too: 2 + 1 = 3.
  EXPECT_TRUE(contains(
      metrics, R"(tembra_operation_duration_seconds_count{namespace="api",operation="list"} 3)"));
}

TEST_F(ControlServerTest, TracesAreTheLatestWithTheirSteps) {
  // Three requests meet a buffer of two, so trace 1 drops out and the newest comes first. The
  // refused request has no steps, as its argument fails before the first one runs.
  startWith("observability: {traces: {bufferSize: 2}}");
  operate({"GET /pets", "GET /pets?n=x", "POST /pets"});
  EXPECT_EQ(steady("/traces"),
            R"({"traces":[{"id":3,"namespace":"api","operation":"POST /pets","outcome":"failed",)"
            R"("startedAt":0,"durationMs":0,"steps":[)"
            R"({"name":"one","type":"call","outcome":"succeeded","durationMs":0},)"
            R"({"name":"two","type":"call","outcome":"failed","durationMs":0}]},)"
            R"({"id":2,"namespace":"api","operation":"list","outcome":"refused",)"
            R"("startedAt":0,"durationMs":0,"steps":[]}]})");
}

TEST_F(ControlServerTest, SettingsSwitchThingsOff) {
  // One setting must not affect the other: traces still answer while metrics are gone, and the
  // reverse holds below.
  startWith("observability: {metrics: {enabled: false}}");
  EXPECT_EQ(request("GET /metrics").status, 404);
  EXPECT_EQ(request("GET /traces").status, 200);
  EXPECT_EQ(request("GET /scripting").body,
            R"({"enabled":true,"languages":[{"name":"javascript","available":true},)"
            R"({"name":"python","available":false},{"name":"groovy","available":false}]})");
  // The scripting settings can be read here but not changed.
  EXPECT_EQ(request("PUT /scripting", "", "{}").status, 405);

  startWith("observability: {traces: {enabled: false}}, scripting: {enabled: false}");
  EXPECT_EQ(request("GET /metrics").status, 200);
  EXPECT_EQ(request("GET /traces").status, 404);
  EXPECT_TRUE(request("GET /scripting").body.starts_with(R"({"enabled":false,"reason":")"));
}

}  // namespace
