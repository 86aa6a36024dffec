#include "datalayer/http/VXRHttpRequestHandler.h"

#include "datalayer/http/NSDictionary+VXRDataLayer.h"

std::shared_ptr<VXRHttpRequestHandler> VXRHttpRequestHandler::singleton() {
  static const std::shared_ptr<VXRHttpRequestHandler> handler = [] {
    auto made = std::make_shared<VXRHttpRequestHandler>(Key{});
    ZXUHTTPRequestHandlePool::sharedPool().addHandler(made);
    return made;
  }();
  return handler;
}

void VXRHttpRequestHandler::HandleBeforeRequest(plat::URLRequest& request) {
  request.headers["Accept"] = "application/json";
  for (const auto& [field, value] : vxr_httpRequestHeaderDictionary())
    request.headers[field] = value;
}
