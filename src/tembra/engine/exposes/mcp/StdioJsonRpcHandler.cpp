/*
 * Reads messages line by line from one descriptor and writes each reply as one line to another.
 * `run` loops on the calling thread until the input ends or fails, or until `stop` is called,
 * which sets both the flag that the loop checks and the event handed to the line reader.
 */
#include "tembra/engine/exposes/mcp/StdioJsonRpcHandler.h"

#include <poll.h>

#include <cerrno>
#include <iostream>

#include "errors/Errors.h"
#include "logging/Logger.h"
#include "tembra/engine/exposes/mcp/LineReader.h"
#include "text/Unicode.h"

namespace tembra::engine {
namespace {

constexpr logging::Logger kLog("StdioJsonRpcHandler");

// What cannot be written is lost. A client may hand over a descriptor that does not block.
void write_line(int output, const json::Tree& reply) {
  // Built in full before the first byte goes out, so running out of memory here cannot leave half
  // a line on the output.
  const std::string line = ProtocolDispatcher::toText(reply) + '\n';
  std::string_view bytes = line;
  while (!bytes.empty()) {
    const ssize_t count = ::write(output, bytes.data(), bytes.size());
    if (count >= 0) {
      // A write may take only part of the bytes; the loop goes on with the rest.
      bytes.remove_prefix(count);
    } else if (errno == EAGAIN) {
      pollfd writable{output, POLLOUT, 0};
      ::poll(&writable, 1, -1);
    } else if (errno != EINTR) {
      return;
    }
  }
}

}  // namespace

void StdioJsonRpcHandler::run() {
  try {
    answerLines();
  } catch (const errors::IoError& failure) {
    // After `stop` an input error no longer matters, so it is not reported.
    if (running_) {
      const std::string message = "MCP stdio error: " + errors::describe(failure);
      std::cerr << message + '\n';
      kLog.error(message);
    }
  }
  input_.close();
}

void StdioJsonRpcHandler::stop() {
  // Cleared first, so that whatever the event wakes already finds it false.
  running_ = false;
  stopped_.set();
}

void StdioJsonRpcHandler::answerLines() const {
  LineReader reader(input_.get(), kMaxLineSize, stopped_);
  while (running_) {
    auto line = reader.next();
    if (!line) return;
    if (line->isTooLong) {
      sendParseError("the line is longer than " + std::to_string(kMaxLineSize) + " bytes");
    } else if (!text::is_blank(line->text)) {
      if (const auto reply = dispatcher_.dispatchText(std::move(line->text))) send(*reply);
    }
  }
}

void StdioJsonRpcHandler::send(const json::Tree& reply) const {
  try {
    write_line(output_.get(), reply);
  } catch (const std::bad_alloc& failure) {
    // There was no memory to serialize the reply; a short error is tried in its place.
    sendParseError(errors::describe(failure));
  }
}

void StdioJsonRpcHandler::sendParseError(const std::string& reason) const {
  try {
    write_line(output_.get(), ProtocolDispatcher::buildParseError(reason));
  } catch (const std::bad_alloc& failure) {
    kLog.error("Error serializing error response: " + errors::describe(failure));
  }
}

}  // namespace tembra::engine
