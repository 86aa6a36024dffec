/*
 * Answers with the base address for album requests and hands out the shared service. The addresses
 * and the selected number live in one guarded Hosts value, apart from the manager instance, so the
 * static calls work before a manager exists. Selecting an environment also registers a host source
 * with the request signer. Separate locks cover the hosts, the instance pointer and the service
 * pointer, and no function here takes one while holding another.
 */
#include "social/album/sdk/PeopleAlbumManager.h"

#include <map>

#include "platform/base/Guarded.h"
#include "platform/base/ResetRegistry.h"
#include "social/album/sdk/PEAPeopleAlbumService.h"
#include "usercenter/sdk/UCDelegateObject.h"

namespace {

struct Hosts {
  std::map<std::int64_t, std::string> byEnvironment = {
      {1, "https://album.dev.vqj.jw"}, {2, "https://album.debug.vqj.jw"}, {5, "https://album.beta.vqj.jw"},
      {8, "https://album.vqj.jw"},     {10, "https://album.aws.vqj.jw"},  {16, "https://album.vqj.jw"}};
  std::int64_t selected = PeopleAlbumManager::kProduction;
};

plat::Guarded<Hosts>& hosts() {
  static plat::Guarded<Hosts> h;
  plat::ResetRegistry::addOnce<&PeopleAlbumManager::resetShared>();
  return h;
}

std::mutex& instanceMutex() {
  static std::mutex mutex;
  return mutex;
}
std::shared_ptr<PeopleAlbumManager>& instance() {
  static std::shared_ptr<PeopleAlbumManager> manager;
  return manager;
}

}  // namespace

std::shared_ptr<PeopleAlbumManager> PeopleAlbumManager::currentManager() {
  hosts();  // registers the reset
  std::lock_guard lock(instanceMutex());
  if (!instance()) instance() = std::make_shared<PeopleAlbumManager>();
  return instance();
}

bool PeopleAlbumManager::setEnvironment(std::int64_t environment) {
  registerSigningHosts();
  return hosts().with([&](Hosts& h) {
    if (!h.byEnvironment.contains(environment)) return false;
    h.selected = environment;
    return true;
  });
}

void PeopleAlbumManager::registerSigningHosts() {
  // The source is a function, so each call gives the host selected at that moment, and a later
  // environment change needs no new registration to be seen.
  UCDelegateObject::singleton()->addServiceHostSource(
      kSigningHostSourceName, [] { return std::vector<std::string>{PeopleAlbum_API_HOST()}; });
}

bool PeopleAlbumManager::setHostOfEnvironment(std::int64_t environment, std::string host) {
  return hosts().with([&](Hosts& h) {
    const auto it = h.byEnvironment.find(environment);
    // Replaces the host of a listed number and never adds one, so the set of valid environments
    // stays fixed.
    if (it == h.byEnvironment.end()) return false;
    it->second = std::move(host);
    return true;
  });
}

std::string PeopleAlbumManager::hostOfEnvironment(std::int64_t environment) {
  return hosts().with([&](Hosts& h) {
    const auto it = h.byEnvironment.find(environment);
    return it == h.byEnvironment.end() ? std::string() : it->second;
  });
}

std::shared_ptr<PEAPeopleAlbumService> PeopleAlbumManager::peopleAlbumService() {
  std::lock_guard lock(mutex_);
  if (!service_) service_ = std::make_shared<PEAPeopleAlbumService>();
  return service_;
}

void PeopleAlbumManager::setPeopleAlbumService(std::shared_ptr<PEAPeopleAlbumService> service) {
  // Outlives the lock, so the replaced service is released outside it. Setting null makes the next
  // peopleAlbumService() build a new one.
  std::shared_ptr<PEAPeopleAlbumService> old;
  std::lock_guard lock(mutex_);
  old = std::exchange(service_, std::move(service));
}

void PeopleAlbumManager::resetShared() {
  hosts().set(Hosts{});
  std::shared_ptr<PeopleAlbumManager> old;
  std::lock_guard lock(instanceMutex());
  old = std::exchange(instance(), nullptr);
}

std::string PeopleAlbum_API_HOST() {
  // at() finds its entry: selected starts as 8, moves only to numbers present in the map, and no
  // entry is ever removed.
  return hosts().with([](Hosts& h) { return h.byEnvironment.at(h.selected); });
}
