/*
 * Resolves the base addresses of the my-page service and makes the SDK's services on demand. The
 * address state is process-wide and lives in function statics, so the static address calls need no
 * manager, while the services belong to the shared manager instance. Changing the environment
 * clears the page-header override, so an override has to be set after the environment to last.
 */
#include "social/me/sdk/MeServiceManager.h"

#include <mutex>

#include "foundation/ZXUEnvironmentAddresses.h"
#include "platform/base/ResetRegistry.h"
#include "social/me/sdk/MeADService.h"
#include "social/me/sdk/MeMyPageItemsService.h"
#include "social/me/sdk/MeUserDataSaveService.h"
#include "social/me/sdk/MeUserService.h"
#include "usercenter/sdk/UCDelegateObject.h"

namespace {

ZXUEnvironmentAddresses& hosts() {
  static ZXUEnvironmentAddresses table({
      {1, "https://mypage.dev.vqj.jw"},
      {2, "https://mypage.debug.vqj.jw"},
      {5, "https://mypage.beta.vqj.jw"},
      {10, "https://mypage.aws.vqj.jw"},
      {16, "https://mypage.party.vqj.jw"},
      {MeServiceManager::kProduction, "https://mypage.vqj.jw"},
  });
  // Runs on every access, hence addOnce: whoever touches the table first also puts its reset in
  // the registry.
  plat::ResetRegistry::addOnce<&MeServiceManager::resetAddresses>();
  return table;
}

// The page-header address the Me component set, if any; reset by every environment change.
plat::Guarded<std::optional<std::string>>& pageHeadersOverride() {
  static plat::Guarded<std::optional<std::string>> url;
  return url;
}

// Trailing slashes are stripped because the version path begins with one: a host set as "host//"
// gives "host/v0.1/".
std::string apiHostOfCurrent() {
  std::string host = hosts().current();
  while (!host.empty() && host.back() == '/')
    host.pop_back();
  return host + MeServiceManager::kVersionPath;
}

std::mutex& instanceMutex() {
  static std::mutex mutex;
  return mutex;
}
std::shared_ptr<MeServiceManager>& instance() {
  static std::shared_ptr<MeServiceManager> manager;
  return manager;
}

}  // namespace

std::shared_ptr<MeServiceManager> MeServiceManager::currentManager() {
  // The lock spans the check and the creation, so two first callers on different threads get the
  // same manager.
  std::lock_guard lock(instanceMutex());
  if (!instance()) {
    instance() = std::make_shared<MeServiceManager>();
    plat::ResetRegistry::addOnce<&MeServiceManager::resetShared>();
  }
  return instance();
}

// Callers still holding the old manager keep it alive. The next currentManager() makes a new one,
// without any services set on the old.
void MeServiceManager::resetShared() {
  std::lock_guard lock(instanceMutex());
  instance().reset();
}

void MeServiceManager::changeEnvironment(std::int64_t environment) {
  // A number that does not fit 32 bits selects production instead of wrapping onto another
  // environment: 4294967297 would narrow to 1, which differs from the input, so kProduction is
  // used.
  const auto number = static_cast<std::int32_t>(environment);
  hosts().select(number == environment ? number : kProduction);
  pageHeadersOverride().set(std::nullopt);
  registerSigningHosts();
}

void MeServiceManager::changePageHeaderURL(const std::optional<std::string>& url) {
  if (!url || url->empty()) return;
  hosts();  // the reset of the addresses is registered before the override is kept
  pageHeadersOverride().set(*url);
  registerSigningHosts();
}

std::string MeServiceManager::meApiHost() {
  return apiHostOfCurrent();
}

std::string MeServiceManager::mePageHeadersUrl() {
  // The override is returned exactly as it was given, with no slash trimming and no version path
  // added.
  if (auto url = pageHeadersOverride().get()) return *url;
  return apiHostOfCurrent() + kPageHeadersPath;
}

std::string MeServiceManager::hostOfEnvironment(std::int64_t environment) {
  return hosts().addressOf(static_cast<std::int32_t>(environment));
}

void MeServiceManager::setHostOfEnvironment(std::int64_t environment, std::string host) {
  hosts().setAddress(static_cast<std::int32_t>(environment), std::move(host));
}

// The signing source needs no new registration here, since its callback reads the addresses when
// it is called.
void MeServiceManager::resetAddresses() {
  hosts().reset();
  pageHeadersOverride().set(std::nullopt);
}

void MeServiceManager::registerSigningHosts() {
  // The callback captures nothing and asks for both addresses on each run, so it follows later
  // host settings too.
  UCDelegateObject::singleton()->addServiceHostSource(kSigningHostSourceName, [] {
    return std::vector<std::string>{meApiHost(), mePageHeadersUrl()};
  });
}

std::shared_ptr<MeMyPageItemsProtocol> MeServiceManager::myPageItemsService() {
  // Check and creation happen inside one guarded access, so concurrent first reads share one
  // service. Setting a null service makes the next read build the default again; the three getters
  // below work alike.
  return services_.with([](Services& s) {
    if (!s.myPageItems) s.myPageItems = std::make_shared<MeMyPageItemsService>();
    return s.myPageItems;
  });
}
void MeServiceManager::setMyPageItemsService(std::shared_ptr<MeMyPageItemsProtocol> service) {
  services_.set(&Services::myPageItems, std::move(service));
}

std::shared_ptr<MeADProtocol> MeServiceManager::meADService() {
  return services_.with([](Services& s) {
    if (!s.ad) s.ad = std::make_shared<MeADService>();
    return s.ad;
  });
}
void MeServiceManager::setMeADService(std::shared_ptr<MeADProtocol> service) {
  services_.set(&Services::ad, std::move(service));
}

std::shared_ptr<MeUserProtocol> MeServiceManager::userService() {
  return services_.with([](Services& s) {
    if (!s.user) s.user = std::make_shared<MeUserService>();
    return s.user;
  });
}
void MeServiceManager::setUserService(std::shared_ptr<MeUserProtocol> service) {
  services_.set(&Services::user, std::move(service));
}

std::shared_ptr<MeUserDataSaveProtocol> MeServiceManager::userDataSaveService() {
  return services_.with([](Services& s) {
    if (!s.userDataSave) s.userDataSave = std::make_shared<MeUserDataSaveService>();
    return s.userDataSave;
  });
}
void MeServiceManager::setUserDataSaveService(std::shared_ptr<MeUserDataSaveProtocol> service) {
  services_.set(&Services::userDataSave, std::move(service));
}
