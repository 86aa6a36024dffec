/*
 * Checks the round send-flower button: where a tap leads, which of its two looks it shows, and how
 * notifications refresh its count. The helper button() builds a view for a uid, gives it all four
 * image names and adds it to a home controller. Tests then save a sent status, post a notification
 * and read the view. The look changes during the post, while the count comes from the fake send
 * service later and has to be waited for.
 */
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/NavigationController.h"
#include "social/flower/sdk/SendFlowerManager.h"
#include "social/flower/ui/FlowerScreenFixture.h"
#include "social/flower/ui/SFFlowerManageViewController.h"
#include "social/flower/ui/SFSendFlowerButtonView.h"

namespace {

using plat::Value;

class SFSendFlowerButtonViewTest : public FlowerScreenTest {
 protected:
  void SetUp() override {
    SendFlowerManager::currentManager()->setSendFlowerService(sends);
    SFFlowerItemTypeId = 40;
    home = std::make_shared<plat::ViewController>();
    navigation = ui.showInNavigation(home);
  }

  std::shared_ptr<SFSendFlowerButtonView> button(std::uint64_t uid) {
    auto view = SFSendFlowerButtonView::make({10, 100, 52, 52}, home, uid);
    view->setNormalBgImageName("send_flower_home_button_bg_normal.png");
    view->setHighlightedBgImageName("send_flower_home_button_bg_touch.png");
    view->setNormalBgImageNameForSended("send_flower_home_sended_button_bg_normal.png");
    view->setHighlightedBgImageNameForSended("send_flower_home_sended_button_bg_touch.png");
    home->view()->addSubview(view);
    ui.settle();
    return view;
  }
  // Images are compared by name, so a test can tell which of the two looks is showing without
  // examining pixels.
  static std::string normalImage(const SFSendFlowerButtonView& view) {
    return view.senderFlowerButton()->backgroundImageForState(plat::kStateNormal).name();
  }
  void post(const char* name, const Value& object) {
    plat::NotificationCenter::defaultCenter()->post(name, object);
  }
  // The count arrives through an asynchronous request, so the text is polled on the main loop
  // rather than read once.
  bool countShows(const std::shared_ptr<SFSendFlowerButtonView>& view, const std::string& text) {
    return waitMain([&] { return view->countLabel()->text() == text; });
  }

