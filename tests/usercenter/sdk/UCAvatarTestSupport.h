/*
 * Fixture that wipes the shared avatar, user-info and downloader objects and the URL cache both
 * before and after a test, so neither leftovers from an earlier suite nor this test's own results
 * leak across. In between, the user-centre, content-session, avatar and CDN addresses are separate
 * paths below one server's base URL, which lets a test tell them apart by path.
 */
#pragma once
// A session whose avatar, content-session and user-centre addresses all point at the loopback
// server, with the avatar caches and downloaders fresh for each test.

#include "UCManagerTestSupport.h"
#include "platform/net/URLCache.h"
#include "usercenter/sdk/UCE302ResponseDatabase.h"
#include "usercenter/sdk/UCEImageCache.h"
#include "usercenter/sdk/UCEUserAvtarManager.h"
#include "usercenter/sdk/UCEUserInfoCache.h"
#include "usercenter/sdk/UCEWebImageDownloader.h"
#include "usercenter/sdk/UCUserInterface.h"

class UCAvatarServerTest : public UCManagerTestBase {
 protected:
  UCAvatarServerTest() {
    resetShared();
    UCEnvironment::setServiceURLs(plat::Value::dictionary({
        {UCEnvironment::kCustomUserCenterServerURLKey, server.baseUrl() + "/uc"},
        {UCEnvironment::kCustomCSsessionServerURLKey, server.baseUrl() + "/cs"},
        {UCEnvironment::kCustomAvatarServerURLKey, server.baseUrl() + "/avatar"},
        {UCEnvironment::kCustomAvatarCDNServerURLKey, server.baseUrl() + "/cdn"},
        {UCEnvironment::kCustomAvatarInstanceKey, "inst"},
    }));
  }
  ~UCAvatarServerTest() override {
    // Queued work has to run before the reset: a callback arriving later could fill the fresh
    // shared objects with this test's data.
    plat::RunLoop::runUntilIdle();
    resetShared();
  }
  static void resetShared() {
    UCE302ResponseDatabase::resetSharedForTesting();
    UCEImageCache::resetSharedForTesting();
    UCEWebImageDownloader::resetSharedForTesting();
    UCEWebImageManager::resetSharedForTesting();
    UCEUserAvtarManager::resetForTesting();
    UCEUserInfoCache::resetSharedForTesting();
    UCUserInterface::resetForTesting();
    plat::URLCache::sharedURLCache()->removeAllCachedResponses();
  }
};
