/*
 * Takes JSON-RPC messages from either transport to the handlers of the adapter and builds the
 * replies. dispatchText() repairs and parses a text and passes the request to dispatch(), which
 * calls route() and turns stray exceptions into internal errors. route() checks the envelope and
 * picks the method; the handle methods write their results through McpResults. No value means that
 * no reply is due. Results and errors are each built in a tree of their own, with the id copied
 * from the request.
 */
#include "tembra/engine/exposes/mcp/ProtocolDispatcher.h"

#include "errors/Errors.h"
#include "json/Readers.h"
#include "json/Tokens.h"
#include "json/Writer.h"
#include "logging/Logger.h"
#include "tembra/Capability.h"
#include "tembra/engine/exposes/mcp/McpResults.h"
#include "tembra/engine/exposes/mcp/McpServerAdapter.h"
#include "text/Unicode.h"
#include "text/Utf8.h"

namespace tembra::engine {
namespace {

constexpr logging::Logger kLog("ProtocolDispatcher");

constexpr std::size_t kEscapeSize = 6;
// The high surrogates run from D800 to DBFF and the low ones from DC00 to DFFF, so the second hex
// digit tells them apart.
constexpr std::string_view kHighSurrogates = "89abAB";
constexpr std::string_view kLowSurrogates = "cdefCDEF";

// A null reads as an empty text, so a null "uri" or "name" meets the same check as an empty one.
std::string as_text(json::Value value) { return value.isNull() ? "" : value.text(); }

std::string as_utf8(std::string bytes) {
  return text::find_invalid_utf8(bytes) ? text::to_valid_utf8(bytes) : std::move(bytes);
}

// Whether a "\uXXXX" escape of a surrogate begins the text, by its second digit.
bool starts_with_surrogate(std::string_view text, std::string_view second_digits) {
  return (text.starts_with("\\ud") || text.starts_with("\\uD")) && text.size() >= kEscapeSize &&
         second_digits.find(text[3]) != std::string_view::npos && text::is_hex_digit(text[4]) &&
         text::is_hex_digit(text[5]);
}

// A JavaScript client that cuts a text inside a character sends half a surrogate pair. The reader
// would refuse it, and the client would wait in vain, since a parse error carries no id.
std::string without_lone_surrogates(std::string message) {
  for (std::size_t at = 0; (at = message.find('\\', at)) != std::string::npos; at += 2) {
    const std::string_view rest = std::string_view(message).substr(at);
    const bool is_high = starts_with_surrogate(rest, kHighSurrogates);
    if (is_high && starts_with_surrogate(rest.substr(kEscapeSize), kLowSurrogates)) {
      // Passes the high half; the loop's own step then passes the start of the low half, so a
      // whole pair stays as it is.
      at += kEscapeSize;
    } else if (is_high || starts_with_surrogate(rest, kLowSurrogates)) {
      message.replace(at, kEscapeSize, "\\uFFFD");
    }
  }
  return message;
}

// JSON-RPC 2.0, 4: an id is a string, a number or null, and the reply's is the request's.
bool is_id(json::Value id) { return id.isString() || id.isNumber() || id.isNull(); }

// Finds the offset of the value of the top-level "id", the last one if it is repeated as the tree
// then holds that.
class IdFinder : public json::TokenHandler {
 public:
  bool onToken(const json::Token& token) override {
    // Depth 1 is the inside of the outermost object, so an "id" within "params" is not taken. The
    // flag is set anew by each token and thus holds for the one right after the name.
    const bool is_id_value = depth_ == 1 && afterIdName_;
    afterIdName_ = depth_ == 1 && token.kind == json::TokenKind::Name && token.name == "id";
    if (is_id_value && token.kind == json::TokenKind::Scalar) offset = token.offset;
    if (token.kind == json::TokenKind::StartObject || token.kind == json::TokenKind::StartArray) {
      ++depth_;
    } else if (token.kind == json::TokenKind::EndObject ||
               token.kind == json::TokenKind::EndArray) {
      --depth_;
    }
    return true;
  }

  std::optional<std::size_t> offset;

