/*
 * Sends one HTTP call of a consumed operation and turns the response into a step result, either
 * raw bytes or JSON. The constructor prepares the request, handle() sends it, and readAnswer()
 * picks the form of the result from the status and the operation's converter. handle() moves the
 * request away, so a context serves for a single call.
 */
#include "tembra/engine/util/steps/HandlingContext.h"

#include <utility>

#include "tembra/engine/util/BinarySize.h"
#include "tembra/engine/util/files/MediaTypes.h"
#include "text/Unicode.h"
#include "text/Utf8.h"

namespace tembra::engine {
namespace {

std::string content_type_of(const http::Response& response) {
  return text::to_lower(http::find_header(response.headers, "Content-Type").value_or(""));
}

// A redirect that the client would not follow has not done what was asked either.
bool is_failure(int status) { return status >= 300 && status != 304; }

// Servers often claim this character set for what is UTF-8, so only other bytes are taken for it.
void recode_latin1(http::Response& response) {
  if (content_type_of(response).find("iso-8859-1") == std::string::npos) return;
  if (!text::find_invalid_utf8(response.body)) return;
  std::string recoded;
  // ISO-8859-1 bytes equal their code points: 0xE9 becomes U+00E9, the two bytes C3 A9. The
  // unsigned type keeps bytes from 0x80 up from turning negative.
  for (const unsigned char byte : response.body) text::append_utf8(recoded, byte);
  response.body = std::move(recoded);
}

}  // namespace

HandlingContext::HandlingContext(const HttpClientAdapter& adapter,
                                 const ConsumedOperation& operation, json::Value parameters)
    : clientAdapter_(adapter),
      clientOperation_(operation),
      clientRequest_(adapter.requestFor(operation, parameters)) {}

StepExecutionResult HandlingContext::handle(std::int64_t max_binary_bytes) && {
  try {
    if (isBinary()) {
      readBoundedBytes(max_binary_bytes);
    } else {
      clientResponse_ = clientAdapter_.send(std::move(clientRequest_));
    }
    // Stays inside the try block, so that the IoError for a failing status is reported as a failed
    // call too.
    return readAnswer();
  } catch (const BinarySizeExceededException&) {
    throw;
  } catch (const errors::IoError& failure) {
    throw UpstreamError(
        "Call of " + clientOperation_.name() + " failed: " + errors::describe(failure),
        std::current_exception());
  }
}

bool HandlingContext::isBinary() const {
  const auto& converter = clientOperation_.converter();
  return !converter || converter->format() == ConversionFormat::PROTOBUF ||
         converter->format() == ConversionFormat::AVRO;
}

void HandlingContext::readBoundedBytes(std::int64_t limit) {
  clientRequest_.maxBodySize = static_cast<std::size_t>(limit);
  try {
    clientResponse_ = clientAdapter_.send(std::move(clientRequest_));
  } catch (const http::BodyTooLargeError&) {
    // No size is taken from the error, so the least one over the limit is reported: 1001 for a
    // limit of 1000.
    throw BinarySizeExceededException(limit + 1, limit);
  }
}

StepExecutionResult HandlingContext::readAnswer() {
  const int status = clientResponse_.status;
  if (is_failure(status)) throw errors::IoError("HTTP status " + std::to_string(status));
  const auto& converter = clientOperation_.converter();
  if (!converter) {
    return {.binary = BinaryContent{std::move(clientResponse_.body), resolveBinaryMediaType()}};
  }
  // HTTP allows no body with these, so the converter is not run and the result is JSON null.
  if (status == 204 || status == 304) return {json::copy_tree(json::Value::null())};
  // Protobuf and Avro bytes must reach their converter unchanged, whatever character set the
  // header claims.
  if (!isBinary()) recode_latin1(clientResponse_);
  return {converter->convertToJson(std::move(clientResponse_.body))};
}

// It is passed on in headers and in JSON, so nothing but a well-formed type will do.
std::string HandlingContext::resolveBinaryMediaType() const {
  const std::string content_type = content_type_of(clientResponse_);
  const std::string_view type = text::trim(text::split(content_type, ';').front());
  const auto parts = text::split(type, '/');
  // `Text/CSV; charset=utf-8` gives text/csv; a bare `text` has one part and falls back to
  // kUnknownMediaType.
  const bool is_sound = parts.size() == 2 && http::is_token(parts[0]) && http::is_token(parts[1]);
  return std::string(is_sound ? type : kUnknownMediaType);
}

}  // namespace tembra::engine
