// The component's queries for the tab-item number and the new-version state: merged while one
// is under way, and the tab badge they keep.
#include <gtest/gtest.h>

#include "container/KQPLog.h"
#include "social/appsetting/AppSettingCheckUpdateHelper.h"
#include "social/appsetting/AppSettingFixture.h"
#include "social/appsetting/AppSettingTabItemConfigHelper.h"
#include "social/appsetting/AppSettingUIHelper.h"
#include "social/appsetting/abnormallog/AppAbnormalLogMgr.h"

namespace {

using plat::Value;

// Expects the component to have exactly one synchronous registration for each event name as soon
// as start() returns.
TEST_F(AppSettingTest, RegistersItsFourEventsSynchronously) {
  start();
  auto manager = std::dynamic_pointer_cast<KQPComponentManager>(container->getProtocol("cmp"));
  struct Row {
    const char* event;
    const char* method;
  };
  for (const Row& row :
       {Row{"handler_badget_start_event", "methodName_Badge_Start"},
        Row{"handler_have_upgrade_app_event", "methodName_Have_Upgrade"},
        Row{"handler_new_table_item_latest_number_event", "methodName_New_TabItem_Latest_Number"},
        Row{"handle_appsettting_get_cache_info", "receive_get_cache_info:param:"}}) {
    // Other components may listen to the same event, so the list is narrowed to this component's
    // id before counting. A count of 2 would mean that it registered twice.
    std::vector<KQPEventInfo> mine;
    for (const auto& info : manager->events(row.event))
      if (info.comId == "rar.od.irodov.appsetting") mine.push_back(info);
    ASSERT_EQ(mine.size(), 1u) << row.event;
    EXPECT_EQ(mine[0].responseMethodName, row.method) << row.event;
    EXPECT_TRUE(mine[0].isSyn) << row.event;
  }
  // The upload manager was pointed at the component's folder and texts.
  auto uploads = AppAbnormalLogMgr::sharedInstance();
  // Only the end of the path is compared, because what comes before it depends on where the app's
  // home folder lies.
  EXPECT_TRUE(uploads->folderPathOfData().ends_with("/Library/Caches/rar.od.irodov.appsetting/AbnormalLog"))
      << uploads->folderPathOfData();
  EXPECT_EQ(uploads->translateToLocalizedString("LogUploadFail"), "LogUploadFail");
}

TEST_F(AppSettingTest, TwoTabItemQueriesSendOneEventAndOneAnswerServesBoth) {
  start("[]", "[]");
  // The callbacks hold a reference to this list, so it is declared before the queries and the test
  // waits for both calls before moving on.
  std::vector<std::uint64_t> answers;
  AppSettingTabItemConfigHelper::asyncQueryNewTabItemLatestNumber(
      [&](std::uint64_t n) { answers.push_back(n); });
  AppSettingTabItemConfigHelper::asyncQueryNewTabItemLatestNumber(
      [&](std::uint64_t n) { answers.push_back(n); });
  ASSERT_TRUE(support::runMainUntil(support::Pump::None,
                                    [] { return Heard::shared().read(&Heard::numberRequests) == 1; }));
  // The request has gone out but no answer has come, so neither callback may have run yet.
  EXPECT_TRUE(answers.empty());

  // The shell answers through the event the component registered.
  container->triggerEvent(Value(), "handler_new_table_item_latest_number_event",
                          Value::dictionary({{"newItemLatestNumber", 12}}));
  // One answer with 12 has to release both waiting callbacks, each with the same number.
  ASSERT_TRUE(support::runMainUntil([&] { return answers.size() == 2; }));
  EXPECT_EQ(answers, (std::vector<std::uint64_t>{12, 12}));
  EXPECT_EQ(Heard::shared().read(&Heard::numberRequests), 1);
  // Member "1" is the tab-item number's share of the badge; the new-version state uses "0".
  EXPECT_EQ(AppSettingUIHelper::badgeMembers(), std::set<std::string>{"1"});
  // One answer sends one badge message, however many queries were waiting for it.
  EXPECT_EQ(Heard::shared().read(&Heard::badges), std::vector<bool>{true});

  // A number without a key counts as 0 and, with no new version known, hides the dot.
  container->triggerEvent(Value(), "handler_new_table_item_latest_number_event", Value::dictionary());
  // The answer is handled although no query is open: it replaces the stored 12 with 0 and sends a
  // second badge message.
  ASSERT_TRUE(support::runMainUntil([&] { return Heard::shared().read(&Heard::badges).size() == 2; }));
  EXPECT_EQ(Heard::shared().read(&Heard::badges).back(), false);
  EXPECT_EQ(AppSettingTabItemConfigHelper::newTabItemLatestNumber(), 0u);
  EXPECT_TRUE(answers.size() == 2) << "nobody was waiting";

  // The next query asks again.
  AppSettingTabItemConfigHelper::asyncQueryNewTabItemLatestNumber(nullptr);
  // The earlier answer ended the merged query, so this one sends a second request. It also shows
  // that a query may come without a callback.
  ASSERT_TRUE(support::runMainUntil(support::Pump::None,
                                    [] { return Heard::shared().read(&Heard::numberRequests) == 2; }));
}

// The second query is made before the first is answered, so it must join the first: two callbacks,
// one check.
TEST_F(AppSettingTest, TwoUpdateQueriesSendOneEventAndAPositiveAnswerIsKept) {
  Heard::shared().updateAnswer = Value::dictionary({{"AppUpdateStatus", true}});
  start("[]", "[]");
  std::vector<bool> answers;
  AppSettingCheckUpdateHelper::asyncQueryExitNewVersion([&](bool found) { answers.push_back(found); });
  AppSettingCheckUpdateHelper::asyncQueryExitNewVersion([&](bool found) { answers.push_back(found); });
  ASSERT_TRUE(support::runMainUntil([&] { return answers.size() == 2; }));
  EXPECT_EQ(answers, (std::vector<bool>{true, true}));
  EXPECT_EQ(Heard::shared().read(&Heard::updateChecks), 1);
  EXPECT_EQ(AppSettingCheckUpdateHelper::resultOfNewVersionCheck(), true);

  // A cached YES answers at once and sends the badge again, without an event.
  const auto badges = Heard::shared().read(&Heard::badges).size();
  // Nothing runs between the call and the check of this flag, so it is true only if the callback
  // ran before the call returned.
  bool now = false;
  AppSettingCheckUpdateHelper::asyncQueryExitNewVersion([&](bool found) { now = found; });
  EXPECT_TRUE(now);
  EXPECT_EQ(Heard::shared().read(&Heard::badges).size(), badges + 1);
  EXPECT_EQ(Heard::shared().read(&Heard::updateChecks), 1);

  // Badge members "0" and "1" combine: the dot stays while either is set.
  AppSettingTabItemConfigHelper::saveNewTabItemLatestNumberAndNotifyQueryResult(3);
  // Saving 3 adds "1" next to the "0" left by the new version. Saving 0 then removes only "1", so
  // the last badge message is still true.
  EXPECT_EQ(AppSettingUIHelper::badgeMembers(), (std::set<std::string>{"0", "1"}));
  AppSettingTabItemConfigHelper::saveNewTabItemLatestNumberAndNotifyQueryResult(0);
  EXPECT_EQ(AppSettingUIHelper::badgeMembers(), std::set<std::string>{"0"});
  EXPECT_EQ(Heard::shared().read(&Heard::badges).back(), true);
}

// Only a positive answer is kept. A false value, a text where a number is expected and an empty
// answer all count as no new version, and none of them may stop the next query from asking.
TEST_F(AppSettingTest, ANegativeOrMissingAnswerAsksAgainNextTime) {
  struct Answer {
    const char* name;
    Value answer;
  };
  start("[]", "[]");
  int expectedChecks = 0;
  // All three answers run within one started component, so a result kept from one pass would show
  // up in the next. The number of checks has to climb 1, 2, 3.
  for (const Answer& a : {Answer{"NO", Value::dictionary({{"AppUpdateStatus", false}})},
                          Answer{"not a number", Value::dictionary({{"AppUpdateStatus", "YES"}})},
                          Answer{"nothing", Value()}}) {
    {
      // The inner block releases the mutex before the query starts, so it is not held while the
      // test waits for the answer.
      std::lock_guard lock(Heard::shared().mutex);
      Heard::shared().updateAnswer = a.answer;
    }
    // Empty means that the callback has not run, which a plain bool could not tell from the answer
    // false.
    std::optional<bool> found;
    AppSettingCheckUpdateHelper::asyncQueryExitNewVersion([&](bool f) { found = f; });
    ASSERT_TRUE(support::runMainUntil([&] { return found.has_value(); })) << a.name;
    EXPECT_FALSE(*found) << a.name;
    EXPECT_EQ(Heard::shared().read(&Heard::updateChecks), ++expectedChecks) << a.name;
    EXPECT_FALSE(AppSettingCheckUpdateHelper::resultOfNewVersionCheck()) << a.name;
    // A negative answer sends a badge message too, so a dot left from earlier is cleared.
    EXPECT_EQ(Heard::shared().read(&Heard::badges).back(), false) << a.name;
  }
}

TEST_F(AppSettingTest, BadgeStartQueriesBothOnceAndTheUpgradeReportReachesThePage) {
  start("[]", "[]");
  auto page = openPage();
  // Waiting for the page's own check makes sure that it is under way before the badge starts
  // arrive. Otherwise they would have nothing to join.
  ASSERT_TRUE(support::runMainUntil([] { return Heard::shared().read(&Heard::updateChecks) == 1; }));
  // The page's own queries are still waiting for the shell: two badge starts only join them.
  container->triggerEvent(Value(), "handler_badget_start_event", Value());
  container->triggerEventAsync(Value(), "handler_badget_start_event", Value());
  // Waits for at least one request, then settles and checks for exactly one, so that a late second
  // request is caught as well.
  ASSERT_TRUE(support::runMainUntil([] { return Heard::shared().read(&Heard::numberRequests) >= 1; }));
  ui.settle();
  EXPECT_EQ(Heard::shared().read(&Heard::numberRequests), 1);

  EXPECT_FALSE(page->bFindNewVer());
  // The report carries no data; its arrival alone marks a new version, both on the open page and
  // in the stored result.
  container->triggerEvent(Value(), "handler_have_upgrade_app_event", Value());
  ASSERT_TRUE(support::runMainUntil([&] { return page->bFindNewVer(); }));
  EXPECT_EQ(AppSettingCheckUpdateHelper::resultOfNewVersionCheck(), true);
  // Answered, so never reported as events the component cannot answer.
  const KQPLogCapture log;
  for (const char* event : {"handler_badget_start_event", "handler_have_upgrade_app_event",
                            "handler_new_table_item_latest_number_event"})
    container->triggerEvent(Value(), event, Value());
  // The message after the check is built only on failure, so front() is not called on an empty
  // list.
  EXPECT_TRUE(log.errors().empty()) << log.errors().front();
}

// The switch belongs to the shell's settings, the second argument. With it off, a badge start asks
// only for the number, and an upgrade report changes neither the stored result nor the badge.
TEST_F(AppSettingTest, WithoutUpdateChecksOnlyTheTabItemNumberIsAsked) {
  start("[]", R"([{"name": "allow_check_update", "value": false}])");
  container->triggerEvent(Value(), "handler_badget_start_event", Value());
  container->triggerEvent(Value(), "handler_have_upgrade_app_event", Value());
  // The number request shows that the badge start was acted on. Settling afterwards gives an
  // unwanted update check time to appear before the count of 0 is read.
  ASSERT_TRUE(support::runMainUntil([] { return Heard::shared().read(&Heard::numberRequests) == 1; }));
  ui.settle();
  EXPECT_EQ(Heard::shared().read(&Heard::updateChecks), 0);
  EXPECT_FALSE(AppSettingCheckUpdateHelper::resultOfNewVersionCheck());
  EXPECT_EQ(AppSettingUIHelper::badgeMembers(), std::set<std::string>{});
}

}  // namespace
