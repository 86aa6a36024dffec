/*
 * Keeps two separate pieces of process-wide state: the shared manager with its services, and the
 * settings with the hosts and the chosen environment, guarded by one mutex. The static functions
 * work on the settings alone, so an environment can be chosen before a manager exists. Base
 * addresses are computed from the settings on each call and not stored. Changing the environment
 * or the hosts updates the settings under the lock, releases it, and then registers the signing
 * host source again.
 */
#include "social/microblog/service/MicroblogServiceManager.h"

#include <mutex>

#include "platform/base/ResetRegistry.h"
#include "platform/base/SharedInstance.h"
#include "social/microblog/service/MicroblogServiceFactory.h"
#include "usercenter/sdk/UCDelegateObject.h"

namespace {

// An empty environment means none was chosen yet, which is kept distinct from any number,
// including those that fall back to production.
struct Settings {
  std::mutex mutex;
  MicroblogServiceHosts hosts = MicroblogServiceHosts::defaults();
  std::optional<int> environment;
};

Settings& settings() {
  static Settings s;
  // Registering here ties the reset to the first use of the settings, whichever function gets
  // there first.
  plat::ResetRegistry::addOnce<&MicroblogServiceManager::resetShared>();
  return s;
}

}  // namespace

MicroblogServiceHosts MicroblogServiceHosts::defaults() {
  MicroblogServiceHosts h;
  h.development = "https://microblog-dev.campus.invalid/";
  h.debug = "https://microblog-debug.campus.invalid/";
  h.beta = "https://microblog-beta.campus.invalid/";
  h.qa = "https://microblog-qa.campus.invalid/";
  h.overseas = "https://microblog-aws.campus.invalid/";
  h.customer = "https://microblog-reserve.campus.invalid/";
  h.production = "https://microblog.campus.invalid/";
  return h;
}

// Returns a reference into this object, so it is good only while the object lives and its hosts
// are not replaced. For example, 6 gives qa, while 7 is not listed and gives production.
const std::string& MicroblogServiceHosts::hostFor(int environment) const {
  switch (environment) {
    case 1:
      return development;
    case 2:
      return debug;
    case 5:
      return beta;
    case 6:
      return qa;
    case 10:
      return overseas;
    case 16:
      return customer;
    default:
      return production;
  }
}

std::shared_ptr<MicroblogServiceManager> MicroblogServiceManager::currentManager() {
  return plat::SharedInstance<MicroblogServiceManager>::get();
}

void MicroblogServiceManager::resetShared() {
  // Code still holding the old shared pointer keeps that manager alive; only later
  // currentManager() calls get a new one.
  plat::SharedInstance<MicroblogServiceManager>::reset();
  auto& s = settings();
  std::lock_guard lock(s.mutex);
  s.hosts = MicroblogServiceHosts::defaults();
  s.environment.reset();
}

MicroblogServiceManager::MicroblogServiceManager() {
  // The factory calls the setters on this half-built object, which works because services_ is
  // already constructed when the body runs.
  MicroblogServiceFactory::createServiceWithManager(*this);
  registerSigningHosts();
}

void MicroblogServiceManager::registerSigningHosts() {
  // The lambda captures nothing and works out the base address when it is called, so it reflects
  // the settings of that moment. It locks the settings mutex through microblogBaseURL, so call
  // this function without holding that mutex.
  UCDelegateObject::singleton()->addServiceHostSource(
      kSigningHostSourceName, [] { return std::vector<std::string>{microblogBaseURL()}; });
}

void MicroblogServiceManager::changeMicroBlogEnvirenmentWithType(int type) {
  {
    // The inner block releases the lock before registerSigningHosts runs; std::mutex is not
    // recursive, and the host source locks it again.
    auto& s = settings();
    std::lock_guard lock(s.mutex);
    s.environment = type;
  }
  registerSigningHosts();
}

std::string MicroblogServiceManager::microblogBaseURL() {
  auto& s = settings();
  std::string host;
  {
    std::lock_guard lock(s.mutex);
    // Copies the host while locked, because hostFor refers into s.hosts, which setServiceHosts may
    // replace at any time.
    host = s.environment ? s.hosts.hostFor(*s.environment) : s.hosts.production;
  }
  if (!host.ends_with('/')) host += '/';
  return host + kVersionPath;
}

MicroblogServiceHosts MicroblogServiceManager::serviceHosts() {
  auto& s = settings();
  std::lock_guard lock(s.mutex);
  return s.hosts;
}

void MicroblogServiceManager::setServiceHosts(MicroblogServiceHosts hosts) {
  {
    auto& s = settings();
    std::lock_guard lock(s.mutex);
    // Replaces all the hosts together and keeps the chosen environment. A host left empty is not
    // filled from defaults(), so to alter one, start from the copy serviceHosts() returns.
    s.hosts = std::move(hosts);
  }
  registerSigningHosts();
}

std::shared_ptr<MicroblogConventionProtocol> MicroblogServiceManager::microblogService() const {
  // The caller gets its own shared pointer, so a service in use stays alive even if a setter
  // replaces it meanwhile.
  return services_.get(&Services::microblog);
}
void MicroblogServiceManager::setMicroblogService(std::shared_ptr<MicroblogConventionProtocol> service) {
  services_.set(&Services::microblog, std::move(service));
}
std::shared_ptr<MicroblogTimeLineProtocol> MicroblogServiceManager::timeLineService() const {
  return services_.get(&Services::timeLine);
}
void MicroblogServiceManager::setTimeLineService(std::shared_ptr<MicroblogTimeLineProtocol> service) {
  services_.set(&Services::timeLine, std::move(service));
}
std::shared_ptr<MicroblogUserProtocol> MicroblogServiceManager::userService() const {
  return services_.get(&Services::user);
}
void MicroblogServiceManager::setUserService(std::shared_ptr<MicroblogUserProtocol> service) {
  services_.set(&Services::user, std::move(service));
}
std::shared_ptr<MicroblogFriendshipProtocol> MicroblogServiceManager::friendshipService() const {
  return services_.get(&Services::friendship);
}
void MicroblogServiceManager::setFriendshipService(std::shared_ptr<MicroblogFriendshipProtocol> service) {
  services_.set(&Services::friendship, std::move(service));
}
std::shared_ptr<MicroblogVoteProtocol> MicroblogServiceManager::voteService() const {
  return services_.get(&Services::vote);
}
void MicroblogServiceManager::setVoteService(std::shared_ptr<MicroblogVoteProtocol> service) {
  services_.set(&Services::vote, std::move(service));
}
