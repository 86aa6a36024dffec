#pragma once
// A fresh sandbox and resources folder with a fixture forum bundle (texts that show where their
// numbers go), a smiley catalogue whose known tips are "微笑" and "大哭", a manual clock, the device
// in Shanghai, and a user lookup answered from a table without any network.

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <mutex>
#include <thread>

#include "container/ContainerFixture.h"
#include "foundation/categories/ZXUCalendar.h"
#include "foundation/categories/ZXUDateCreated.h"
#include "platform/base/Error.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/files/UserDefaults.h"
#include "platform/ui/LocalizedStrings.h"
#include "support/ManualClockFixture.h"
#include "support/RunMainUntil.h"
#include "uikit/richtext/QYVElement.h"
#include "uikit/smiley/QYVSmileyManager.h"
#include "usercenter/sdk/UCEUserInfoCache.h"
#include "usercenter/sdk/UCManager.h"
#include "usercenter/sdk/UCManagerProtocol.h"
#include "usercenter/sdk/UCUser.h"

// Answers user lookups from a table; an unknown uid fails. Records the threads it ran on.
class TableUserLookup : public UCManagerProtocol {
 public:
  std::uint64_t injectMethodAvailable() const override { return kGetUserByIdMethod; }
  std::shared_ptr<UCUser> getUserById(std::uint64_t uid, const std::string&, plat::Error* error) override {
    std::lock_guard lock(mutex);
    onMain.push_back(plat::isMainThread());
    const auto found = names.find(uid);
    if (found == names.end()) {
      plat::setError(error, plat::Error("UCErrorDomain", 404));
      return nullptr;
    }
    auto user = std::make_shared<UCUser>();
    user->setUid(uid);
    user->setNickName(found->second);
    return user;
  }
  std::mutex mutex;
  std::map<std::uint64_t, std::string> names;
  std::vector<bool> onMain;
};

class ForumTextTest : public ::testing::Test {
 protected:
  ForumTextTest() {
    auto facts = plat::Device::current();
    facts.timeZone = "Asia/Shanghai";
    facts.preferredLanguages = {"zh-Hans-CN"};
    plat::Device::set(facts);
    f.write("ForumComponentBundle.bundle/zh-Hans.lproj/Localizable.strings", R"strings(
"ForumPostProgress.YearMonthDay" = "yyyy-MM-dd";
"ForumPostProgress.MonthDay" = "MM-dd";
"ForumPostProgress.Yesterday" = "Y ";
"ForumPostProgress.TheDayBeforeYesterday" = "B ";
"ForumPostProgress.BeforeXHour" = "%d h";
"ForumPostProgress.BeforeXMinute" = "%d m";
"ForumPostProgress.AMomentAgo" = "now";
"ForumCommon.UnknowError" = "unknown(%@)";
"ForumCommon.CountLevelOne" = "%ld万";
"ForumCommon.CountLevelTwo" = "%.1f万";
"ForumCommon.CountLevelThree" = "%ld亿";
"ForumCommon.CountLevelFour" = "%.1f亿";
"ForumCommon.URLTip" = "网页链接";
"ForumCommon.NoNetWorkTip" = "no network";
"FORUM/POST_NOT_FOUND" = "post gone";
"SectionMemberListViewController.AtTitle" = "选择 提醒";
)strings");
    const auto tip = [](const char* def) {
      return std::string("<tip><def>") + def + "</def><cn>" + def + "</cn><tw>" + def + "</tw><en>" + def +
             "</en><ID>" + def + "</ID></tip>";
    };
    f.write("QYVSmileyBundle.bundle/QYV_sys_smiley.xml",
            R"(<root><group id="sys" ext="png"><smiley id="1" filename="smile">)" + tip("微笑") +
                R"(</smiley><smiley id="2" filename="cry">)" + tip("大哭") + "</smiley></group></root>");
    f.write("QYVSmileyBundle.bundle/QYV_cos_smiley.xml", "<root/>");
    f.write("QYVSmileyBundle.bundle/QYV_cat_smiley.xml", "<root/>");
    plat::LocalizedStrings::clearCache();
    QYVSmileyManager::resetInstance();
    UCEUserInfoCache::resetSharedForTesting();
    UCManager::injectManager(lookup);
    setLanguage("zh-Hans");
  }
  ~ForumTextTest() override {
    UCManager::injectManager(nullptr);
    UCManager::setCurrentUser(nullptr);
    UCEUserInfoCache::resetSharedForTesting();
    QYVSmileyManager::resetInstance();
    plat::Device::reset();
  }

  static void setLanguage(const std::string& language) {
    EXPECT_TRUE(plat::UserDefaults::standard()->setObject(plat::Value::array({language}), "AppleLanguages"));
  }
  // The clock at a wall time in Shanghai.
  void setNow(int year, int month, int day, int hour, int minute, int second = 0) {
    const plat::Date at = zxu_currentCalendar().dateFromComponents(year, month, day, hour, minute, second);
    time.clock().setWallTime(std::chrono::system_clock::time_point(
        std::chrono::milliseconds(static_cast<long long>(at.secondsSince1970 * 1000))));
  }
  // An ISO 8601 text of a Shanghai wall time.
  static std::string iso(int year, int month, int day, int hour, int minute, int second = 0) {
    return zxu_ISO8601DateFormatter().stringFromDate(
        zxu_currentCalendar().dateFromComponents(year, month, day, hour, minute, second));
  }
  // Runs the work on a worker thread while the main queue keeps running, and waits for it
  // (bounded).
  template <class Work>
  static void offMain(Work work) {
    auto done = std::make_shared<std::atomic<bool>>(false);
    std::thread worker([work, done] {
      work();
      *done = true;
    });
    const bool finished = support::runMainUntil([&] { return done->load(); });
    worker.join();
    ASSERT_TRUE(finished);
  }

  ContainerFixture f;
  ManualClockScope time;
  std::shared_ptr<TableUserLookup> lookup = std::make_shared<TableUserLookup>();
};
