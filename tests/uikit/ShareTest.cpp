/*
 * Exercises share actions from the sheet that lists them to the screen, web view or alert they end
 * in. The fixture shows a page, opens a sheet over it with an optional payload, and taps one
 * button. After the sheet has closed, the page is where a compose screen must appear, or must not.
 * Fakes stand in for the web view, the URL cache and the caller's own screen, so a test can read
 * what an action sent them. A sheet closes after one action, so a new one is opened for every tap.
 * The device check at the end needs no screen.
 */
#include <gtest/gtest.h>

#include "platform/app/Device.h"
#include "platform/files/Bundle.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMetrics.h"
#include "support/ui/UIDriver.h"
#include "uikit/QYVActivityLogic.h"
#include "uikit/QYVShareActivities.h"

namespace {

using plat::ComposeViewController;
using plat::ShareSheet;

// Answers with a fixed address, which the refresh action must hand to the cache, and records
// reloads and scripts without running anything.
class FakeWebView : public QYVActivityWebView {
 public:
  std::string currentRequestURL() const override { return "http://127.0.0.1/page"; }
  void reload() override { ++reloads; }
  std::string stringByEvaluatingJavaScriptFromString(const std::string& script) override {
    scripts.push_back(script);
    return "";
  }
  int reloads = 0;
  std::vector<std::string> scripts;
};

class FakeCache : public QYVActivityURLCache {
 public:
  void removeCachedResponseForRequest(const std::string& url) override { removed.push_back(url); }
  std::vector<std::string> removed;
};

// Announces text and address but not images, although it has a method for them. This lets a test
// see whether the action respects the mask or simply calls everything.
class ComposeScreen : public plat::ViewController, public QYVShareDelegate {
 public:
  unsigned implementedOperations() const override { return kSetInitialText | kAddURL; }
  void setInitialText(const std::string& text) override { this->text = text; }
  void addURL(const std::string& url) override { urls.push_back(url); }
  void addImage(const plat::Image&) override { ++images; }  // not announced: never called
  std::string text;
  std::vector<std::string> urls;
  int images = 0;
};

class Share : public ScreenTest {
 protected:
  Share() {
    plat::Bundle::forgetSubBundlePaths();
    // The shared cache outlives a single test, so the destructor takes this fake out again;
    // otherwise the next test would find it still installed.
    QYVActivityURLCache::setSharedURLCache(cache);
  }
  ~Share() override { QYVActivityURLCache::setSharedURLCache(nullptr); }

  std::shared_ptr<ShareSheet> open(std::vector<std::shared_ptr<plat::ShareActivity>> activities,
                                   QYVActivityUserInfoPtr payload = nullptr) {
    // The payload is set before the sheet is shown, and the animations run so that its buttons are
    // in place for a tap. The payload may be null for actions that need none.
    auto sheet = std::make_shared<ShareSheet>(activities);
    sheet->setUserInfo(payload);
    sheet->showFrom(page);
    ui.runAnimations();
    return sheet;
  }
  // The index counts the buttons the sheet shows, not the actions handed to it, since some may
  // have been left out. A failed assertion leaves this helper but not the calling test. The last
  // run of animations lets the sheet close and the action's own screen appear.
  void tapAction(const std::shared_ptr<ShareSheet>& sheet, std::size_t index) {
    ASSERT_LT(index, sheet->activityButtons().size());
    ASSERT_TRUE(ui.tap(sheet->activityButtons()[index])) << ui.lastFailure() << ui.describe();
    ui.runAnimations();
  }

