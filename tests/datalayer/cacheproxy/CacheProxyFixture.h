#pragma once
// A fresh basic.db in a temporary sandbox on a manual clock, a loopback server, a started
// reachability monitor, and helpers to wait for the main queue and a proxy's storage.

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "datalayer/VXRMemberWrapper.h"
#include "datalayer/cacheproxy/VXRCacheProxyFactory.h"
#include "datalayer/cacheproxy/VXRCacheProxyImpl.h"
#include "datalayer/db/VXRCacheProxyDb.h"
#include "datalayer/db/VXRDbManager.h"
#include "datalayer/http/VXRHttpWrapper.h"
#include "foundation/ZXULog.h"
#include "platform/dispatch/RunLoop.h"
#include "platform/notify/Reachability.h"
#include "support/LoopbackHttpServer.h"
#include "support/ManualClockFixture.h"
#include "support/RunMainUntil.h"
#include "support/TempSandbox.h"

class CacheProxyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    VXRDbManager::sharedInstance()->updateBuiltInSchema();
    plat::Reachability::shared()->startMonitoring();
  }
  void TearDown() override {
    ZXULog::stop();  // back to the default level
  }

  // A list proxy for the path of the loopback server.
  std::shared_ptr<VXRCacheProxy> listProxy(const std::string& path, const VXRApi& api = {"test", "items"}) {
    return VXRCacheProxyFactory::listCacheProxyWithHttpWrapper(
        VXRHttpWrapper::wrapperWithUrl(server.baseUrl() + path), api);
  }
  std::shared_ptr<VXRCacheProxy> detailProxy(const std::string& path, const VXRApi& api = {"test", "item"}) {
    return VXRCacheProxyFactory::detailCacheProxyWithHttpWrapper(
        VXRHttpWrapper::wrapperWithUrl(server.baseUrl() + path), api);
  }
  // Waits until the proxy's storage tasks queued so far have run.
  static void stored(const std::shared_ptr<VXRCacheProxy>& proxy) {
    proxy->ioQueue()->sync([] {});
  }
  // Lets verbose lines through for the rest of the test.
  static void logEverything() {
    ZXULog::stop();
    std::ofstream(ZXULog::logPath()) << R"({"log_level": 7})";
    ZXULog::parseLogLevel();
  }
  static void setReachable(bool reachable) {
    plat::Reachability::shared()->setStatus(reachable ? plat::Reachability::Status::ReachableViaWiFi
                                                      : plat::Reachability::Status::NotReachable);
  }
  // An address on which nothing listens.
  static std::string closedAddress() { return "http://127.0.0.1:1/nothing"; }

  ManualClockScope time;
  TempSandbox sandbox;
  LoopbackHttpServer server;
};
