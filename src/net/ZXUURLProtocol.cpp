#include "net/ZXUURLProtocol.h"

#include "net/NetSupport.h"
#include "net/ZXUHTTPRequestHandlePool.h"
#include "net/dns/ZXUDNSOptimizer.h"

namespace {

std::string lower(std::string text) {
  for (char& c : text)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

std::shared_ptr<ZXUURLProtocol> ZXUURLProtocol::shared() {
  static const auto protocol = std::make_shared<ZXUURLProtocol>();
  return protocol;
}

void ZXUURLProtocol::load() {
  ZXUDNSOptimizer::setURLProtocol(shared());
}

bool ZXUURLProtocol::canInitWithRequest(const plat::URLRequest& request) const {
  if (request.property(kURLProtocolHandledKey).boolValue()) return false;
  const auto url = request.parsedURL();
  if (!url) return false;
  const std::string scheme = url->rawScheme();
  return scheme == "http" || scheme == "https";
}

void ZXUURLProtocol::startLoading(plat::URLRequest& request) {
  const plat::URLRequest original = request;
  ZXUHTTPRequestHandlePool::sharedPool().handleWillSendRequest(request);

  // Decided on the request as it came, before the handlers changed it.
  const auto url = original.parsedURL();
  const bool whiteListed = url && ZXUDNSOptimizer::isInWhiteList(url->host()) &&
                           lower(url->rawScheme()) == "http" && ZXUDNSOptimizer::canOptimizeDNS(original);
  const bool marked =
      ZXUDNSOptimizer::canOptimizeDNS(original) && ZXUDNSOptimizer::isEnableDNSOptimizeWithRequest(original);
  if (!ZXUDNSOptimizer::isGlobalDisableDNSOptimize() && (whiteListed || marked)) {
    plat::Error error;
    if (!ZXUDNSOptimizer::redirectHostWithRequset(request, &error) && zxu_net::debugLogEnabled()) {
      zxu_net::logDebug("dnsOptimizeRequestWithRequest faiure:" + error.localizedDescription());
    }
  }
  request.setProperty(kURLProtocolHandledKey, true);
}
