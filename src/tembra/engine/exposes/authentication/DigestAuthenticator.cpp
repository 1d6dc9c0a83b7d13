#include "tembra/engine/exposes/authentication/DigestAuthenticator.h"

#include <cstdlib>
#include <map>

#include "secrets/Secrets.h"
#include "tembra/engine/exposes/authentication/Challenge.h"
#include "text/Unicode.h"

namespace tembra::engine {
namespace {

using Clock = std::chrono::steady_clock;

// Takes a token or a quoted string, and the comma after it, from the front of `rest`.
std::string take_value(std::string_view& rest) {
  std::string value;
  bool is_quoted = false;
  std::size_t index = 0;
  for (; index < rest.size() && (is_quoted || rest[index] != ','); ++index) {
    if (rest[index] == '"') {
      is_quoted = !is_quoted;
    } else if (is_quoted && rest[index] == '\\' && index + 1 < rest.size()) {
      value += rest[++index];
    } else if (is_quoted || (rest[index] != ' ' && rest[index] != '\t')) {
      value += rest[index];
    }
  }
  rest.remove_prefix(std::min(index + 1, rest.size()));
  return value;
}

std::map<std::string, std::string> read_parameters(std::string_view rest) {
  std::map<std::string, std::string> parameters;
  for (std::size_t equals; (equals = rest.find('=')) != rest.npos;) {
    const std::string name = text::to_lower(text::trim(rest.substr(0, equals)));
    rest.remove_prefix(equals + 1);
    parameters[name] = take_value(rest);
  }
  return parameters;
}

std::string hash_of(std::initializer_list<std::string_view> parts) {
  return secrets::sha256(text::join(parts, ":"));
}

}  // namespace

DigestAuthenticator::DigestAuthenticator(const http::Credentials& login, RestletPtr next)
    : Guard(std::move(next)), loginHash_(hash_of({login.username, kRealm, login.password})) {}

std::optional<Response> DigestAuthenticator::intercept(const Request& head) const {
  auto shown = read_parameters(head.credentials("Digest").value_or(""));
  // The user, the realm and the target in it are ours, so the client's need no check of their own.
  const std::string expected = hash_of({loginHash_, shown["nonce"], shown["nc"], shown["cnonce"],
                                        "auth", hash_of({head.method, head.target})});
  if (!secrets::equal(shown["response"], expected)) return challenge(false);

  const std::uint64_t count = std::strtoull(shown["nc"].c_str(), nullptr, 16);
  if (!nonces_.use(shown["nonce"], count, Clock::now())) return challenge(true);
  return std::nullopt;
}

// "stale" tells a client with the right password to try again without asking its user.
Response DigestAuthenticator::challenge(bool is_stale) const {
  return unauthorized("Digest", ", qop=\"auth\", algorithm=SHA-256, nonce=\"" +
                                    nonces_.issue(Clock::now()) + '"' +
                                    (is_stale ? ", stale=true" : ""));
}

}  // namespace tembra::engine