  std::shared_ptr<FakeSendService> sends = std::make_shared<FakeSendService>();
  std::shared_ptr<plat::ViewController> home;
  std::shared_ptr<plat::NavigationController> navigation;
};

TEST_F(SFSendFlowerButtonViewTest, TheOwnButtonIsNeverSentAndOpensTheManager) {
  // The signed-in user's uid is marked as sent on purpose: the button must ignore that mark for
  // its owner and keep the normal image.
  SFUtil::saveSendFlowerStatusWithUid(20001);
  auto own = button(20001);
  EXPECT_FALSE(own->isSendedFlower());
  EXPECT_EQ(normalImage(*own), "send_flower_home_button_bg_normal.png");
  ASSERT_TRUE(ui.tap(own)) << ui.lastFailure();
  ui.runAnimations();
  auto manager = std::dynamic_pointer_cast<SFFlowerManageViewController>(navigation->topViewController());
  ASSERT_TRUE(manager);
  EXPECT_EQ(manager->currentSelectedIndex(), 0);
  EXPECT_TRUE(manager->hidesBottomBarWhenPushed());
}

TEST_F(SFSendFlowerButtonViewTest, AnotherUidOpensTheSendPage) {
  startContainer();
  navigation = ui.showInNavigation(home);
  auto other = button(1001);
  ASSERT_TRUE(ui.tap(other)) << ui.lastFailure();
  // For another uid the button pushes nothing itself. It makes one call by address, with the uid
  // in the query and the home controller as the source.
  ASSERT_EQ(standIn->calls.size(), 1u);
  EXPECT_EQ(standIn->calls[0].what, "cmp://rar.od.irodov.flower/sendFlower?uid=1001");
  EXPECT_EQ(standIn->calls[0].param["KEY_CMP_SRC_CONTROLLER"].asObject(), home);
}

TEST_F(SFSendFlowerButtonViewTest, ASuccessfulSendSwitchesToTheSentLookAndRefreshesTheCount) {
  auto other = button(1001);
  EXPECT_FALSE(other->isSendedFlower());
  EXPECT_EQ(other->countLabel()->text(), "");

  // The total and the saved status are set before the post, because the view reacts to the notice
  // at once: the next check reads its state without waiting.
  sends->total = SFAmount{12, "1001"};
  SFUtil::saveSendFlowerStatusWithUid(1001);
  post(SFSendFlowerButtonView::kSendSuccessNotification, Value::dictionary({{"uid", "1001"}}));
  EXPECT_TRUE(other->isSendedFlower());
  EXPECT_EQ(normalImage(*other), "send_flower_home_sended_button_bg_normal.png");
  EXPECT_EQ(other->senderFlowerButton()->backgroundImageForState(plat::kStateHighlighted).name(),
            "send_flower_home_sended_button_bg_touch.png");
  ASSERT_TRUE(countShows(other, "12"));
  EXPECT_EQ(sends->totalsAsked.back().itemTypeId, 40);

  sends->total.reset();
  // The uid is a number here and a string in the notice above; the view has to match both forms.
  // With no total in the answer the count becomes "0".
  post(SFSendFlowerButtonView::kRefreshNotification, Value::dictionary({{"uid", 1001}}));
  ASSERT_TRUE(countShows(other, "0"));

  // A failure leaves the count as it was.
  sends->failure = plat::Error("NSURLErrorDomain", -1004);
  post(SFSendFlowerButtonView::kRefreshNotification, Value::dictionary({{"uid", 1001}}));
  // Each of the three notices causes one request. Waiting for the third matters because the label
  // already reads "0", and the check below would otherwise pass before the failure arrived.
  ASSERT_TRUE(waitMain([&] { return sends->totalsAsked.size() == 3; }));
  ui.settle();
  EXPECT_EQ(other->countLabel()->text(), "0");
}

TEST_F(SFSendFlowerButtonViewTest, RefreshesForAnotherUidOrNoneAreIgnored) {
  auto other = button(1001);
  // Four objects that must not match: a different uid, a zero uid, a dictionary without a uid, and
  // a plain string holding the right number.
  for (const Value& object : {Value::dictionary({{"uid", "1002"}}), Value::dictionary({{"uid", 0}}),
                              Value::dictionary(), Value("1001")})
    post(SFSendFlowerButtonView::kRefreshNotification, object);
  ui.settle();
  // The notice is filtered before the service is asked, so not even a request may be recorded.
  EXPECT_TRUE(sends->totalsAsked.empty());
}

TEST_F(SFSendFlowerButtonViewTest, AnImageNameOfTheOtherStateIsStoredWithoutBeingShown) {
  SFUtil::saveSendFlowerStatusWithUid(1001);
  // The status was saved before the view was made, so the view starts in the sent look without any
  // notice.
  auto view = SFSendFlowerButtonView::make({0, 0, 52, 52}, home, 1001);
  EXPECT_TRUE(view->isSendedFlower());
  view->setNormalBgImageName("a.png");
  EXPECT_EQ(view->normalBgImageName(), "a.png");
  // The normal name is kept for later, but the sent look has no image of its own yet, so nothing
  // is shown until the next setter runs.
  EXPECT_EQ(normalImage(*view), "");
  view->setNormalBgImageNameForSended("b.png");
  EXPECT_EQ(normalImage(*view), "b.png");
  // The view's parts: the button covers it, the count sits under the flower.
  EXPECT_EQ(view->senderFlowerButton()->frame(), (plat::Rect{0, 0, 52, 52}));
  EXPECT_EQ(view->countLabel()->frame().size.height, 15);
  EXPECT_EQ(view->countLabel()->frame().origin.x, 6);
  // The label is inset by 6 on both sides: 6 + 40 + 6 fills the width of 52.
  EXPECT_EQ(view->countLabel()->frame().size.width, 40);
}

}  // namespace