  // Shown by its initialiser, so it is already on screen when the constructor body runs.
  std::shared_ptr<plat::ViewController> page = ui.show(std::make_shared<plat::ViewController>());
  std::shared_ptr<FakeCache> cache = std::make_shared<FakeCache>();
  // 2 × 2 pixels of 4 bytes each make the 16 bytes.
  plat::Image picture = plat::Image::fromPixels(2, 2, plat::Data(16, 255));
};

// Five actions go in and three remain, in their order. Facebook is dropped because it was not made
// available, and Tencent although it was. The report action stays, as it depends on no service.
TEST_F(Share, OnlyServicesSetUpOnTheDeviceShowAndTencentNever) {
  ComposeViewController::setAvailable(ComposeViewController::kServiceTypeSinaWeibo, true);
  ComposeViewController::setAvailable(ComposeViewController::kServiceTypeTencentWeibo, true);
  ComposeViewController::setAvailable(ComposeViewController::kServiceTypeTwitter, true);
  const auto sina = std::make_shared<QYVSinaWeiboActivity>();
  const auto twitter = std::make_shared<QYVTwitterActivity>();
  ShareSheet sheet({sina, std::make_shared<QYVTencentWeiboActivity>(),
                    std::make_shared<QYVShareFacebookActivity>(), twitter,
                    std::make_shared<QYVReportActivity>()});
  ASSERT_EQ(sheet.activities().size(), 3u);
  EXPECT_EQ(sheet.activities()[0], sina);
  EXPECT_EQ(sheet.activities()[1], twitter);
  EXPECT_EQ(sina->title(), "新浪微博");
  EXPECT_EQ(sina->image().name(), "QYVActivityViewControllerBundle.bundle/QYV_Action_Weibo.png");
}

TEST_F(Share, TheSheetsPayloadFillsTheComposeSheetAfterTheSheetIsGone) {
  ComposeViewController::setAvailable(ComposeViewController::kServiceTypeSinaWeibo, true);
  auto sina = std::make_shared<QYVSinaWeiboActivity>();
  auto sheet =
      open({sina}, QYVActivityUserInfo::userInfoWithText("Title", picture, "https://127.0.0.1/a", {}, 2));
  tapAction(sheet, 0);
  auto compose = std::dynamic_pointer_cast<ComposeViewController>(page->presentedViewController());
  ASSERT_TRUE(compose) << ui.describe();
  // The action exposes the very sheet it presents, so both pointers must be the same object.
  EXPECT_EQ(compose, sina->composeViewControlle());
  EXPECT_EQ(compose->initialText(), "Title");
  EXPECT_EQ(compose->urls(), std::vector<std::string>{"https://127.0.0.1/a"});
  EXPECT_EQ(compose->images().size(), 1u);
  EXPECT_EQ(page->modalPresentationStyle(), plat::ModalPresentationStyle::OverCurrentContext);

  // The action's own payload wins over the sheet's; only what it holds is filled in.
  page->dismissViewController(false);
  auto own = std::make_shared<QYVShareFacebookActivity>();
  // Availability has to be set before the sheet is made, because the list of actions is filtered
  // by it.
  ComposeViewController::setAvailable(ComposeViewController::kServiceTypeFacebook, true);
  // This payload holds just an address, while the sheet's holds a text and a picture. Neither may
  // slip in to fill the gaps, hence the empty text and the missing image below.
  own->setUserInfo(QYVActivityUserInfo::userInfoWithText("", {}, "https://127.0.0.1/b", {}, 0));
  tapAction(open({own}, QYVActivityUserInfo::userInfoWithText("sheet", picture, "", {}, 0)), 0);
  auto second = std::dynamic_pointer_cast<ComposeViewController>(page->presentedViewController());
  ASSERT_TRUE(second);
  EXPECT_EQ(second->initialText(), "");
  EXPECT_EQ(second->urls(), std::vector<std::string>{"https://127.0.0.1/b"});
  EXPECT_TRUE(second->images().empty());
}

// The payload carries a picture too, yet the image count stays 0, because the screen does not
// announce that operation.
TEST_F(Share, TheCallersScreenGetsOnlyWhatItAnswers) {
  auto screen = std::make_shared<ComposeScreen>();
  tapAction(open({std::make_shared<QYVShareToFriendctivity>(screen)},
                 QYVActivityUserInfo::userInfoWithText("hello", picture, "https://127.0.0.1/c", {}, 0)),
            0);
  EXPECT_EQ(page->presentedViewController(), screen);
  EXPECT_EQ(screen->text, "hello");
  EXPECT_EQ(screen->urls.size(), 1u);
  EXPECT_EQ(screen->images, 0);

  // Without a screen of the caller nothing is presented.
  page->dismissViewController(false);
  // With a null screen the tap still closes the sheet, but the page ends up presenting nothing.
  tapAction(open({std::make_shared<QYVShareToTimeLineActivity>(nullptr)}), 0);
  EXPECT_FALSE(page->presentedViewController());
}

// Both actions share one web view. Refreshing must drop the cached answer for the current address
// as well as reload, or the old page could come back from the cache.
TEST_F(Share, WebActionsReloadWithoutTheCacheAndSetHalfTextSize) {
  auto web = std::make_shared<FakeWebView>();
  auto refresh = std::make_shared<QYVWebViewRefreshActivity>(web);
  auto font = std::make_shared<QYVWebViewChangeFontActivity>(web);
  tapAction(open({refresh, font}), 0);
  EXPECT_EQ(cache->removed, std::vector<std::string>{"http://127.0.0.1/page"});
  EXPECT_EQ(web->reloads, 1);
  EXPECT_FALSE(page->presentedViewController());  // the sheet is gone

  tapAction(open({refresh, font}), 1);
  // A second tap sends the same script again: the size is set to 50 % each time and is not halved
  // further.
  tapAction(open({refresh, font}), 1);
  const std::string script =
      "document.getElementsByTagName('body')[0].style.webkitTextSizeAdjust= '50.000000%'";
  EXPECT_EQ(web->scripts, (std::vector<std::string>{script, script}));

  // A web view that is gone: the sheet only closes.
  web.reset();
  tapAction(open({refresh}), 0);
  EXPECT_FALSE(page->presentedViewController());
  EXPECT_EQ(cache->removed.size(), 1u);
}

TEST_F(Share, ReportShowsTheAddressOnlyWhenThereIsOne) {
  tapAction(open({std::make_shared<QYVReportActivity>()},
                 QYVActivityUserInfo::userInfoWithText("", {}, "https://127.0.0.1/bad", {}, 0)),
            0);
  const auto alert = ui.currentAlert();
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->title, "Report URL");
  EXPECT_EQ(alert->message, "https://127.0.0.1/bad");
  EXPECT_EQ(alert->buttons, std::vector<std::string>{"Cancel"});
  // The alert must be closed before the second half, which would otherwise still find it and could
  // not tell that no new one came up.
  ASSERT_TRUE(ui.pressAlertButton(0));