 private:
  std::size_t depth_ = 0;
  bool afterIdName_ = false;
};

// A number id that the tree holds otherwise than it was written would come back as another one:
// 1e999 became infinity, and -0 the integer 0.
json::Tree with_id_as_written(json::Tree request, const std::string& text) {
  const json::Value id = request.root()["id"];
  // These are the kinds in which the value can differ from its spelling. Other ids, such as
  // strings and nonzero integers, skip the second scan of the text.
  const bool may_differ =
      id.kind() == json::Kind::Double || (id.kind() == json::Kind::Integer && id.asInteger() == 0);
  if (!may_differ) return request;
  IdFinder finder;
  try {
    json::scan_json(text, finder);
  } catch (const json::ParseError&) {
    // What follows the message, which the reader left alone.
  }
  if (!finder.offset) return request;
  const std::string_view rest = std::string_view(text).substr(*finder.offset);
  // The literal ends at the first character that no number contains: from 1e999,"method" it takes
  // 1e999.
  const std::string_view literal = rest.substr(0, rest.find_first_not_of("+-.0123456789eE"));
  json::Builder builder;
  std::vector<json::Member> members;
  // Builds the request anew, copying the other members, so that the id carries its literal into
  // every reply made from it.
  for (const json::Member& member : request.root().members()) {
    const bool is_id = member.name == "id";
    members.push_back(
        {member.name, is_id ? builder.numberAsWritten(literal) : builder.copy(member.value)});
  }
  return builder.finish(builder.object(members));
}

json::Value arguments_of(json::Value params) {
  const json::Value arguments = params["arguments"];
  // Missing and null arguments pass through, so a call without arguments needs no empty object.
  if (arguments.isObject() || arguments.isMissing() || arguments.isNull()) return arguments;
  // Not an InvalidArgumentError, so attempt() leaves it to on_failure: a tools call gives a tool
  // failure, prompts/get an internal error.
  throw errors::RuntimeError("arguments must be a JSON object");
}

// `write_result` gets an McpResults, so that the result is made in the reply's own tree.
json::Tree buildJsonRpcResult(json::Value id, auto write_result) {
  json::Builder builder;
  // The result is written before the envelope. If that throws, this builder is dropped with what
  // it holds, and the error reply starts with a new one.
  const json::Value result = write_result(McpResults(builder));
  const json::Value reply = builder.object(
      {{"jsonrpc", builder.string("2.0")}, {"id", builder.copy(id)}, {"result", result}});
  kLog.info("Building JSON-RPC result for id: " + json::write_compact(id));
  return builder.finish(reply);
}

// A missing id becomes null here, while a result takes the id as it is. McpServerResource depends
// on the difference: it answers a reply without an id with a bare 202.
json::Tree buildJsonRpcError(json::Value id, int code, const std::string& message) {
  json::Builder builder;
  const json::Value reply = builder.object({
      {"jsonrpc", builder.string("2.0")},
      {"id", id.isMissing() ? json::Value::null() : builder.copy(id)},
      {"error", builder.object(
                    {{"code", json::Value::integer(code)}, {"message", builder.string(message)}})},
  });
  kLog.info("Building JSON-RPC error for id: " + json::write_compact(id));
  return builder.finish(reply);
}

json::Tree invalid_params(json::Value id, const std::string& reason) {
  return buildJsonRpcError(id, ProtocolDispatcher::kInvalidParams, "Invalid params: " + reason);
}

json::Tree internal_error(json::Value id, const std::string& reason) {
  return buildJsonRpcError(id, ProtocolDispatcher::kInternalError, "Internal error: " + reason);
}

// Goes out as a result and not as an error, so attempt() can use it for failures that the client
// should see as the tool's output.
json::Tree tool_failure(json::Value id, const std::string& reason) {
  return buildJsonRpcResult(id, [&](McpResults results) { return results.toolFailure(reason); });
}

// A method whose work can be refused as the caller's mistake, or fail.
json::Tree attempt(json::Value id, const std::string& label, auto write_result, auto on_failure) {
  try {
    return buildJsonRpcResult(id, write_result);
  } catch (const std::exception& failure) {
    const std::string reason = errors::describe(failure);
    kLog.error("Error handling " + label + ": " + reason);
    // An InvalidArgumentError becomes "Invalid params" for all methods that come through here;
    // on_failure decides about other failures. The label is used for the log alone.
    const bool refused = dynamic_cast<const errors::InvalidArgumentError*>(&failure) != nullptr;
    return refused ? invalid_params(id, reason) : on_failure(id, reason);
  }
}

}  // namespace

// The methods that do not go through attempt() have their exceptions caught here, so a failing
// request still gets a reply.
std::optional<json::Tree> ProtocolDispatcher::dispatch(json::Value request) const {
  try {
    return route(request);
  } catch (const std::exception& failure) {
    kLog.error("Error processing request: " + errors::describe(failure));
    return internal_error(request["id"], errors::describe(failure));
  }
}

std::optional<json::Tree> ProtocolDispatcher::dispatchText(std::string message) const {
  // The bytes are made valid UTF-8 first and lone surrogates replaced next, both before parsing,
  // as a parse error could not be matched to its request.
  std::string text = without_lone_surrogates(as_utf8(std::move(message)));
  // White space of any kind may follow the value, as it may fill a line of its own.
  text.resize(text::strip_trailing(text).size());
  json::Tree request;
  try {
    // Both calls must get the same text, since the id is found again by its offset in it.
    request = with_id_as_written(json::read_whole_json(text), text);
  } catch (const std::exception& failure) {
    return buildParseError(errors::describe(failure));
  }
  // The tree stays alive in this method while its values are in use; the reply has its own copy of
  // the id.
  return dispatch(request.root());
}

json::Tree ProtocolDispatcher::buildParseError(const std::string& reason) {
  kLog.error("Error processing request: " + reason);
  // The empty value stands for a missing id, which the reply shows as null.
  return buildJsonRpcError({}, kParseError, "Parse error: " + reason);
}

// File names and the messages of other programs can be in any encoding.
std::string ProtocolDispatcher::toText(const json::Tree& reply) {
  // The repair happens after writing, so it covers all strings of the reply at once.
  return as_utf8(json::write_compact(reply.root()));
}

std::optional<json::Tree> ProtocolDispatcher::route(json::Value request) const {
  if (request.isMissing()) {
    return buildJsonRpcError({}, kInvalidRequest, "Invalid Request: request body is missing");
  }
  const json::Value id = request["id"];
  // The id is checked before the rest so that later errors can repeat it. One of another type,
  // such as an object, is answered with a null id.
  if (!id.isMissing() && !is_id(id)) {
    return buildJsonRpcError({}, kInvalidRequest,
                             "Invalid Request: id must be a string, a number or null");
  }
  if (as_text(request["jsonrpc"]) != "2.0") {
    return buildJsonRpcError(id, kInvalidRequest, "Invalid Request: jsonrpc must be '2.0'");
  }

  const std::string method = as_text(request["method"]);
  const json::Value params = request["params"];
  if (method == "initialize") return handleInitialize(id);
  if (method == "ping") return handlePing(id);
  if (method == "tools/list") return handleToolsList(id);
  if (method == "tools/call") return handleToolsCall(id, params);
  if (method == "resources/list") return handleResourcesList(id);
  if (method == "resources/read") return handleResourcesRead(id, params);
  if (method == "resources/templates/list") return handleResourcesTemplatesList(id);
  if (method == "prompts/list") return handlePromptsList(id);
  if (method == "prompts/get") return handlePromptsGet(id, params);
  // Reached when no method above matched. Without an id the message is a notification and gets no
  // reply, even if its method is unknown; "notifications/initialized" gets none even with an id.
  // The methods above run whether or not there is an id.
  if (method == "notifications/initialized" || id.isMissing()) return std::nullopt;
  return buildJsonRpcError(id, kMethodNotFound, "Method not found: " + method);
}

json::Tree ProtocolDispatcher::handleInitialize(json::Value id) const {
  return buildJsonRpcResult(id, [&](McpResults results) {
    return results.initialize(adapter_.getCapability().getSpec().info, adapter_.getMcpServerSpec());
  });
}

json::Tree ProtocolDispatcher::handlePing(json::Value id) {
  return buildJsonRpcResult(id, [](McpResults results) { return results.empty(); });
}

json::Tree ProtocolDispatcher::handleToolsList(json::Value id) const {
  return buildJsonRpcResult(id, [&](McpResults results) {
    return results.tools(adapter_.getTools(), adapter_.getToolLabels());
  });
}

json::Tree ProtocolDispatcher::handleToolsCall(json::Value id, json::Value params) const {
  if (params.isMissing()) return invalid_params(id, "missing params");
  const std::string name = as_text(params["name"]);
  // arguments_of() is called inside the lambda so that attempt() catches what it throws too.
  const auto call = [&](McpResults results) {
    const StepExecutionResult output =
        adapter_.getToolHandler().handleToolCall(name, arguments_of(params));
    return results.toolOutput(name, output);
  };
  return attempt(id, "tools call", call, tool_failure);
}

json::Tree ProtocolDispatcher::handleResourcesList(json::Value id) const {
  return buildJsonRpcResult(id, [&](McpResults results) {
    return results.resources(adapter_.getResourceHandler().listAll());
  });
}

json::Tree ProtocolDispatcher::handleResourcesTemplatesList(json::Value id) const {
  return buildJsonRpcResult(id, [&](McpResults results) {
    return results.resourceTemplates(adapter_.getResourceHandler().listTemplates());
  });
}

json::Tree ProtocolDispatcher::handleResourcesRead(json::Value id, json::Value params) const {
  if (params.isMissing()) return invalid_params(id, "missing params");
  const std::string uri = as_text(params["uri"]);
  if (uri.empty()) return invalid_params(id, "uri is required");
  const auto read = [&](McpResults results) {
    return results.contents(adapter_.getResourceHandler().read(uri));
  };
  // A resource has no result form for failure as a tool has, so other failures become internal
  // errors.
  return attempt(id, "resources/read", read, internal_error);
}

json::Tree ProtocolDispatcher::handlePromptsList(json::Value id) const {
  return buildJsonRpcResult(id, [&](McpResults results) {
    return results.prompts(adapter_.getPromptHandler().listAll());
  });
}

json::Tree ProtocolDispatcher::handlePromptsGet(json::Value id, json::Value params) const {
  if (params.isMissing()) return invalid_params(id, "missing params");
  const std::string name = as_text(params["name"]);
  // Checked up front, so that an empty name is reported as required and not as an unknown prompt.
  if (name.empty()) return invalid_params(id, "name is required");
  const auto render = [&](McpResults results) {
    return results.messages(adapter_.getPromptHandler().render(name, arguments_of(params)));
  };
  return attempt(id, "prompts/get", render, internal_error);
}

}  // namespace tembra::engine
