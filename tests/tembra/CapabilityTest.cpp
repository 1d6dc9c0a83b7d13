/*
 * Checks the life of a capability first and the uniqueness of names second. Scripted stands in for
 * a real capability: its adapters write each start and stop into one shared list and then run an
 * action that ends a server, raises a signal or throws, so the tests can compare the exact order
 * of events. The second half only builds documents and compares the message of the failure when
 * one name, call or URI would fit two things.
 */
#include <csignal>
#include <thread>

#include "McpFixture.h"
#include "errors/Errors.h"
#include "support/Helpers.h"

namespace {

using namespace tembra;
using Action = std::function<void()>;
using Lines = std::vector<std::string>;

// A capability of adapters that note what is done to them, and act when they are started.
class Scripted : public Capability {
 public:
  // Starts from an empty spec, so the adapters are just those that a test adds before it calls
  // start().
  Scripted() : Capability({}) {}

  void addClient(Action on_start) {
    addAdapter(std::make_unique<Client>(*this, std::move(on_start)));
  }
  void addServer(std::string name, Action on_start) {
    addAdapter(std::make_unique<Server>(*this, std::move(name), std::move(on_start)));
  }

  const Lines& events() const { return *events_; }

 private:
  struct Client : engine::ClientAdapter {
    Client(Scripted& owner, Action on_start)
        : ClientAdapter(owner, owner.clientSpec_), events(owner.events_), act(on_start) {}

    void start() override {
      // Noted before the action runs, so that a start that throws is in the list as well.
      events->push_back("start client");
      act();
    }

    std::shared_ptr<Lines> events;
    Action act;
  };

  struct Server : engine::ServerAdapter {
    Server(Scripted& owner, std::string name, Action on_start)
        : ServerAdapter(owner, owner.serverSpec_),
          events(owner.events_),
          name(name),
          act(on_start) {}

    void start() override {
      events->push_back("start " + name);
      act();
    }
    void stop() override { events->push_back("stop " + name); }

    // A share of the list, not a reference to the owner's member, because the base class that
    // holds the adapters is destroyed after the members of Scripted.
    std::shared_ptr<Lines> events;
    std::string name;
    Action act;
  };

  spec::ClientSpec clientSpec_;
  spec::ServerSpec serverSpec_;
  std::shared_ptr<Lines> events_ = std::make_shared<Lines>();
};

// With no server to wait for, start() must come back by itself; otherwise this test would hang.
TEST(CapabilityTest, WithoutServersStartReturns) { Capability({}).start(); }

TEST(CapabilityTest, StartsClientsFirstAndReturnsWhenAllServersHaveEnded) {
  Scripted capability;
  std::atomic<bool> second_ended = false;
  // Declared after the flag and the capability, so it is joined before either of them is
  // destroyed.
  std::jthread second;
  // This server ends while it is still being started, before the other one has begun. start() must
  // count that end and go on to wait for "b".
  capability.addServer("a", [&] { capability.onServerEnded(); });
  capability.addServer("b", [&] {
    // Waits until the capability is serving, so that "b" ends after the start phase. The flag is
    // set before the end is reported; were it set after, start() could return before the test sees
    // it.
    second = std::jthread([&] {
      while (!capability.isServing()) std::this_thread::yield();
      second_ended = true;
      capability.onServerEnded();
    });
  });
  // Added last, yet expected first in the events.
  capability.addClient([] {});
  capability.start();
  EXPECT_TRUE(second_ended);
  EXPECT_EQ(capability.events(), (Lines{"start client", "start a", "start b", "stop a", "stop b"}));
}

TEST(CapabilityTest, SignalStopsTheServers) {
  for (const int signal : {SIGINT, SIGTERM}) {
    Scripted capability;
    // The signal arrives during the start of the server, so the capability must already have taken
    // it over: its default action would end the test program.
    capability.addServer("a", [&] { std::raise(signal); });
    capability.start();
    EXPECT_EQ(capability.events(), (Lines{"start a", "stop a"}));
  }
}

TEST(CapabilityTest, FailingClientStartsNoServer) {
  Scripted capability;
  // Added before the client and still not started. It isn't stopped either, so the list ends with
  // the client's start.
  capability.addServer("a", [] {});
  capability.addClient([] { throw errors::IoError("down"); });
  EXPECT_EQ(support::message_of<errors::IoError>([&] { capability.start(); }), "down");
  EXPECT_EQ(capability.events(), Lines{"start client"});
}

TEST(StepHandlerRegistryTest, LastHandlerOfANameStaysAndBlankNamesAreRefused) {
  engine::StepHandlerRegistry registry;
  // The handlers are told apart by their pointers alone; what they do plays no part.
  const auto first = std::make_shared<support::FunctionHandler>(json::copy_tree);
  const auto second = std::make_shared<support::FunctionHandler>(json::copy_tree);
  registry.registerHandler("a", first);
  registry.registerHandler("a", second);
  EXPECT_EQ(registry.find("a"), second);

  // A refused name must leave nothing behind, so looking it up gives null.
  for (const std::string name : {"", " \t"}) {
    EXPECT_EQ(support::message_of<errors::InvalidArgumentError>(
                  [&] { registry.registerHandler(name, first); }),
              "Step name must not be null or blank.");
    EXPECT_EQ(registry.find(name), nullptr);
  }
}

}  // namespace

