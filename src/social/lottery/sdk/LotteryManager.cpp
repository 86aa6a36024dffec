/*
 * Hands out the shared lottery manager, selects the environment and supplies the two services.
 * Selecting a known environment also registers the base address with the request signer, so start
 * or setEnvironment comes before the first signed request. Services are made when first asked for,
 * unless a replacement was set earlier.
 */
#include "social/lottery/sdk/LotteryManager.h"

#include <mutex>

#include "platform/base/ResetRegistry.h"
#include "social/lottery/sdk/LotteryEnvironment.h"
#include "social/lottery/sdk/LotteryServices.h"
#include "usercenter/sdk/UCDelegateObject.h"

namespace {
std::mutex& instanceMutex() {
  static std::mutex mutex;
  return mutex;
}
std::shared_ptr<LotteryManager>& instance() {
  static std::shared_ptr<LotteryManager> manager;
  return manager;
}
}  // namespace

std::shared_ptr<LotteryManager> LotteryManager::currentManager() {
  std::lock_guard lock(instanceMutex());
  if (!instance()) {
    instance() = std::make_shared<LotteryManager>();
    plat::ResetRegistry::addOnce<&LotteryManager::resetShared>();
  }
  return instance();
}

void LotteryManager::resetShared() {
  std::lock_guard lock(instanceMutex());
  instance().reset();
}

void LotteryManager::start() {
  setEnvironment(LotteryEnvironment::kProduction);
}

// A number without a host leaves both the current base and the signer's registration as they were.
void LotteryManager::setEnvironment(std::int64_t environment) {
  if (LotteryEnvironment::selectEnvironment(environment)) registerSigningHosts();
}

void LotteryManager::registerSigningHosts() {
  UCDelegateObject::singleton()->addServiceHostSource(kSigningHostSourceName, [] {
    // Read anew each time the source is asked. After LotteryEnvironment::reset the base is empty,
    // and the source then names no host instead of an empty one.
    const std::string base = LotteryEnvironment::currentBaseAddress();
    return base.empty() ? std::vector<std::string>{} : std::vector<std::string>{base};
  });
}

// Check and creation share one guarded step, so two threads asking at the same time get the same
// service.
std::shared_ptr<LTIJackpotService> LotteryManager::jackpotService() {
  return services_.with([](Services& s) {
    if (!s.jackpot) s.jackpot = std::make_shared<LTJackpotService>();
    return s.jackpot;
  });
}
// Setting null brings the default back: the next jackpotService call finds nothing stored and
// makes a new LTJackpotService.
void LotteryManager::setJackpotService(std::shared_ptr<LTIJackpotService> service) {
  services_.set(&Services::jackpot, std::move(service));
}
std::shared_ptr<LTILotteryService> LotteryManager::lotteryService() {
  return services_.with([](Services& s) {
    if (!s.lottery) s.lottery = std::make_shared<LTLotteryService>();
    return s.lottery;
  });
}
void LotteryManager::setLotteryService(std::shared_ptr<LTILotteryService> service) {
  services_.set(&Services::lottery, std::move(service));
}
