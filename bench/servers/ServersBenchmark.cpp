// A REST server with metrics and traces under 32 connections on loopback: its rate against a bare
// libmicrohttpd handler, and its failures and memory when each request calls an upstream.

#include <arpa/inet.h>
#include <microhttpd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "harness/Harness.h"
#include "json/Builder.h"
#include "support/TestClient.h"
#include "tembra/Capability.h"

namespace bench {
namespace {

constexpr int kConnections = 32;
constexpr std::chrono::seconds kTimeLimit{120};
constexpr char kAnswer[] = R"({"id":7})";

/// Gives every request the same answer, on the threads that our servers have too.
class BareServer {
 public:
  BareServer() {
    sockaddr_in address{AF_INET, 0, {htonl(INADDR_LOOPBACK)}, {}};
    daemon_ =
        MHD_start_daemon(MHD_USE_THREAD_PER_CONNECTION | MHD_USE_POLL_INTERNAL_THREAD, 0, nullptr,
                         nullptr, &answer, nullptr, MHD_OPTION_SOCK_ADDR, &address, MHD_OPTION_END);
    require(daemon_ != nullptr, "the bare server");
  }
  ~BareServer() { MHD_stop_daemon(daemon_); }

  int port() const { return MHD_get_daemon_info(daemon_, MHD_DAEMON_INFO_BIND_PORT)->port; }

 private:
  static MHD_Result answer(void*, MHD_Connection* connection, const char*, const char*, const char*,
                           const char*, std::size_t*, void** state) {
    // An answer to the first call would close the connection.
    if (std::exchange(*state, connection) == nullptr) return MHD_YES;
    MHD_Response* response = MHD_create_response_from_buffer(
        sizeof kAnswer - 1, const_cast<char*>(kAnswer), MHD_RESPMEM_PERSISTENT);
    MHD_add_response_header(response, "Content-Type", "application/json");
    const MHD_Result result = MHD_queue_response(connection, 200, response);
    MHD_destroy_response(response);
    return result;
  }

  MHD_Daemon* daemon_;
};

struct Echo : tembra::engine::StepHandler {
  json::Tree execute(json::Value input) const override { return json::copy_tree(input); }
};

tembra::spec::TembraSpec document(int upstream_port) {
  return tembra::spec::TembraSpec::read(R"(
consumes:
  - type: http
    namespace: store
    baseUri: http://127.0.0.1:)" + std::to_string(upstream_port) +
                                        R"(
    resources:
      - name: pets
        path: /pets/{id}
        operations: [{name: get, format: json, inputParameters: [{name: id, in: path}]}]
exposes:
  - type: rest
    port: 0
    resources:
      - path: /local/{id}
        operations:
          - inputParameters: [{name: id, type: integer}]
            steps: [{type: call, name: pet, call: echo, inputParameters: {id: "{{id}}"}}]
      - path: /remote/{id}
        operations:
          - inputParameters: [{name: id, type: integer}]
            steps: [{type: call, name: pet, call: store/pets/get, inputParameters: {id: "{{id}}"}}]
  - {type: control, port: 0}
)");
}

// How many did not get the right answer in time.
int count_failures(int port, const std::string& path, int requests) {
  const auto deadline = std::chrono::steady_clock::now() + kTimeLimit;
  std::atomic<int> remaining = requests;
  std::atomic<int> answered = 0;
  std::vector<std::jthread> clients(kConnections);
  for (std::jthread& thread : clients) {
    thread = std::jthread([&] {
      const support::TestClient client(port);
      while (remaining-- > 0 && std::chrono::steady_clock::now() < deadline) {
        const support::Reply reply = client.ask("GET " + path);
        if (reply.status == 200 && reply.body == kAnswer) ++answered;
      }
    });
  }
  clients.clear();
  return requests - answered;
}

}  // namespace

void measure() {
  const BareServer bare_server;
  tembra::Capability capability(document(bare_server.port()));
  capability.setStepHandlerRegistry(std::make_shared<tembra::engine::StepHandlerRegistry>());
  capability.getStepHandlerRegistry()->registerHandler("echo", std::make_shared<Echo>());
  const std::jthread running([&] { capability.start(); });
  while (!capability.isServing()) std::this_thread::yield();
  const int port = capability.getServerAdapters().front()->getPort();

  const auto load = [](int loaded) {
    return [=] { require(count_failures(loaded, "/local/7", 50'000) == 0, "every answer"); };
  };
  judge_time("REST, 50,000 requests", time_both(load(bare_server.port()), load(port)), 2);

  require(count_failures(port, "/remote/7", 10'000) == 0, "every answer while warming up");
  const double before = own_status_bytes("VmRSS:");
  const int failures = count_failures(port, "/remote/7", 100'000);
  const double growth = own_status_bytes("VmRSS:") - before;
  judge("REST, 100,000 upstream calls: failed", failures, 0);
  judge("REST, 100,000 upstream calls: added memory in MB", growth / 1e6, 4);
  capability.stop();
}

}  // namespace bench
