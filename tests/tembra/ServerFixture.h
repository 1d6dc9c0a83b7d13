#pragma once

#include <future>
#include <string>
#include <thread>

#include "support/TestClient.h"
#include "tembra/OperationFixture.h"

namespace support {

/// Runs a capability's HTTP servers in this process.
class ServerTest : public OperationTest {
 protected:
  ~ServerTest() override { stop(); }

  /// Starts the capability that has been built.
  void start() {
    running_ = std::async(std::launch::async, [this] { capability->start(); });
    while (!capability->isServing()) {
      const auto status = running_.wait_for(std::chrono::milliseconds(1));
      if (status == std::future_status::ready) return running_.get();
    }
  }

  /// From a whole document, in place of the one that runs.
  void start(const std::string& yaml) {
    stop();
    build(yaml);
    start();
  }

  void stop() {
    if (!running_.valid()) return;
    capability->stop();
    running_.get();
  }

  int port(std::size_t server = 0) const {
    return capability->getServerAdapters().at(server)->getPort();
  }

  /// Asks the first server.
  Reply request(const std::string& line, const std::string& headers = "",
                const std::string& body = "") const {
    return TestClient(port()).ask(line, headers, body);
  }

  static std::string refusal(int status, const std::string& message) {
    return std::to_string(status) + R"( {"error":")" + message + R"("})";
  }

 private:
  std::future<void> running_;
};

}  // namespace support
