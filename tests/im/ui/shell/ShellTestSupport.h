#pragma once
// The IM UI shell's tests: a sandbox whose resources are a copy of the fixture (a text bundle
// whose texts show their placeholders, the IM skin with its font and colour tables), the manual
// clock at Sunday 2026-12-20 10:00 in Asia/Shanghai, and a signed-in user 1001.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "container/KQPBundle.h"
#include "foundation/categories/ZXUCalendar.h"
#include "im/ui/shell/IMBundleManager.h"
#include "platform/app/Device.h"
#include "platform/files/Bundle.h"
#include "platform/image/Image.h"
#include "platform/image/ImageMemoryCache.h"
#include "platform/ui/LocalizedStrings.h"
#include "support/ManualClockFixture.h"
#include "support/ShippedTexts.h"
#include "support/TempSandbox.h"
#include "uikit/QYVCommon.h"
#include "usercenter/sdk/UCCurrentUser.h"
#include "usercenter/sdk/UCManager.h"
#include "usercenter/sdk/UCUser.h"

inline constexpr std::uint64_t kMe = 1001;

class ShellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto facts = plat::Device::current();
    facts.timeZone = "Asia/Shanghai";
    plat::Device::set(facts);
    qyv_initialUIScreenParam();
    time.clock().setWallTime(at(2026, 12, 20, 10, 0));
    resources = sandbox.path("res");
    std::filesystem::copy(campus::test::imUiFixtureDir(), resources,
                          std::filesystem::copy_options::recursive);
    plat::Bundle::main().setResourcePath(resources);
    resetResources();
    auto user = std::make_shared<UCUser>();
    user->setUid(kMe);
    auto current = UCManager::newCurrentUser();
    current->setUser(user);
    UCManager::setCurrentUser(current);
  }
  void TearDown() override {
    UCManager::setCurrentUser(nullptr);
    resetResources();
    plat::ImageMemoryCache::shared().clear();
    plat::Device::reset();
  }
  static void resetResources() {
    IMBundleManager::reset();
    KQPBundle::reset();
    plat::LocalizedStrings::clearCache();
  }

  // A wall time in Asia/Shanghai.
  static std::chrono::system_clock::time_point at(int y, int mo, int d, int h, int mi, int s = 0) {
    const plat::Date date = ZXUCalendar("Asia/Shanghai", "").dateFromComponents(y, mo, d, h, mi, s);
    return std::chrono::system_clock::time_point(
        std::chrono::milliseconds(static_cast<long long>(date.secondsSince1970 * 1000)));
  }
  static plat::Date date(int y, int mo, int d, int h, int mi, int s = 0) {
    return ZXUCalendar("Asia/Shanghai", "").dateFromComponents(y, mo, d, h, mi, s);
  }
  // A message time: the seconds in the upper 32 bits.
  static std::uint64_t messageTime(plat::Date d, std::uint32_t low = 0) {
    return (static_cast<std::uint64_t>(d.secondsSince1970) << 32) | low;
  }

  // Adds a skin image (a small PNG) to the IM skin.
  void addSkinImage(const std::string& name, int side = 4) {
    const plat::Image image =
        plat::Image::fromPixels(side, side, plat::Data(static_cast<std::size_t>(side * side * 4), 200));
    const plat::Data png = image.encodePNG();
    std::ofstream(resources + "/zad.av.uvariz.ed_skin.bundle/" + name, std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    resetResources();
  }

  TempSandbox sandbox;
  ManualClockScope time;
  std::string resources;
};
