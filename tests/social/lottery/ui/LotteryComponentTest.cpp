// The lottery component: environments, pages, the cache info and the relayed claim return.
#include <gtest/gtest.h>

#include "LotteryComponentFixture.h"
#include "container/KQPPageUri.h"
#include "container/KQPPageWrapper.h"
#include "platform/webimage/WebImageManager.h"
#include "social/backpack/sdk/BackpackEnvironment.h"
#include "social/lottery/sdk/LotteryEnvironment.h"
#include "social/lottery/ui/LTLotteryListViewController.h"
#include "social/lottery/ui/LTUserRecordViewController.h"
#include "social/lottery/ui/LotteryViewController.h"

namespace {

// The fixture already derives from testing::Test, so only the parameter interface is added.
// TestWithParam would bring in a second Test base.
class LotteryEnvironmentTest : public LotteryComponentTest, public ::testing::WithParamInterface<int> {};

TEST_P(LotteryEnvironmentTest, UnmappedEnvironmentsKeepProductionAndTheEventsAreStillRegistered) {
  // Both clients are put on production first, so the addresses noted below are the ones an
  // unmapped environment must leave alone.
  LotteryEnvironment::selectEnvironment(LotteryEnvironment::kProduction);
  BackpackEnvironment::selectEnvironment(BackpackEnvironment::kProduction);
  const std::string lotteryBase = LotteryEnvironment::currentBaseAddress();
  const std::string backpackBase = BackpackEnvironment::currentBaseAddress();
  start(GetParam());
  EXPECT_EQ(LotteryEnvironment::currentBaseAddress(), lotteryBase);
  EXPECT_EQ(BackpackEnvironment::currentBaseAddress(), backpackBase);
  // The synchronous trigger returns an array of handler results, and the component's own is the
  // first. It names the web image disk cache folder as the path to count as cache.
  const plat::Value info = container->triggerEventSync(plat::Value(), LotteryComponent::kCacheInfoEvent, {});
  const plat::Value expected = plat::Value::dictionary(
      {{"cache_info",
        plat::Value::array({plat::Value::dictionary(
            {{"type", 2}, {"paths", plat::Value::array({plat::WebImageManager::diskCacheFolder()})}})})}});
  ASSERT_TRUE(info.isArray());
  EXPECT_EQ(info[0].toJSON(), expected.toJSON());

  plat::Value posted;
  int posts = 0;
  // The observer writes to locals of this test by reference, so it has to be removed before they
  // go out of scope, as the last line does.
  const auto token = plat::NotificationCenter::defaultCenter()->addObserver("event_claim_prize_return",
                                                                            [&](const plat::Notification& n) {
                                                                              posted = n.object;
                                                                              ++posts;
                                                                            });
  // The two flags get opposite values, so a relay that mixed them up would fail.
  claimReturn(true, false);
  // Waits because the notification need not have been posted by the time claimReturn returns.
  ASSERT_TRUE(until([&] { return posts == 1; }));
  EXPECT_TRUE(posted["isSuccess"].boolValue());
  EXPECT_FALSE(posted["isShowMsg"].boolValue());
  plat::NotificationCenter::defaultCenter()->removeObserver(token);
}
// Two of the environments for which the mapping test below expects no client value.
INSTANTIATE_TEST_SUITE_P(Unmapped, LotteryEnvironmentTest, ::testing::Values(7, 16));

// The numbers of container and client do not run in step: 5 maps to 3, 6 to 2 and 10 to 5. An
// environment without a counterpart gives nullopt, not 0, because 0 is itself a valid client
// value, the one for 1.
TEST(LotteryComponentMappingTest, ContainerEnvironmentsMapToTheClients) {
  const std::pair<int, std::optional<std::int64_t>> table[] = {{1, 0},
                                                               {2, 1},
                                                               {5, 3},
                                                               {6, 2},
                                                               {10, 5},
                                                               {7, std::nullopt},
                                                               {8, std::nullopt},
                                                               {9, std::nullopt},
                                                               {16, std::nullopt}};
  for (const auto& [container, client] : table)
    EXPECT_EQ(LotteryComponent::clientEnvironment(container), client);
}

TEST_F(LotteryComponentTest, AMappedEnvironmentSelectsBothClients) {
  // Container environment 2 is client environment 1, so both base addresses must contain the host
  // of 1.
  start(2);
  EXPECT_NE(LotteryEnvironment::currentBaseAddress().find(LotteryEnvironment::hostOfEnvironment(1)),
            std::string::npos);
  EXPECT_NE(BackpackEnvironment::currentBaseAddress().find(BackpackEnvironment::hostOfEnvironment(1)),
            std::string::npos);
}

TEST_F(LotteryComponentTest, PagesAreTheDrawPageAndTheTwoRecordPages) {
  // 9 has no client environment, so starting the component changes no address.
  start(9);
  // Returns null both when there is no wrapper and when the wrapper has no controller, so a check
  // that needs to tell them apart calls getPage itself.
  const auto page = [&](const std::string& address) {
    const auto wrapper = component->getPage(KQPPageUri::pageURIWithURL(address));
    return wrapper ? wrapper->getController() : nullptr;
  };
  const auto draw = std::dynamic_pointer_cast<LotteryViewController>(
      page("cmp://rar.od.irodov.lottery/main?itemtype=0&itemid=5"));
  ASSERT_TRUE(draw);
  // An item type of 0 falls back to 10000, while the item id is taken as given. The cases below
  // show that a negative type falls back too, that 10001 is kept, and that a missing item id reads
  // as 0.
  EXPECT_EQ(draw->itemTypeId(), 10000);
  EXPECT_EQ(draw->itemId(), 5);
  const auto typed = std::dynamic_pointer_cast<LotteryViewController>(
      page("cmp://rar.od.irodov.lottery/main?itemtype=10001"));
  ASSERT_TRUE(typed);
  EXPECT_EQ(typed->itemTypeId(), 10001);
  EXPECT_EQ(typed->itemId(), 0);
  const auto negative =
      std::dynamic_pointer_cast<LotteryViewController>(page("cmp://rar.od.irodov.lottery/main?itemtype=-3"));
  ASSERT_TRUE(negative);
  EXPECT_EQ(negative->itemTypeId(), 10000);
  EXPECT_TRUE(std::dynamic_pointer_cast<LTUserRecordViewController>(
      page("cmp://rar.od.irodov.lottery/myLotteryRecord")));
  const auto list = std::dynamic_pointer_cast<LTLotteryListViewController>(
      page("cmp://rar.od.irodov.lottery/lotteryRecord?jackpotid=4"));
  ASSERT_TRUE(list);
  // The jackpotid in the address is not carried over to the list, which starts with 0.
  EXPECT_EQ(list->jackpotId(), 0u);
  // Page names are case-sensitive. For an unknown name getPage still returns a wrapper, only
  // without a controller, so callers must check the controller and not just the wrapper.
  EXPECT_EQ(page("cmp://rar.od.irodov.lottery/Main"), nullptr);
  EXPECT_TRUE(component->getPage(KQPPageUri::pageURIWithURL("cmp://rar.od.irodov.lottery/Main")));
}

TEST_F(LotteryComponentTest, GoPagePushesOverTheCallersNavigationWithTheTabBarHidden) {
  start(9);
  auto root = std::make_shared<plat::ViewController>();
  const auto navigation = ui.showInNavigation(root);
  // The context names the calling controller, and the page is pushed on the navigation that
  // controller is in. Without root being shown in one there would be nothing to push on.
  component->goPage(plat::Value::dictionary({{LotteryComponent::kSourceControllerKey, plat::Value(root)}}),
                    KQPPageUri::pageURIWithURL("cmp://rar.od.irodov.lottery/myLotteryRecord"));
  ui.runAnimations();
  const auto top = std::dynamic_pointer_cast<LTUserRecordViewController>(navigation->topViewController());
  ASSERT_TRUE(top);
  EXPECT_TRUE(top->hidesBottomBarWhenPushed());
  component->goPage(plat::Value::dictionary({{LotteryComponent::kSourceControllerKey, plat::Value(root)}}),
                    KQPPageUri::pageURIWithURL("cmp://rar.od.irodov.lottery/unknown"));
  ui.runAnimations();
  // An unknown page is ignored: the same controller object stays on top and no empty page is
  // pushed.
  EXPECT_EQ(navigation->topViewController(), top);
}

}  // namespace
