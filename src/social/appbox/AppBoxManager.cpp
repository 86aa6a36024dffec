/*
 * Fetches the app catalogue and decides which server it comes from. An environment code picks a
 * deployment, whose host and version path form the base address that the access objects put into
 * their definitions whenever these are asked for. The list service reads through such an object
 * either synchronously or by a listener call that blocks until the first callback or a timer
 * decides; both ways end in the same mapping from JSON to ABAppList. Hosts, selection and the
 * latest listener are process-wide state behind guards, while the manager keeps its service under
 * its own mutex.
 */
#include "social/appbox/AppBoxManager.h"

#include <array>
#include <condition_variable>

#include "net/ModelRecords.h"
#include "platform/base/Guarded.h"
#include "platform/base/ResetRegistry.h"
#include "platform/base/SharedInstance.h"
#include "platform/dispatch/Clock.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/net/CredentialPolicy.h"
#include "rest/VXRListDataRetrieveListener.h"
#include "usercenter/sdk/UCDelegateObject.h"

namespace {

// The hosts stand in the order of AppBoxEnvironment::Deployment, whose values index the array:
// kBeta is 3 and finds the fourth host. A new deployment needs its enumerator before
// kDeploymentCount and its host at the same position.
struct Environment {
  std::array<std::string, AppBoxEnvironment::kDeploymentCount> hosts = {
      "https://applist.dev.vqj.jw",  "https://applist.debug.vqj.jw", "https://applist.vqj.jw",
      "https://applist.beta.vqj.jw", "https://applist.aws.vqj.jw",   "https://applist.party.vqj.jw"};
  AppBoxEnvironment::Deployment selected = AppBoxEnvironment::kProduction;
};

plat::Guarded<Environment>& environment() {
  static plat::Guarded<Environment> e;
  // Registered on first use, so the reset registry can bring the defaults back once this state
  // exists.
  plat::ResetRegistry::addOnce<&AppBoxEnvironment::reset>();
  return e;
}

// The listener of the latest listener call; the data layer holds each one until its read ends.
plat::Guarded<VXRDataRetrieveListenerPtr>& appboxDataListener() {
  static plat::Guarded<VXRDataRetrieveListenerPtr> listener;
  return listener;
}
void clearDataListener() {
  // Drops only the reference held here; a listener whose read is still running lives on in the
  // data layer.
  appboxDataListener().set(nullptr);
}

// Puts the current base address in place of "%@": "%@/applists/IOS" becomes
// "<host>/v0.1/applists/IOS". The format must contain the placeholder, since replace throws when
// find has no match. The address is read on each call, so a definition made after a change of
// deployment uses the new host.
std::string withBase(const char* format) {
  std::string address = format;
  address.replace(address.find("%@"), 2, AppBoxSDK_API_HOST());
  return address;
}

// Both access objects share one namespace, so the name alone keeps the full catalogue and the one
// by role apart in the cache.
plat::Value define(const char* name, std::int64_t expire, const char* path) {
  return plat::Value::dictionary(
      {{"type", "cacheProxy"},
       {"apiId", plat::Value::dictionary({{"ns", ABAppListDao::kNamespace}, {"name", name}})},
       {"mode", "detail"},
       {"expire", expire},
       {"api", plat::Value::dictionary({{"url", withBase(path)}})}});
}

std::optional<ABAppList> mapped(const plat::Value& answer, plat::Error* error) {
  // A null answer is read as an empty dictionary, giving a catalogue without categories instead of
  // the "Invalid JSON Object" error. Other answers that are no dictionary still fail.
  return ab_json::one<ABAppList>(answer.isNull() ? plat::Value::dictionary() : answer, error);
}

template <class Dao>
std::optional<ABAppList> synchronousRead(plat::Error* error) {
  auto dao = std::make_shared<Dao>();
  // A local error is tested instead of the caller's, which may be null; otherwise a failed read
  // would go on to be mapped as an empty answer.
  plat::Error failed;
  const plat::Value answer =
      dao->get(plat::Value::dictionary(), model_records::fieldsOf<ABAppList>(AnswerRoot::Object), &failed);
  if (failed) {
    plat::setError(error, failed);
    return std::nullopt;
  }
  return mapped(answer, error);
}

// The first of the listener's four answers, within the bound: the data, an error, or done
// before either (an empty dictionary).
std::optional<ABAppList> listenerRead(std::shared_ptr<VXRCacheDao> dao, bool force, plat::Error* error) {
  // Shared by the blocked caller, the listener's callbacks and the timer. It lives in a shared_ptr
  // because a callback can arrive after the caller has returned and its stack is gone. The first
  // decide wins and later ones change nothing.
  struct Wait {
    std::mutex mutex;
    std::condition_variable decided;
    bool done = false;
    plat::Value result = plat::Value::dictionary();
    plat::Error error;
    void decide(plat::Value value, plat::Error e) {
      {
        std::lock_guard lock(mutex);
        if (done) return;
        done = true;
        // A null value keeps the empty dictionary, which is what "done" without data or error
        // delivers.
        if (!value.isNull()) result = std::move(value);
        error = std::move(e);
      }
      // Notified after the lock is released, so the woken caller does not run straight into a held
      // mutex.
      decided.notify_all();
    }
  };
  auto wait = std::make_shared<Wait>();
  auto listener = std::make_shared<VXRDataRetrieveListener>();
  appboxDataListener().set(listener);
  plat::ResetRegistry::addOnce<&clearDataListener>();
  // The flag passed with the cached data is ignored: an expired copy decides the wait just as a
  // fresh one does.
  listener->onCacheDataRetrieve = [wait](const plat::Value& data, bool) { wait->decide(data, {}); };
  listener->onServerDataRetrieve = [wait](const plat::Value& data) { wait->decide(data, {}); };
  listener->onError = [wait](const plat::Error& e) { wait->decide({}, e); };
  // The listener holds the access object until the read ends (an expired copy is refreshed
  // after this call has returned).
  listener->done = [wait, dao]() mutable {
    wait->decide({}, {});
    // Let go of the access object outside the data layer's own call.
    plat::DispatchQueue::global()->async([last = std::move(dao)] {});
  };

  // The clock is kept in a local so that the timer is cancelled on the same clock it was added to.
  // The timer starts before the request, so time spent issuing the request counts towards the 70
  // seconds.
  const auto clock = plat::Clock::currentShared();
  const auto timer = clock->addTimer(
      clock->monotonic() + std::chrono::duration_cast<plat::Duration>(ABAppBoxListService::kWaitBound),
      [wait] {
        wait->decide({}, plat::Error::withDescription(ab_json::kErrorDomain, ab_json::kErrorTimedOut,
                                                      "the app list did not answer in time"));
      });
  dao->getModelWithListener(listener, plat::Value::dictionary(), force);
  {
    std::unique_lock lock(wait->mutex);
    // The predicate is tested before sleeping, so an answer that arrived while the request was
    // being issued is not missed, and a spurious wake-up goes back to waiting.
    wait->decided.wait(lock, [&] { return wait->done; });
  }
  clock->cancelTimer(timer);
  // Read without the lock: done is set by now, and a later decide returns before it writes.
  if (wait->error) {
    plat::setError(error, wait->error);
    return std::nullopt;
  }
  return mapped(wait->result, error);
}

}  // namespace

