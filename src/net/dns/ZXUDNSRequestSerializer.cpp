/*
 * Lets the wrapped serializer, or the inherited encoding when there is none, build the request and
 * then marks it if it qualifies. Marking only sets a header and looks nothing up. The static
 * rewrite resolves the host at once, so it can block for the look-up time-out.
 */
#include "net/dns/ZXUDNSRequestSerializer.h"

std::optional<plat::URLRequest> ZXUDNSRequestSerializer::requestBySerializingRequest(
    const plat::URLRequest& request, const plat::Value& parameters, plat::Error* error) {
  // Works on a copy, so the caller's request stays as it was.
  return serializeRequest(plat::URLRequest(request), parameters, error);
}

std::optional<plat::URLRequest> ZXUDNSRequestSerializer::serializeRequest(plat::URLRequest&& request,
                                                                          const plat::Value& parameters,
                                                                          plat::Error* error) {
  // A local error can be tested even when the caller passes null.
  plat::Error wrappedError;
  std::optional<plat::URLRequest> built =
      serializer_ ? serializer_->serializeRequest(std::move(request), parameters, &wrappedError)
                  : encode(std::move(request), parameters, &wrappedError);
  if (wrappedError) {
    plat::setError(error, wrappedError);
    // After an error the result is handed on unmarked.
    return built;
  }
  if (built && !ZXUDNSOptimizer::isGlobalDisableDNSOptimize() && !disableDNSOptimize_ &&
      ZXUDNSOptimizer::canOptimizeDNS(*built)) {
    ZXUDNSOptimizer::enableDNSOptimizeRequestWithRequest(*built);
  }
  return built;
}

std::shared_ptr<plat::HTTPRequestSerializer> ZXUDNSRequestSerializer::copy() const {
  // The wrapped serializer is shared, not cloned.
  auto copy = std::make_shared<ZXUDNSRequestSerializer>(serializer_);
  copy->disableDNSOptimize_ = disableDNSOptimize_;
  return copy;
}

std::optional<plat::URLRequest> ZXUDNSRequestSerializer::requestBySerializingRequestError(
    const std::optional<plat::URLRequest>& request, plat::Error* error) {
  if (!request) return std::nullopt;
  if (ZXUDNSOptimizer::isGlobalDisableDNSOptimize() || !ZXUDNSOptimizer::canOptimizeDNS(*request))
    return request;
  plat::URLRequest copy = *request;
  if (ZXUDNSOptimizer::redirectHostWithRequset(copy, error)) {
    ZXUDNSOptimizer::enableDNSOptimizeRequestWithRequest(copy);
  }
  // After a failed redirect `copy` still equals the request.
  return copy;
}
