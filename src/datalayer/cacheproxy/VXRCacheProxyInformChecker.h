#pragma once
// Change notices of the cache: starts the background worker "vmExpireInformThread" once per
// process (after clearing old temporary list pages) and keeps, per resource, the tick of the
// last change notice the server sent.
//
// The notice tick of a resource is a detail entry of the cache store under the API
// {"cache", "inform"}: request key the 16-character MD5 of "serverInformTick:<address>", key 0,
// no data, expire 0, the tick in its tick column. A resource without an address is written
// "(null)", so every such caller shares one entry.

#include <cstdint>
#include <memory>
#include <string>

#include "datalayer/VXRApi.h"
#include "platform/base/Value.h"

class VXRCacheProxyDb;
class VXRHttpWrapper;
class VXRWorkerThread;

class VXRCacheProxyInformChecker {
 public:
  static constexpr const char* kWorkerName = "vmExpireInformThread";
  static constexpr std::int32_t kWorkerInterval = 1440;  // seconds

  // Once per process: a checker over the store of entity 0 runs makethread and is dropped.
  static void daemonInstance();
  // Lets the next daemonInstance start again. For tests (the worker registry is reset apart).
  static void resetDaemonInstance();

  // The store of entity 0, no resource.
  VXRCacheProxyInformChecker();
  VXRCacheProxyInformChecker(std::shared_ptr<VXRCacheProxyDb> cacheDb,
                             std::shared_ptr<VXRHttpWrapper> httpClient);

  // Clears expired temporary pages, then starts the worker: every 1440 seconds while the
  // network is reachable. It has no job action, so its wake-ups do nothing yet.
  void makethread();

  std::string informRequestKey() const;
  // 0 when none is stored.
  std::uint32_t serverInformTick() const;
  void saveServerInformTick(std::uint32_t tick);

  // Hands the parameter to the worker as a new job.
  static void notifyExpireInform(const plat::Value& param);
  plat::Value expireInformChecker(const plat::Value&) { return {}; }
  void dealInformWithPlugin(const plat::Value&, const plat::Value&, const plat::Value&) {}

  // The notice-tick entry of any resource, shared with VXRCacheProxy.
  static VXRApi informApi() { return {"cache", "inform"}; }
  static std::string informRequestKey(const VXRHttpWrapper* httpClient);
  static std::uint32_t serverInformTick(VXRCacheProxyDb& cacheDb, const VXRHttpWrapper* httpClient);
  static void saveServerInformTick(VXRCacheProxyDb& cacheDb, const VXRHttpWrapper* httpClient,
                                   std::uint32_t tick);

  const std::shared_ptr<VXRCacheProxyDb>& cacheDb() const { return cacheDb_; }
  const std::shared_ptr<VXRHttpWrapper>& httpClient() const { return httpClient_; }
  void setHttpClient(std::shared_ptr<VXRHttpWrapper> httpClient) { httpClient_ = std::move(httpClient); }

 private:
  std::shared_ptr<VXRCacheProxyDb> cacheDb_;
  std::shared_ptr<VXRHttpWrapper> httpClient_;
};
