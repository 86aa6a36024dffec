/*
 * Starts a named background worker once per process and keeps notice ticks in the cache store. The
 * worker is found by name in its registry, so the checker that starts it can be a temporary
 * object. The tick members only pass their own store and client to the static forms, which also
 * serve callers without a checker.
 */
#include "datalayer/cacheproxy/VXRCacheProxyInformChecker.h"

#include <atomic>

#include "datalayer/db/VXRCacheProxyDb.h"
#include "datalayer/http/VXRHttpWrapper.h"
#include "datalayer/http/VXRWorkerThread.h"
#include "foundation/ZXUWriteAnswer.h"
#include "foundation/categories/ZXUStringEncrypt.h"
#include "platform/base/ResetRegistry.h"

namespace {

std::atomic<bool> daemonStarted{false};

}  // namespace

void VXRCacheProxyInformChecker::daemonInstance() {
  // exchange() sets the flag and returns its old value in one step, so of several threads arriving
  // together just one goes on to start the worker.
  if (daemonStarted.exchange(true)) return;
  // After a reset, control comes through here again, hence addOnce and not a plain add.
  plat::ResetRegistry::addOnce<&VXRCacheProxyInformChecker::resetDaemonInstance>();
  VXRCacheProxyInformChecker().makethread();
}

void VXRCacheProxyInformChecker::resetDaemonInstance() {
  daemonStarted = false;
}

VXRCacheProxyInformChecker::VXRCacheProxyInformChecker()
    : VXRCacheProxyInformChecker(VXRCacheProxyDb::currentCacheDb(), nullptr) {}

VXRCacheProxyInformChecker::VXRCacheProxyInformChecker(std::shared_ptr<VXRCacheProxyDb> cacheDb,
                                                       std::shared_ptr<VXRHttpWrapper> httpClient)
    : cacheDb_(std::move(cacheDb)), httpClient_(std::move(httpClient)) {}

void VXRCacheProxyInformChecker::makethread() {
  // Only the clean-up depends on a store; the worker is started without one too.
  if (cacheDb_) cacheDb_->deleteExpiredTempCache();
  const auto worker = VXRWorkerThread::workerWithName(std::string(kWorkerName));
  // Interval and network need are set before exec(), so the worker does not start with other
  // settings.
  worker->setTimeInterval(kWorkerInterval);
  worker->setNeedNetWork(true);
  worker->exec();
}

void VXRCacheProxyInformChecker::notifyExpireInform(const plat::Value& param) {
  VXRWorkerThread::workerWithName(std::string(kWorkerName))->notifyNewJobWithParam(param);
}

std::string VXRCacheProxyInformChecker::informRequestKey() const {
  return informRequestKey(httpClient_.get());
}

std::uint32_t VXRCacheProxyInformChecker::serverInformTick() const {
  return cacheDb_ ? serverInformTick(*cacheDb_, httpClient_.get()) : 0;
}

void VXRCacheProxyInformChecker::saveServerInformTick(std::uint32_t tick) {
  if (cacheDb_) saveServerInformTick(*cacheDb_, httpClient_.get(), tick);
}

std::string VXRCacheProxyInformChecker::informRequestKey(const VXRHttpWrapper* httpClient) {
  return zxu_md5String16("serverInformTick:" + (httpClient ? httpClient->url() : std::string("(null)")));
}

std::uint32_t VXRCacheProxyInformChecker::serverInformTick(VXRCacheProxyDb& cacheDb,
                                                           const VXRHttpWrapper* httpClient) {
  const auto text = cacheDb.detailCacheField("tick", informRequestKey(httpClient));
  if (!text) return 0;
  // The column arrives as text and passes through a 64-bit integer, so a tick above the signed
  // 32-bit range, such as "4000000000", keeps its value.
  return static_cast<std::uint32_t>(plat::Value(*text).integerValue());
}

void VXRCacheProxyInformChecker::saveServerInformTick(VXRCacheProxyDb& cacheDb,
                                                      const VXRHttpWrapper* httpClient, std::uint32_t tick) {
  // The entry is written under the same key that serverInformTick() reads, so the two must change
  // together.
  ZXU_LOG_IF_CACHE_UNWRITTEN(
      cacheDb.updateDetailCache(informRequestKey(httpClient), informApi(), 0, "", 0, tick));
}
