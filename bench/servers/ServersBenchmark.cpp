// A REST server with metrics and traces under 32 connections on loopback: its rate against a bare
// libmicrohttpd handler, and its failures and memory when each request calls an upstream. Then its
// rate and latency under 100 connections, and its memory while clients send bodies to no route.

#include <arpa/inet.h>
#include <microhttpd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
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
    // Port 0 lets the system pick a free port, which port() then asks the daemon for.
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
    // The buffer is used without a copy, which works because kAnswer is static. The size leaves
    // out the terminating zero, which is not part of the body.
    MHD_Response* response = MHD_create_response_from_buffer(
        sizeof kAnswer - 1, const_cast<char*>(kAnswer), MHD_RESPMEM_PERSISTENT);
    MHD_add_response_header(response, "Content-Type", "application/json");
    const MHD_Result result = MHD_queue_response(connection, 200, response);
    // This gives up our own reference only. The queued response stays alive until it is sent.
    MHD_destroy_response(response);
    return result;
  }

  MHD_Daemon* daemon_;
};

// Hands its input back as the result, so /local/7 answers {"id":7}. That must match kAnswer to the
// byte, since the clients compare whole bodies.
struct Echo : tembra::engine::StepHandler {
  json::Tree execute(json::Value input) const override { return json::copy_tree(input); }
};

// The consumed service is the bare server, which answers every path alike, so /local and /remote
// can be checked against the same body. The local route stays in the process, while the remote one
// makes an upstream call for each request.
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
      // Each client takes a number before it asks, so no more than `requests` are sent in all. The
      // counter can end below zero, because every client may decrement it once more before it
      // stops. Requests that were never sent by the deadline count as failures.
      while (remaining-- > 0 && std::chrono::steady_clock::now() < deadline) {
        const support::Reply reply = client.ask("GET " + path);
        if (reply.status == 200 && reply.body == kAnswer) ++answered;
      }
    });
  }
  // Clearing joins the threads, so `answered` is final when it is read.
  clients.clear();
  return requests - answered;
}

struct Rate {
  double perSecond;
  double p99Milliseconds;
};

// Each connection asks the same number of times, and every answer must be right.
Rate rate_of(int port, const std::string& path, int requests, int connections) {
  // Each client writes to a list of its own, so no lock is needed. The outer vector has its full
  // size from the start, and its elements never move.
  std::vector<std::vector<double>> latencies(connections);
  std::atomic<int> answered = 0;
  const auto start = std::chrono::steady_clock::now();
  {
    // Leaving this block joins the clients, so the time and the latencies below are read after the
    // last answer.
    std::vector<std::jthread> clients;
    for (std::vector<double>& mine : latencies) {
      clients.emplace_back([&, port] {
        const support::TestClient client(port);
        for (int count = 0; count < requests / connections; ++count) {
          const auto asked = std::chrono::steady_clock::now();
          const support::Reply reply = client.ask("GET " + path);
          mine.push_back(
              std::chrono::duration<double>(std::chrono::steady_clock::now() - asked).count());
          if (reply.status == 200 && reply.body == kAnswer) ++answered;
        }
      });
    }
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // The division rounds down: 1,050 requests over 100 connections are 10 each, and 1,000 answers
  // are expected.
  require(answered == requests / connections * connections, "every answer under many clients");
  std::vector<double> all;
  for (const std::vector<double>& mine : latencies) all.insert(all.end(), mine.begin(), mine.end());
  std::ranges::sort(all);
  // With 200,000 sorted latencies this takes the one at index 198,000, and the factor 1000 turns
  // seconds into milliseconds. At least one request per connection is needed, or the list would be
  // empty.
  return {answered / seconds, 1000 * all[all.size() * 99 / 100]};
}

// Clients that each announce and send 14 MiB to a path that no route has, and wait for the answer.
void send_unread_bodies(int port, int clients) {
  const std::string mebibyte(1 << 20, 'x');
  std::vector<std::jthread> senders;
  for (int count = 0; count < clients; ++count) {
    senders.emplace_back([&, port] {
      const support::TestClient client(port);
      // The announced length is 14 times 1,048,576 bytes, the exact sum of the blocks sent below.
      // Change both together, or the server waits for more or sees bytes after the body.
      client.send("POST /nothing HTTP/1.1\r\nHost: bench\r\nContent-Length: 14680064\r\n\r\n");
      for (int sent = 0; sent < 14; ++sent) client.send(mebibyte);
      require(client.receive().status == 404, "a 404 for a body to no route");
    });
  }
}

}  // namespace

void measure() {
  // The bare server has to exist first, because its port is written into the document.
  const BareServer bare_server;
  tembra::Capability capability(document(bare_server.port()));
  capability.setStepHandlerRegistry(std::make_shared<tembra::engine::StepHandlerRegistry>());
  capability.getStepHandlerRegistry()->registerHandler("echo", std::make_shared<Echo>());
  // Serving gets a thread of its own, and the loop below waits until it has begun. The thread is
  // joined when this function ends, so stop() has to be called before that.
  const std::jthread running([&] { capability.start(); });
  while (!capability.isServing()) std::this_thread::yield();
  // The REST server stands first under `exposes`, before the control port, and this relies on that
  // order.
  const int port = capability.getServerAdapters().front()->getPort();

  const auto load = [](int loaded) {
    return [=] { require(count_failures(loaded, "/local/7", 50'000) == 0, "every answer"); };
  };
  judge_time("REST, 50,000 requests", time_both(load(bare_server.port()), load(port)), 2);

  // What is allocated once, on first use, should not count as growth, so these calls come before
  // the first reading. The clients and the upstream live in this process too, so their memory is
  // part of both readings.
  require(count_failures(port, "/remote/7", 10'000) == 0, "every answer while warming up");
  const double before = own_status_bytes("VmRSS:");
  const int failures = count_failures(port, "/remote/7", 100'000);
  const double growth = own_status_bytes("VmRSS:") - before;
  judge("REST, 100,000 upstream calls: failed", failures, 0);
  judge("REST, 100,000 upstream calls: added memory in MB", growth / 1e6, 4);

  const Rate bare_rate = rate_of(bare_server.port(), "/local/7", 200'000, 100);
  const Rate rate = rate_of(port, "/local/7", 200'000, 100);
  char detail[64];
  std::snprintf(detail, sizeof detail, "%.0f / %.0f a second", rate.perSecond, bare_rate.perSecond);
  // The ratio is bare over ours, so that a larger number is worse, as in the other results:
  // 100,000 against 50,000 a second gives 2.
  judge("REST, 100 clients: bare rate / ours", bare_rate.perSecond / rate.perSecond, 2, detail);
  std::snprintf(detail, sizeof detail, "bare %.2f ms", bare_rate.p99Milliseconds);
  judge("REST, 100 clients: p99 latency in ms", rate.p99Milliseconds, 20, detail);

  const double idle = own_status_bytes("VmRSS:");
  // Only the watcher writes this while it runs, and it is read again after the block has joined
  // the watcher, so it need not be atomic.
  double peak = idle;
  {
    std::atomic<bool> sending = true;
    const std::jthread watcher([&] {
      while (sending) {
        peak = std::max(peak, own_status_bytes("VmRSS:"));
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      }
    });
    send_unread_bodies(port, 40);
    // The watcher loops until this is cleared. Without it, the join at the end of the block would
    // never return.
    sending = false;
  }
  // The bodies come to 587 MB together, so a server that kept them would be far above the limit of
  // 64.
  judge("REST, 40 bodies of 14 MiB to no route: added memory in MB", (peak - idle) / 1e6, 64);
  capability.stop();
}

}  // namespace bench
