// The personal QR card opened over the Me page: its link text, its layout on a narrow screen,
// the more sheet with and without IM, forwarding the picture to IM and saving it to the album.

#include <gtest/gtest.h>

#include "platform/files/Sandbox.h"

#include <filesystem>

#include "platform/app/Device.h"
#include "platform/files/Sandbox.h"
#include "platform/photos/AssetsLibrary.h"
#include "social/me/ui/MeComponentCommon.h"
#include "social/me/ui/MePageFixture.h"
#include "social/me/ui/MeQRCodeViewController.h"
#include "usercenter/sdk/UCECircleAvatarView.h"

namespace {

using plat::Value;

// Shows the card above another page, so that going back has somewhere to lead. Uses its own `card`
// member; the inherited `page` stays null here.
class MeQRCodeTest : public MePageTest {
 protected:
  // The card of the uid pushed over a first page, on a screen `width` points wide.
  std::shared_ptr<MeQRCodeViewController> openCard(std::uint64_t uid, double width = 375) {
    // The device facts and the window get the same size before the card is created, so its layout
    // cannot mix two widths. Each call builds a new navigation controller, and a second card does
    // not pile up on the first.
    auto facts = plat::Device::current();
    facts.screenWidth = width;
    facts.screenHeight = 568;
    plat::Device::set(facts);
    window->setFrame({0, 0, width, 568});
    navigation = std::make_shared<plat::NavigationController>(std::make_shared<plat::ViewController>());
    ui.show(navigation);
    card = MeQRCodeViewController::initWithUid(uid);
    navigation->pushViewController(card, false);
    settle();
    return card;
  }
  // False when the card has no right bar item; in that case no tap was tried and ui.lastFailure()
  // says nothing about it.
  bool pressMore() {
    const auto item = card->navigationItem().rightBarButtonItem();
    return item && ui.tap(item);
  }
  // Reads the last HUD whatever its mode, and gives an empty string when there is none, which lets
  // the tests wait for a notice to appear.
  std::string notice() const {
    const auto huds = plat::ProgressHUD::allHUDsForView(card->view());
    return huds.empty() ? "" : huds.back()->detailsLabelText();
  }
  std::shared_ptr<MeQRCodeViewController> card;
};

TEST_F(MeQRCodeTest, TheCodeHoldsThePersonsShortLink) {
  start({});
  // The host comes from the im_qr_short_link_host property that start() gives the IM component,
  // and the uid ends the path.
  EXPECT_EQ(MeQRCodeViewController::qrCodeText(42), "http://s.test/s/friend/42");
  openCard(42, 320);
  ASSERT_EQ(MeHeard::shared().encodeAsks.size(), 1u);
  EXPECT_EQ(MeHeard::shared().encodeAsks[0]["content"], "http://s.test/s/friend/42");
  // The side of the code follows the screen: 320 - 2 * 20 = 280.
  EXPECT_EQ(MeHeard::shared().encodeAsks[0]["width"].doubleValue(), 280);
  EXPECT_EQ(MeHeard::shared().encodeAsks[0]["height"].doubleValue(), 280);
  EXPECT_EQ(card->qrcodeImageView()->image().width(), 280);
}

TEST_F(MeQRCodeTest, WithoutIMTheLinkUsesTheDefaultHost) {
  // Leaving out IM also leaves out its host property, so the built-in host is used.
  start({.im = false});
  EXPECT_EQ(MeQRCodeViewController::qrCodeText(7), "http://s.campus-im.example/s/friend/7");
}

TEST_F(MeQRCodeTest, OnA320PointPageTheCardIs280WideAnd440High) {
  start({});
  openCard(42, 320);
  // With 20 points free on each side, 280 of the 320 remain. The code is a square as wide as the
  // card and runs from 80 to 360, which leaves 80 of its 440 points below.
  EXPECT_EQ(card->bgView()->frame(), (plat::Rect{20, 84, 280, 440}));
  EXPECT_EQ(card->avatarView()->frame(), (plat::Rect{30, 20, 60, 60}));
  EXPECT_EQ(card->userNameLabel()->frame(), (plat::Rect{105, 40, 280 - 90 - 30, 20}));
  EXPECT_EQ(card->qrcodeImageView()->frame(), (plat::Rect{0, 80, 280, 280}));
}

TEST_F(MeQRCodeTest, WithoutTheQRComponentTheCodeStaysEmptyAndTheCardKeepsItsLayout) {
  start({.qr = false});
  openCard(42, 320);
  // Nobody answers the encode request, so the image is empty, yet the frame is the same as with a
  // code.
  EXPECT_TRUE(card->qrcodeImageView()->image().isEmpty());
  EXPECT_EQ(card->bgView()->frame(), (plat::Rect{20, 84, 280, 440}));
  // Nothing to save: the person hears so.
  card->saveToAlbum();
  settle();
  EXPECT_EQ(notice(), "保存图片失败");
}

TEST_F(MeQRCodeTest, TheTitleSaysWhoseCardItIs) {
  start({});
  signIn(42, "Alice");
  openCard(42);
  // The title depends on whether the card's uid is that of the signed-in person: 42 is, 7 is not.
  EXPECT_EQ(card->title(), MeComponentCommon::localizedString("MeQRCodeViewController_Title_Me"));
  openCard(7);
  EXPECT_EQ(card->title(), MeComponentCommon::localizedString("MeQRCodeViewController_Title_TA"));
  // The back button pops the card.
  ASSERT_TRUE(ui.tap(card->navigationItem().leftBarButtonItem())) << ui.lastFailure();
  ui.runAnimations();
  // Only the first page is left of the two.
  EXPECT_EQ(navigation->viewControllers().size(), 1u);
}

TEST_F(MeQRCodeTest, WithIMTheSheetForwardsTheFileToIM) {
  start({});
  signIn(42, "Alice");
  openCard(42);
  ASSERT_TRUE(pressMore()) << ui.lastFailure();
  const auto alert = ui.currentAlert();
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->buttons,
            (std::vector<std::string>{MeComponentCommon::localizedString("MeQRCodeViewController_Repost"),
                                      MeComponentCommon::localizedString("MeQRCodeViewController_SaveImage"),
                                      MeComponentCommon::localizedString("Me_Common_Cancle")}));
  ASSERT_TRUE(ui.pressAlertButton(0));
  settle();
  // Forwarding writes the picture to its own file first; the copy checked below is the one IM is
  // told about.
  ASSERT_TRUE(std::filesystem::exists(MeComponentCommon::qrcodeImageFilePath()));
  // The IM component sends only files of the app's caches and temporary folders: a copy goes there.
  const std::string path = plat::Sandbox::temporary() + "/" + MeComponentCommon::kQRImageName;
  ASSERT_TRUE(std::filesystem::exists(path));
  EXPECT_EQ(std::filesystem::file_size(path),
            std::filesystem::file_size(MeComponentCommon::qrcodeImageFilePath()));
  // Exactly one event, and its message must name the path of the copy, not of the original.
  ASSERT_EQ(MeHeard::shared().events.size(), 1u);
  EXPECT_EQ(MeHeard::shared().events[0].first, "event_ims_message_forward");
  EXPECT_EQ(MeHeard::shared().events[0].second,
            Value::dictionary(
                {{"message",
                  Value::array({Value::dictionary(
                      {{"content_type", "IMAGE"},
                       {"content", Value::dictionary({{"image", Value::dictionary({{"local_path", path}})},
                                                      {"mime", "jpeg"}})}})})}}));
  // The caller passes the card itself as the source controller, under this key.
  EXPECT_EQ(MeHeard::shared().callers[0]["KEY_CMP_SRC_CONTROLLER"].as<MeQRCodeViewController>(), card);

