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

    std::shared_ptr<Lines> events;
    std::string name;
    Action act;
  };

  spec::ClientSpec clientSpec_;
  spec::ServerSpec serverSpec_;
  std::shared_ptr<Lines> events_ = std::make_shared<Lines>();
};

TEST(CapabilityTest, WithoutServersStartReturns) { Capability({}).start(); }

TEST(CapabilityTest, StartsClientsFirstAndReturnsWhenAllServersHaveEnded) {
  Scripted capability;
  std::atomic<bool> second_ended = false;
  std::jthread second;
  capability.addServer("a", [&] { capability.onServerEnded(); });
  capability.addServer("b", [&] {
    second = std::jthread([&] {
      while (!capability.isServing()) std::this_thread::yield();
      second_ended = true;
      capability.onServerEnded();
    });
  });
  capability.addClient([] {});
  capability.start();
  EXPECT_TRUE(second_ended);
  EXPECT_EQ(capability.events(), (Lines{"start client", "start a", "start b", "stop a", "stop b"}));
}

TEST(CapabilityTest, SignalStopsTheServers) {
  for (const int signal : {SIGINT, SIGTERM}) {
    Scripted capability;
    capability.addServer("a", [&] { std::raise(signal); });
    capability.start();
    EXPECT_EQ(capability.events(), (Lines{"start a", "stop a"}));
  }
}

TEST(CapabilityTest, FailingClientStartsNoServer) {
  Scripted capability;
  capability.addServer("a", [] {});
  capability.addClient([] { throw errors::IoError("down"); });
  EXPECT_EQ(support::message_of<errors::IoError>([&] { capability.start(); }), "down");
  EXPECT_EQ(capability.events(), Lines{"start client"});
}

TEST(StepHandlerRegistryTest, LastHandlerOfANameStaysAndBlankNamesAreRefused) {
  engine::StepHandlerRegistry registry;
  const auto first = std::make_shared<support::FunctionHandler>(json::copy_tree);
  const auto second = std::make_shared<support::FunctionHandler>(json::copy_tree);
  registry.registerHandler("a", first);
  registry.registerHandler("a", second);
  EXPECT_EQ(registry.find("a"), second);

  for (const std::string name : {"", " \t"}) {
    EXPECT_EQ(support::message_of<errors::InvalidArgumentError>(
                  [&] { registry.registerHandler(name, first); }),
              "Step name must not be null or blank.");
    EXPECT_EQ(registry.find(name), nullptr);
  }
}

}  // namespace
