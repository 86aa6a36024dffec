#include <gtest/gtest.h>

#include <thread>

#include "GridFixture.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/ui/Pasteboard.h"
#include "social/backpack/sdk/BackpackEnvironment.h"
#include "social/backpack/ui/BPOpenGiftBagController.h"
#include "social/backpack/ui/BackpackComponent.h"
#include "social/backpack/ui/BackpackViewController.h"
#include "uikit/QYVMessageHud.h"

namespace {

using namespace std::chrono_literals;

class BackpackComponentTest : public GridTest {
 protected:
  void SetUp() override {
    GridTest::SetUp();
    component->setId(BackpackComponent::kComponentId);
    components->registerComponent(component, BackpackComponent::kComponentId);
  }
  std::shared_ptr<KQPPageWrapper> page(const std::string& address) {
    return component->getPage(std::make_shared<KQPPageUri>(address));
  }
  std::shared_ptr<BackpackComponent> component = std::make_shared<BackpackComponent>();
};

TEST_F(BackpackComponentTest, ContainerEnvironmentsMapOntoTheClient) {
  struct Case {
    int container;
    std::optional<std::int64_t> client;
  } const cases[] = {{1, 0},
                     {2, 1},
                     {5, 3},
                     {6, 2},
                     {10, 5},
                     {7, std::nullopt},
                     {8, std::nullopt},
                     {9, std::nullopt},
                     {16, std::nullopt},
                     {0, std::nullopt}};
  for (const auto& c : cases)
    EXPECT_EQ(BackpackComponent::backpackEnvironment(c.container), c.client) << c.container;
}

TEST_F(BackpackComponentTest, PagesAreTheMainPageTheGiftChoiceAndNothingElse) {
  const auto main = page("cmp://rar.od.irodov.backpack/backpackMain");
  ASSERT_TRUE(main);
  EXPECT_TRUE(std::dynamic_pointer_cast<BackpackViewController>(main->getController()));
  const auto pack = page("cmp://rar.od.irodov.backpack/myPack?uid=abc");
  const auto grid = std::dynamic_pointer_cast<BPMyBackpackViewController>(pack->getController());
  ASSERT_TRUE(grid);
  EXPECT_EQ(grid->type(), 1);
  EXPECT_EQ(grid->uid(), 0u);
  EXPECT_FALSE(grid->isPushByBackpackComponent());
  EXPECT_EQ(std::dynamic_pointer_cast<BPMyBackpackViewController>(
                page("cmp://rar.od.irodov.backpack/myPack?uid=10002")->getController())
                ->uid(),
            10002u);
  EXPECT_FALSE(page("cmp://rar.od.irodov.backpack/other")->getController());

  nav = ui.showInNavigation(std::make_shared<plat::ViewController>());
  component->goPage(plat::Value::dictionary(
                        {{BackpackComponent::kSourceControllerKey, plat::Value(nav->topViewController())}}),
                    std::make_shared<KQPPageUri>("cmp://rar.od.irodov.backpack/myPack?uid=7"));
  ui.runAnimations();
  ASSERT_EQ(nav->viewControllers().size(), 2u);
  EXPECT_TRUE(nav->topViewController()->hidesBottomBarWhenPushed());
  EXPECT_TRUE(component->outsideEvents().empty());
}

TEST_F(BackpackComponentTest, CopyingACouponPutsItOnThePasteboard) {
  ui.show(std::make_shared<plat::ViewController>());
  plat::Pasteboard::general().setString("before");
  EXPECT_FALSE(page("cmp://rar.od.irodov.backpack/copyGiftCouponCode")->getController());
  EXPECT_EQ(plat::Pasteboard::general().string(), "before");
  EXPECT_FALSE(QYVMessageHud::instance()->findHud() && QYVMessageHud::instance()->findHud()->isShown());

  page("cmp://rar.od.irodov.backpack/copyGiftCouponCode?code=12345");
  EXPECT_EQ(plat::Pasteboard::general().string(), "12345");
  const auto hud = QYVMessageHud::instance()->findHud();
  ASSERT_TRUE(hud);
  EXPECT_EQ(hud->detailsLabelText(), text("BPCopyGiftCouponController_copyDone"));
  EXPECT_TRUE(hud->isShown());
  time.advance(2100ms);
  ui.runAnimations();
  EXPECT_FALSE(hud->isShown());
}

TEST_F(BackpackComponentTest, OpeningAGiftBagReportsItsOutcome) {
  ui.show(std::make_shared<plat::ViewController>());
  std::vector<std::string> heard;
  plat::NotificationCenter::defaultCenter()->addObserver(
      BPOpenGiftBagController::kOpenSuccessNotification,
      [&](const plat::Notification& n) { heard.push_back(n.name); });
  server.respond("POST", "/v0.3/c/gifts/open", 200, R"({"items": []})");
  EXPECT_FALSE(page("cmp://rar.od.irodov.backpack/openGiftBag?itemid=77")->getController());
  EXPECT_TRUE(QYVToastHud::instance()->isLoadingViewShown());
  ASSERT_TRUE(settleUntil([&] { return !heard.empty(); }));
  EXPECT_FALSE(QYVToastHud::instance()->isLoadingViewShown());
  EXPECT_GE(QYVToastHud::toastQueueSize(), 1u);
  const auto requests = server.requests();
  ASSERT_FALSE(requests.empty());
  EXPECT_EQ(requests.back().path, "/v0.3/c/gifts/open");
  EXPECT_NE(requests.back().body.find("77"), std::string::npos) << requests.back().body;

  // Without the network: the no-network text once the loading view has gone.
  time.advance(3s);  // the success toast goes first
  ui.runAnimations();
  heard.clear();
  BackpackEnvironment::setHostOfEnvironment(BackpackEnvironment::kProduction, "http://127.0.0.1:9");
  BackpackManager::setEnvironment(BackpackEnvironment::kProduction);
  page("cmp://rar.od.irodov.backpack/openGiftBag?itemid=78");
  ASSERT_TRUE(settleUntil([&] { return !QYVToastHud::instance()->isLoadingViewShown(); }));
  ui.settle();
  const auto hud = QYVMessageHud::instance()->findHud();
  ASSERT_TRUE(hud);
  EXPECT_EQ(hud->detailsLabelText(), text("Backpack_Msg_NoNetwork"));
  EXPECT_TRUE(heard.empty());
}

TEST_F(BackpackComponentTest, TheGridsUseOfAGiftBagRunsTheActionAndPushesNothing) {
  types->types[7]->useActionURL = "cmp://rar.od.irodov.backpack/openGiftBag";
  server.respond("POST", "/v0.3/c/gifts/open", 200, R"({"items": []})");
  setPage(0, pageOf(1));
  openGrid();
  grid->onClickItem(grid->dataArray()[0]);
  ui.settle();
  grid->modelViewController()->useButtonHandle();
  ui.runAnimations();
  EXPECT_EQ(nav->viewControllers().size(), 1u);
  ASSERT_TRUE(server.waitForRequests(2));
  const auto requests = server.requests();
  EXPECT_EQ(requests.back().path, "/v0.3/c/gifts/open");
  // The opened bag refreshes the grid.
  ASSERT_TRUE(settleUntil([&] {
    ui.runAnimations();
    return askedOffsets().size() >= 2;
  }));
}

TEST_F(BackpackComponentTest, EventsAreRegisteredAndRepostedOnTheirThreads) {
  component->afterInit();
  struct Case {
    const char* event;
    const char* method;
    bool isSyn;
  } const cases[] = {{"event_claim_prize", "receive_claim_prize:param:", false},
                     {"event_ims_select_result", "receive_ims_select_result:param:", true},
                     {"event_send_flower_success", "receive_send_flower_success:param:", false},
                     {"event_appsettting_get_cache_info", "receive_get_cache_info:param:", true}};
  for (const auto& c : cases) {
    const auto infos = components->events(c.event);
    ASSERT_EQ(infos.size(), 1u) << c.event;
    EXPECT_EQ(infos[0].comId, BackpackComponent::kComponentId);
    EXPECT_EQ(infos[0].responseMethodName, c.method);
    EXPECT_EQ(infos[0].isSyn, c.isSyn) << c.event;
  }

  std::mutex heardMutex;
  std::vector<std::pair<std::string, bool>> heard;  // name, on the main thread
  for (const char* name : {"event_claim_prize", "event_ims_select_result", "event_send_flower_success"})
    plat::NotificationCenter::defaultCenter()->addObserver(name, [&](const plat::Notification& n) {
      std::lock_guard lock(heardMutex);
      heard.emplace_back(n.name + (n.object.isNull() ? "" : ":" + n.object["uid"].description()),
                         plat::isMainThread());
    });
  std::thread worker([&] {
    component->receive_claim_prize({}, {});
    component->receive_ims_select_result({}, plat::Value::fromJSON(R"({"uid": 5})"));
    component->receive_send_flower_success({}, plat::Value::fromJSON(R"({"uid": 6})"));
  });
  worker.join();
  ui.settle();
  std::lock_guard lock(heardMutex);
  EXPECT_EQ(heard, (std::vector<std::pair<std::string, bool>>{{"event_claim_prize", false},
                                                              {"event_send_flower_success:6", false},
                                                              {"event_ims_select_result:5", true}}));
}

TEST_F(BackpackComponentTest, TheCacheInfoHoldsTheDatabaseTheImagesAndTheAudio) {
  const plat::Value info = component->receive_get_cache_info({}, {});
  const auto& entries = info["cache_info"];
  ASSERT_EQ(entries.size(), 3u);
  const std::int64_t types[] = {1, 2, 4};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(entries[i]["type"].integerValue(), types[i]);
    ASSERT_EQ(entries[i]["paths"].size(), 1u);
  }
  EXPECT_TRUE(entries[0]["paths"][0].stringValue().ends_with("/Documents/0/db/basic.db"));
  EXPECT_EQ(entries[2]["paths"][0].stringValue(), BackpackUtil::audioDirectoryPath());
}

TEST_F(BackpackComponentTest, SignInCleansTheCacheAtOnceAndSetsTheOrganisationAfter) {
  auto types = std::make_shared<FakeItemTypes>();
  BackpackManager::currentManager()->setItemTypeService(types);
  BackpackEnvironment::setOrgId(1);
  auto user = std::make_shared<UCCurrentUser>();
  auto who = std::make_shared<UCUser>();
  who->setUid(10001);
  user->setUser(who);
  UCManager::setCurrentUser(user);
  component->logInEvent({});
  EXPECT_TRUE(BackpackEnvironment::forcedReload());
  ASSERT_TRUE(settleUntil([&] { return BackpackEnvironment::orgId() == 0; }));
}

}  // namespace