  // Cancel does nothing.
  ASSERT_TRUE(pressMore());
  ASSERT_TRUE(ui.pressAlertButton(2));
  settle();
  // Still the one event from before, and no notice: neither forwarding nor cancelling shows one
  // here.
  EXPECT_EQ(MeHeard::shared().events.size(), 1u);
  EXPECT_EQ(notice(), "");
}

// The sheet has no forward button without IM, so every index moves down by one and 0 now means
// save.
TEST_F(MeQRCodeTest, WithoutIMTheFirstButtonSaves) {
  start({.im = false});
  openCard(42);
  ASSERT_TRUE(pressMore()) << ui.lastFailure();
  ASSERT_EQ(ui.currentAlert()->buttons,
            (std::vector<std::string>{MeComponentCommon::localizedString("MeQRCodeViewController_SaveImage"),
                                      MeComponentCommon::localizedString("Me_Common_Cancle")}));
  // The counter is not reset between tests, so the check compares it with its value before the
  // save.
  const int writes = plat::AssetsLibrary::writeRequestCount();
  ASSERT_TRUE(ui.pressAlertButton(0));
  // The album reports back later, so the test waits for the notice and not for a fixed time.
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] { return !notice().empty(); }));
  EXPECT_EQ(notice(), "保存图片成功");
  EXPECT_EQ(plat::AssetsLibrary::writeRequestCount(), writes + 1);
  EXPECT_TRUE(MeHeard::shared().events.empty());
}

TEST_F(MeQRCodeTest, WithIMTheSecondButtonSavesAndAFailedSaveSaysSo) {
  start({});
  openCard(42);
  // Access is refused before the button is pressed, so the save fails and must end in the failure
  // notice. Index 1 is the save button here because forwarding comes first.
  plat::AssetsLibrary::setAuthorizationStatus(plat::AssetsLibrary::AuthorizationStatus::Denied);
  ASSERT_TRUE(pressMore());
  ASSERT_TRUE(ui.pressAlertButton(1));
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] { return !notice().empty(); }));
  EXPECT_EQ(notice(), "保存图片失败");
}

}  // namespace