// ---- environment

std::string AppBoxEnvironment::hostOfDeployment(Deployment deployment) {
  // The enum is a plain int underneath, so a cast value could lie outside the array;
  // kDeploymentCount itself is refused too. The answer is then an empty string.
  if (deployment < 0 || deployment >= kDeploymentCount) return {};
  return environment().with([&](Environment& e) { return e.hosts[deployment]; });
}

// The host is stored as given and must not include the version path, which apiHost appends. An
// out-of-range deployment is ignored.
void AppBoxEnvironment::setHostOfDeployment(Deployment deployment, std::string host) {
  if (deployment < 0 || deployment >= kDeploymentCount) return;
  environment().with([&](Environment& e) { e.hosts[deployment] = std::move(host); });
}

std::string AppBoxEnvironment::apiHost() {
  // Host and selection are read under one guard, so a change on another thread cannot mix the two.
  return environment().with([](Environment& e) { return e.hosts[e.selected] + kVersionPath; });
}

// No value means "keep the current deployment", not "production": code 6 followed by code 4 stays
// on beta.
std::optional<AppBoxEnvironment::Deployment> AppBoxEnvironment::deploymentOfCode(std::int64_t code) {
  switch (code) {
    case 0:
      return kDevelopment;
    case 1:
      return kDebug;
    case 2:
    case 3:
      return kProduction;
    case 6:
      return kBeta;
    case 7:
      return kOverseas;
    case 8:
      return kCustomer;
    default:
      return std::nullopt;
  }
}

