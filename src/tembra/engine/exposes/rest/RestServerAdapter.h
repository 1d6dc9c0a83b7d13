/*
 * Pairs the REST part of the spec with the router that the constructor fills from it.
 */
#pragma once

#include <memory>

#include "tembra/engine/exposes/Router.h"
#include "tembra/engine/exposes/ServerAdapter.h"
#include "tembra/spec/exposes/rest/RestServerSpec.h"

namespace tembra::engine {

/// Offers operations as JSON over HTTP.
class RestServerAdapter : public ServerAdapter {
 public:
  RestServerAdapter(Capability& capability, const spec::RestServerSpec& spec);

  const spec::RestServerSpec& getRestServerSpec() const { return spec_; }
  const Router& getRouter() const { return *router_; }

 private:
  // The caller's object, not a copy, so it must outlive the adapter.
  const spec::RestServerSpec& spec_;
  std::shared_ptr<Router> router_ = std::make_shared<Router>();
};

}  // namespace tembra::engine