namespace {

using OneNameOneThing = support::McpTest;

/// A consumer of the operation "r/get" and of the others that `resources` lists.
std::string consumer(const std::string& members, const std::string& resources = "") {
  // The documents are only built, so nothing needs to answer at this address. `resources` must
  // begin with a comma, as it follows the resource "r". Without a namespace in `members`, the
  // messages name the consumer by its place, such as $.consumes[0].
  return "{type: http, baseUri: 'http://127.0.0.1:1', " + members + (members.empty() ? "" : ", ") +
         "resources: [{name: r, path: /r, operations: [{name: get}]}" + resources + "]}";
}

// A fixed output value spares the function any steps.
std::string aggregate(const std::string& members, const std::string& function) {
  return "{" + members + (members.empty() ? "" : ", ") + "functions: [{name: " + function +
         ", outputParameters: [{value: 1}]}]}";
}

std::string mcp_resources(const std::string& resources) {
  return "exposes: [{type: mcp, namespace: agent, resources: [" + resources + "]}]";
}

// The parts of a name are joined with slashes and may contain slashes themselves, so different
// parts can give the same name: a/b + c + d and a + b/c + d are both a/b/c/d. An imported consumer
// counts under its alias. A consumer of type graphql clashes by its namespace alone: x/r/r/get is
// operation get of resource r in x/r, but also begins with the namespace x/r/r.
TEST_F(OneNameOneThing, TwoThingsThatOneNameCallsFailTheBuild) {
  dir.write("files/a.md", "a");
  dir.write("shared.yml", "consumes: [" + consumer("namespace: a/b") + "]");
  // The text that message_of gives when nothing is thrown, expected of the documents that must
  // build.
  const std::string nothing = "(nothing thrown)";
  const std::pair<std::string, std::string> cases[] = {
      {"consumes: [" + consumer("") + ", " + consumer("") + "]",
       "Two consumed operations are called /r/get: operation 'get' of resource 'r' of consumer "
       "$.consumes[0], and operation 'get' of resource 'r' of consumer $.consumes[1]"},
      {"consumes: [" +
           consumer("namespace: a/b", ", {name: c, path: /c, operations: [{name: d}]}") + ", " +
           consumer("namespace: a", ", {name: b/c, path: /c, operations: [{name: d}]}") + "]",
       "Two consumed operations are called a/b/c/d: operation 'd' of resource 'c' of consumer "
       "'a/b', and operation 'd' of resource 'b/c' of consumer 'a'"},
      {"consumes: [" +
           consumer("namespace: a",
                    ", {name: b/c, path: /c, operations: [{name: d}]}, {name: b, path: /b, "
                    "operations: [{name: c/d}]}") +
           "]",
       "Two consumed operations are called a/b/c/d: operation 'd' of resource 'b/c' of consumer "
       "'a', and operation 'c/d' of resource 'b' of consumer 'a'"},
      {"consumes: [" +
           consumer("namespace: x", ", {name: y/r, path: /y, operations: [{name: get}]}") +
           ", {from: shared.yml, importNamespace: a/b, alias: x/y}]",
       "Two consumed operations are called x/y/r/get: operation 'get' of resource 'y/r' of "
       "consumer "
       "'x', and operation 'get' of resource 'r' of consumer 'x/y'"},
      {"consumes: [{from: shared.yml, importNamespace: a/b, alias: x}, " +
           consumer("namespace: x/r") + ", {type: graphql, namespace: x/r/r}]",
       "A call of x/r/r/get would name both operation 'get' of resource 'r' of consumer 'x/r', "
       "and consumer 'x/r/r' of type 'graphql'"},
      {"consumes: [" + consumer("namespace: a") + ", " + consumer("namespace: b") +
           ", {type: soap, namespace: c}]",
       nothing},
      {"aggregates: [" + aggregate("namespace: a", "b/c") + ", " +
           aggregate("namespace: a/b", "c") + "]",
       "Two aggregate functions are called a/b/c: function 'b/c' of aggregate 'a', and function "
       "'c' of aggregate 'a/b'"},
      {"aggregates: [" + aggregate("", "f") + ", " + aggregate("", "f") + "]",
       "Two aggregate functions are called /f: function 'f' of aggregate $.aggregates[0], and "
       "function 'f' of aggregate $.aggregates[1]"},
      {mcp_resources("{uri: 'x://a', text: a}, {uri: 'x://b', text: b}, {uri: 'x://a', text: c}"),
       "Server 'agent': resources[0] (x://a) and resources[2] (x://a) can be read by one URI"},
      {mcp_resources("{uri: 'x://{a}', text: a}, {uri: 'x://{b}', text: b}"),
       "Server 'agent': resources[0] (x://{a}) and resources[1] (x://{b}) can be read by one URI"},
      {mcp_resources("{uri: 'x://files/a.md', text: a}, {uri: 'x://files', location: files}"),
       "Server 'agent': resources[0] (x://files/a.md) and resources[1] (x://files) can be read by "
       "one URI"},
      {mcp_resources("{uri: 'x://files', location: files}, {uri: 'x://files/{name}', text: t}, "
                     "{uri: 'x://{a}/b', text: b}, {uri: 'x://a/{b}', text: a}, "
                     "{uri: 'x://filesx', text: x}"),
       nothing},
  };
  for (const auto& [document, expected] : cases) {
    EXPECT_EQ(support::message_of<errors::Error>([&] { build(document); }), expected) << document;
  }
}

}  // namespace
