#pragma once
// A request-serializer decorator that marks plain http requests to named hosts for DNS
// optimisation; the address itself is put in when the request is loaded. The direct rewrite is
// for callers that want the resolved address up front.

#include <memory>
#include <optional>

#include "net/dns/ZXUDNSOptimizer.h"
#include "platform/net/HTTPRequestSerializer.h"

class ZXUDNSRequestSerializer : public plat::HTTPRequestSerializer {
 public:
  explicit ZXUDNSRequestSerializer(std::shared_ptr<plat::HTTPRequestSerializer> serializer)
      : serializer_(std::move(serializer)) {}
  static std::shared_ptr<ZXUDNSRequestSerializer> serializerWithSerializer(
      std::shared_ptr<plat::HTTPRequestSerializer> serializer) {
    return std::make_shared<ZXUDNSRequestSerializer>(std::move(serializer));
  }

  const std::shared_ptr<plat::HTTPRequestSerializer>& serializer() const { return serializer_; }
  bool disableDNSOptimize() const { return disableDNSOptimize_; }
  void setDisableDNSOptimize(bool disable) { disableDNSOptimize_ = disable; }

  // The wrapped serializer's request, marked when the switch and this serializer allow it and
  // the request can be optimised.
  std::optional<plat::URLRequest> requestBySerializingRequest(const plat::URLRequest& request,
                                                              const plat::Value& parameters,
                                                              plat::Error* error = nullptr) override;
  std::optional<plat::URLRequest> serializeRequest(plat::URLRequest&& request, const plat::Value& parameters,
                                                   plat::Error* error = nullptr) override;
  std::shared_ptr<plat::HTTPRequestSerializer> copy() const override;

  // The request sent to the resolved address and marked, when the switch allows it and the
  // request can be optimised; the request unchanged otherwise or when the rewrite fails (its
  // error goes to `error`). Nothing for no request.
  static std::optional<plat::URLRequest> requestBySerializingRequestError(
      const std::optional<plat::URLRequest>& request, plat::Error* error);

  static void setGlobalDisableDNSOptimize(bool disable) {
    ZXUDNSOptimizer::setGlobalDisableDNSOptimize(disable);
  }
  static bool isGlobalDisableDNSOptimize() { return ZXUDNSOptimizer::isGlobalDisableDNSOptimize(); }
  static void addDNSOptimizeURL(const std::string& host) { ZXUDNSOptimizer::addDNSOptimizeURL(host); }
  static void removeDNSOptimizeURL(const std::string& host) { ZXUDNSOptimizer::removeDNSOptimizeURL(host); }

 private:
  std::shared_ptr<plat::HTTPRequestSerializer> serializer_;
  bool disableDNSOptimize_ = false;
};
