#include "usercenter/sdk/UCShareObject.h"

#include <mutex>

#include "datalayer/http/NSDictionary+VXRDataLayer.h"
#include "net/ZXURestRequestOperationManager.h"
#include "net/dns/ZXUDNSRequestSerializer.h"
#include "platform/base/ResetRegistry.h"
#include "rest/VXRRestError.h"

namespace {

struct ManagerSlot {
  std::mutex mutex;
  std::shared_ptr<ZXURestRequestOperationManager> manager;
};

ManagerSlot& slot() {
  static ManagerSlot s;
  return s;
}

std::shared_ptr<ZXURestRequestOperationManager> makeManager() {
  auto manager = std::make_shared<ZXURestRequestOperationManager>();
  manager->operationQueue().setMaxConcurrentOperationCount(UCShareObject::kMaxConcurrentOperations);
  manager->setErrorHandler([](const ZXUHTTPRequestOperation& operation, const plat::Error& error) {
    return vxr_parseOperationError(operation, error);
  });
  const auto headers = vxr_httpRequestHeaderDictionary();
  if (const auto language = headers.find("Accept-Language"); language != headers.end()) {
    auto serializer = manager->requestSerializer();
    if (const auto dns = std::dynamic_pointer_cast<ZXUDNSRequestSerializer>(serializer))
      serializer = dns->serializer();
    if (serializer) serializer->setValue(language->second, "Accept-Language");
  }
  return manager;
}

}  // namespace

std::shared_ptr<ZXURestRequestOperationManager> UCShareObject::restDaoManager() {
  auto& s = slot();
  std::lock_guard lock(s.mutex);
  if (!s.manager) s.manager = makeManager();
  plat::ResetRegistry::addOnce<&UCShareObject::reset>();
  return s.manager;
}

void UCShareObject::reset() {
  auto& s = slot();
  std::lock_guard lock(s.mutex);
  s.manager.reset();
}