  tapAction(open({std::make_shared<QYVReportActivity>()}), 0);
  EXPECT_FALSE(ui.currentAlert());
}

// These two bases cannot be built without arguments; trying to do so throws instead of giving a
// half-made action.
TEST_F(Share, TheShareBasesRefuseThePlainConstructor) {
  EXPECT_THROW(QYVEmbeddedShareBaseActivity(), QYVActivityInitError);
  EXPECT_THROW(QYVCustomShareBaseActivity(), QYVActivityInitError);
}

// The answer is false for a height of exactly 568 and true on both sides of it, so even 480 counts
// as more. It is a test for one height, not a comparison of sizes.
TEST(QYVDeviceJudge, OnlyA568PointScreenIsNotMoreThanA4S) {
  for (const auto& [height, expected] :
       std::vector<std::pair<double, bool>>{{568, false}, {480, true}, {667, true}, {736, true}}) {
    // Starts from the current facts and changes the height alone. The judge is reset after every
    // change, so that each height is asked afresh.
    auto facts = plat::Device::current();
    facts.screenHeight = height;
    plat::Device::set(facts);
    QYV_resetDeviceJudge();
    EXPECT_EQ(QYV_isDeviceMoreThanIphone4S(), expected) << height;
  }
  // Facts and judge are shared by the whole program, so both are put back for the tests that
  // follow.
  plat::Device::reset();
  QYV_resetDeviceJudge();
}

}  // namespace

namespace {

// Each action's name stands whole under its picture, in dark text on the light panel.
TEST_F(Share, EachActionsNameIsReadableUnderItsPicture) {
  const auto sheet =
      open({std::make_shared<plat::ShareActivity>("复制链接", picture, plat::Image(), nullptr)});
  // at() throws when the sheet shows no button, where plain indexing would read past the end.
  const auto button = sheet->activityButtons().at(0);
  // The label is found by its text among the button's siblings and stays null if there is none,
  // which the assertion below catches before it is used.
  std::shared_ptr<plat::Label> name;
  for (const auto& view : button->superview()->subviews())
    if (const auto label = std::dynamic_pointer_cast<plat::Label>(view); label && label->text() == "复制链接")
      name = label;
  ASSERT_TRUE(name) << ui.describe();
  EXPECT_GE(name->frame().y(), button->frame().maxY());
  // The frame must be at least as wide as the text measured in the label's own font; anything
  // narrower would cut the name short.
  EXPECT_GE(name->frame().width(), plat::TextMetrics::width("复制链接", name->font()));
  EXPECT_LT(name->textColor().red(), 0.5);
}

}  // namespace
