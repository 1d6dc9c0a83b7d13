#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "tembra/engine/Adapter.h"
#include "tembra/engine/exposes/Restlet.h"
#include "tembra/spec/exposes/ServerSpec.h"

namespace tembra::engine {

/// One exposed server, which works on threads of its own. One that ends without being told to
/// calls Capability::onServerEnded.
class ServerAdapter : public Adapter {
 public:
  ServerAdapter(Capability& capability, const spec::ServerSpec& spec)
      : capability_(capability), spec_(spec) {}

  /// Starts the HTTP server, if there is one. Throws IoError when it cannot listen.
  void start() override;

  /// Finishes the requests in hand and returns when the threads have ended. Does nothing for a
  /// server that is not running.
  virtual void stop() { server_.reset(); }

  Capability& getCapability() const { return capability_; }
  const spec::ServerSpec& getSpec() const { return spec_; }

  /// Once the server has started, also a port that the system chose. For any thread.
  int getPort() const { return port_; }
  /// Such as "http://127.0.0.1:8080".
  std::string getOrigin() const;

 protected:
  /// Gives the adapter an HTTP server.
  void initServer(std::string address, int port, RestletPtr handler);

  /// Puts the authentication that the server demands in front of `next`. Throws
  /// InvalidArgumentError for a secret that is empty or not bound.
  RestletPtr buildServerChain(RestletPtr next) const;

  virtual RestletPtr createOAuth2Restlet(const spec::OAuth2AuthenticationSpec& authentication,
                                         RestletPtr next) const;

 private:
  RestletPtr buildChallengeAuthenticator(const spec::AuthenticationSpec& authentication,
                                         RestletPtr next) const;

  Capability& capability_;
  const spec::ServerSpec& spec_;
  std::string address_;
  std::atomic<int> port_ = 0;
  RestletPtr handler_;
  std::unique_ptr<httpserver::Server> server_;
};

}  // namespace tembra::engine