void AppBoxEnvironment::selectDeployment(Deployment deployment) {
  if (deployment < 0 || deployment >= kDeploymentCount) return;
  environment().with([&](Environment& e) { e.selected = deployment; });
}

bool AppBoxEnvironment::isTrustedCatalogue() {
  // Judged anew on each call, so the answer can change after selectDeployment or
  // setHostOfDeployment.
  return plat::CredentialPolicy::isAcceptableTransport(apiHost());
}

void AppBoxEnvironment::reset() {
  // Replaces the whole state, so hosts set by setHostOfDeployment are lost together with the
  // selection.
  environment().set(Environment{});
}

std::string AppBoxSDK_API_HOST() {
  return AppBoxEnvironment::apiHost();
}

// ---- access objects

std::string ABAppListDao::resourceURI() const {
  return withBase(kPath);
}

plat::Value ABAppListDao::detailDataSourceDefine() const {
  return define(kApiName, kExpire, kPath);
}

std::string ABAppListByRoleDao::resourceURI() const {
  return withBase(kPath);
}

plat::Value ABAppListByRoleDao::detailDataSourceDefine() const {
  return define(kApiName, kExpire, kPath);
}

// ---- list service

std::optional<ABAppList> ABAppBoxListService::getAppListWithError(plat::Error* error) {
  return synchronousRead<ABAppListDao>(error);
}

std::optional<ABAppList> ABAppBoxListService::getAppByRoleListWithError(plat::Error* error) {
  return synchronousRead<ABAppListByRoleDao>(error);
}

std::optional<ABAppList> ABAppBoxListService::getAppListWithRequest(bool force, plat::Error* error) {
  return firstAnswer(std::make_shared<ABAppListDao>(), force, error);
}

std::optional<ABAppList> ABAppBoxListService::getAppListByRoleWithRequest(bool force, plat::Error* error) {
  return firstAnswer(std::make_shared<ABAppListByRoleDao>(), force, error);
}

// Takes any cached access object, but the answer is always mapped to ABAppList, so the object has
// to deliver a catalogue.
std::optional<ABAppList> ABAppBoxListService::firstAnswer(const std::shared_ptr<VXRCacheDao>& dao, bool force,
                                                          plat::Error* error) {
  return listenerRead(dao, force, error);
}

// ---- manager

std::shared_ptr<AppBoxManager> AppBoxManager::currentManager() {
  return plat::SharedInstance<AppBoxManager>::get();
}

void AppBoxManager::resetShared() {
  plat::SharedInstance<AppBoxManager>::reset();
}

std::shared_ptr<ABIAppBoxListService> AppBoxManager::appboxListService() {
  // Creation happens under the lock, so two first callers get the same service.
  std::lock_guard lock(mutex_);
  if (!service_) service_ = std::make_shared<ABAppBoxListService>();
  return service_;
}

// Passing null brings the default back, as the next read finds the slot empty and creates it.
// Callers already holding the former service keep it alive through their pointer.
void AppBoxManager::setAppboxListService(std::shared_ptr<ABIAppBoxListService> service) {
  std::lock_guard lock(mutex_);
  service_ = std::move(service);
}

// The host source is registered even when the code leaves the deployment unchanged.
void AppBoxManager::setEnvironment(std::int64_t code) {
  if (const auto deployment = AppBoxEnvironment::deploymentOfCode(code))
    AppBoxEnvironment::selectDeployment(*deployment);
  // Read at each request, so a later change needs no new registration.
  UCDelegateObject::singleton()->addServiceHostSource(
      "appbox", [] { return std::vector<std::string>{AppBoxSDK_API_HOST()}; });
}
