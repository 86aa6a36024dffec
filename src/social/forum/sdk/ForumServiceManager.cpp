#include "social/forum/sdk/ForumServiceManager.h"

#include <mutex>

#include "platform/base/ResetRegistry.h"
#include "social/forum/sdk/ForumEnvironment.h"
#include "social/forum/sdk/ForumServiceFactory.h"
#include "usercenter/sdk/UCDelegateObject.h"

namespace {
std::mutex& instanceMutex() {
  static std::mutex mutex;
  return mutex;
}
std::shared_ptr<ForumServiceManager>& instance() {
  static std::shared_ptr<ForumServiceManager> manager;
  return manager;
}
}  // namespace

std::shared_ptr<ForumServiceManager> ForumServiceManager::currentManager() {
  std::shared_ptr<ForumServiceManager> manager;
  bool made = false;
  {
    std::lock_guard lock(instanceMutex());
    if (!instance()) {
      instance() = std::make_shared<ForumServiceManager>();
      made = true;
    }
    plat::ResetRegistry::addOnce<&ForumServiceManager::resetShared>();
    manager = instance();
  }
  if (made) registerSigningHosts();
  return manager;
}

void ForumServiceManager::resetShared() {
  std::lock_guard lock(instanceMutex());
  instance().reset();
}

ForumServiceManager::ForumServiceManager() {
  ForumServiceFactory::createServiceWithManager(*this);
}

void ForumServiceManager::changeForumEnvironmentType(std::int32_t environment) {
  ForumEnvironment::selectEnvironment(environment);
  registerSigningHosts();
}

void ForumServiceManager::registerSigningHosts() {
  UCDelegateObject::singleton()->addServiceHostSource(kSigningHostSourceName, [] {
    return std::vector<std::string>{ForumEnvironment::currentBaseAddress()};
  });
}

void ForumServiceManager::setSectionService(std::shared_ptr<ForumSectionProtocol> service) {
  services_.set(&Services::section, std::move(service));
}
void ForumServiceManager::setPostService(std::shared_ptr<ForumPostProtocol> service) {
  services_.set(&Services::post, std::move(service));
}
void ForumServiceManager::setFollowService(std::shared_ptr<ForumFollowProtocol> service) {
  services_.set(&Services::follow, std::move(service));
}
void ForumServiceManager::setThreadService(std::shared_ptr<ForumThreadProtocol> service) {
  services_.set(&Services::thread, std::move(service));
}
void ForumServiceManager::setCounterService(std::shared_ptr<ForumCounterProtocol> service) {
  services_.set(&Services::counter, std::move(service));
}
void ForumServiceManager::setUserService(std::shared_ptr<ForumUserProtocol> service) {
  services_.set(&Services::user, std::move(service));
}
