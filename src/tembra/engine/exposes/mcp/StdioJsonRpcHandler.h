#pragma once

#include <atomic>
#include <cstddef>

#include "tembra/engine/exposes/mcp/ProtocolDispatcher.h"
#include "tembra/engine/util/Event.h"

namespace tembra::engine {

/// The standard-input transport: one message per line, answered in order.
class StdioJsonRpcHandler {
 public:
  /// A longer line gets an error reply and is skipped.
  static constexpr std::size_t kMaxLineSize = std::size_t{64} << 20;

  StdioJsonRpcHandler(const ProtocolDispatcher& dispatcher, io::Descriptor input,
                      io::Descriptor output)
      : dispatcher_(dispatcher), input_(std::move(input)), output_(std::move(output)) {}

  /// Returns, with the input closed, at its end, after an input error or after `stop`.
  void run();

  /// Lets the request in hand finish. For any thread.
  void stop();

 private:
  void answerLines() const;
  void send(const json::Tree& reply) const;
  void sendParseError(const std::string& reason) const;

  const ProtocolDispatcher& dispatcher_;
  io::Descriptor input_;
  io::Descriptor output_;
  std::atomic<bool> running_ = true;
  Event stopped_;
};

}  // namespace tembra::engine
