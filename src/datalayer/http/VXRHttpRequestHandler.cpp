#include "datalayer/http/VXRHttpRequestHandler.h"

#include <mutex>

#include "datalayer/http/NSDictionary+VXRDataLayer.h"
#include "platform/base/ResetRegistry.h"

namespace {

std::mutex instanceMutex;

std::shared_ptr<VXRHttpRequestHandler>& instance() {
  static std::shared_ptr<VXRHttpRequestHandler> made;
  return made;
}

// A process made fresh gets a fresh pool, and the next wrapper adds the handler to it again.
void resetInstance() {
  std::lock_guard lock(instanceMutex);
  instance().reset();
}

}  // namespace

std::shared_ptr<VXRHttpRequestHandler> VXRHttpRequestHandler::singleton() {
  std::lock_guard lock(instanceMutex);
  auto& handler = instance();
  if (!handler) {
    handler = std::make_shared<VXRHttpRequestHandler>(Key{});
    ZXUHTTPRequestHandlePool::sharedPool().addHandler(handler);
  }
  plat::ResetRegistry::addOnce<&resetInstance>();
  return handler;
}

void VXRHttpRequestHandler::HandleBeforeRequest(plat::URLRequest& request) {
  request.headers["Accept"] = "application/json";
  for (const auto& [field, value] : vxr_httpRequestHeaderDictionary())
    request.headers[field] = value;
}
