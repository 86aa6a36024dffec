// The first-run guide as the launch page: its pages and buttons, the finish page instead of it
// once it is finished, and the version mark.
#include "components/guide/GreenHandGuideComponent.h"

#include <gtest/gtest.h>

#include "components/guide/GreenHandGuideViewController.h"
#include "container/ContainerFixture.h"
#include "container/KQPComponentManager.h"
#include "container/KQPPageUri.h"
#include "container/KQPPageWrapper.h"
#include "container/KQPWendel.h"
#include "platform/base/ClassFactory.h"
#include "platform/files/Bundle.h"
#include "platform/files/UserDefaults.h"
#include "support/ManualClockFixture.h"
#include "support/ui/UIDriver.h"

namespace {

using plat::Value;

// Answers any page with a plain controller titled with its address, and records the pages it is
// asked to show.
class Pages : public KQPComponentBase {
 public:
  // The title carries the requested address, so a test can tell from title() alone which page the
  // container resolved. An address without a page URL gives an empty title.
  std::shared_ptr<KQPPageWrapper> getPage(const std::shared_ptr<KQPPageUri>& uri) override {
    auto controller = std::make_shared<plat::ViewController>();
    controller->setTitle(uri->getPageUrl().value_or(""));
    return std::make_shared<KQPPageWrapper>(controller);
  }
  // Asking for a page through getPage leaves shown untouched, so the list holds just the
  // navigations, in call order.
  void goPage(const Value&, const std::shared_ptr<KQPPageUri>& uri) override {
    shown.push_back(uri->getPageUrl().value_or(""));
  }
  std::vector<std::string> shown;
};

// Each test calls start() with its own property list, then asks the container for the launch page
// as the application would. Finished state and version are kept outside the container, so they
// carry over when start() runs again inside one test.
class GuideTest : public ::testing::Test {
 protected:
  GuideTest() {
    // The declarations written by start() name their classes as strings, so both classes have to
    // be registered before the container is initialised.
    auto& factory = plat::ClassFactory::shared();
    factory.registerClass<GreenHandGuideComponent>("GreenHandGuideComponent");
    factory.registerClass<Pages>("TestGuidePages");
    // Five images exist on disk, more than some tests configure. A short guide is therefore the
    // result of its properties and not of an absent file.
    for (int i = 1; i <= 5; ++i)
      f.write("wendel/zh-CN/guide" + std::to_string(i) + ".png", png(40, 80));
    window->makeKeyAndVisible();
  }
  // Takes the shown controller off the window while the container fixture and the clock still
  // exist, since members are destroyed only after this body.
  ~GuideTest() override { window->setRootViewController(nullptr); }

  // Builds an opaque white picture: four bytes per pixel, every byte 0xff. 40 x 80 needs 12800
  // bytes.
  static std::string png(int width, int height) {
    plat::Data pixels(static_cast<std::size_t>(width * height * 4), 0xff);
    const auto bytes = plat::Image::fromPixels(width, height, pixels).encodePNG();
    return std::string(bytes.begin(), bytes.end());
  }

  // Takes the guide's properties as a JSON array. The old container instance is dropped first, so
  // a second call in one test reads the new files instead of keeping the earlier configuration.
  void start(const std::string& properties) {
    KQPWendel::resetInstance();
    f.writeConfig(R"({"stage": "dev", "env": 8})");
    const std::string guide = R"({"namespace": "rar.od.irodov", "name": "greenhandguide"})";
    const std::string uc = R"({"namespace": "com.jw.vqj", "name": "uc_component"})";
    f.writeDeclarations(R"([{"component": )" + guide + R"(, "ios": "GreenHandGuideComponent"},
                            {"component": )" +
                            uc + R"(, "ios": "TestGuidePages"}])",
                        R"([{"component": )" + guide + R"(, "properties": )" + properties + R"(, "event": []},
                            {"component": )" +
                            uc + R"(, "properties": [], "event": []}])");
    KQPWendel::instance()->initialize();
  }
  // Asks afresh on every call, which lets a test see the answer change from guide to finish page.
  // Null means the container returned no page.
  static plat::ViewControllerPtr launchPage() {
    const auto wrapper = KQPWendel::instance()->getPage(
        KQPPageUri::pageURIWithURL("cmp://rar.od.irodov.greenhandguide/greenhandguide"));
    return wrapper ? wrapper->getController() : nullptr;
  }
  std::shared_ptr<Pages> userCentre() const {
    return std::dynamic_pointer_cast<Pages>(KQPWendel::instance()->getComponent("com.jw.vqj.uc_component"));
  }
  // Every entry ends with a comma, so the caller must append one more property before closing the
  // array. images(2) gives GuideImage1 and GuideImage2, each followed by a comma.
  static std::string images(int count) {
    std::string out;
    for (int i = 1; i <= count; ++i)
      out += R"({"name": "GuideImage)" + std::to_string(i) + R"(", "value": "guide)" + std::to_string(i) +
             R"(.png"},)";
    return out;
  }
  // Changes the main bundle's information for the whole process, not just for the current
  // container.
  static void setVersion(const std::string& version) {
    plat::Bundle::main().setInfoDictionaryValue("CFBundleShortVersionString", version);
  }

  // Declaration order matters: the fixture must exist before the constructor body writes images
  // through it, and window must come before ui, which is built from it.
  ContainerFixture f;
  ManualClockScope time;
  std::shared_ptr<plat::Window> window = std::make_shared<plat::Window>();
  UIDriver ui{window};
};

TEST_F(GuideTest, PagesEndAtTheFirstMissingImageAndTheLastOneHasTheButtons) {
  // GuideImage4 is left out while GuideImage5 is given and its file exists. The count must stop at
  // 3 and not skip the gap to reach 4.
  start(R"([)" + images(3) + R"({"name": "GuideImage5", "value": "guide5.png"},
            {"name": "FinishGuideButtonWidth", "value": 150}, {"name": "ToolGuideButtonHide", "value": false},
            {"name": "ToolGuideButtonPage", "value": "cmp://com.jw.vqj.uc_component/tool"}])");
  const auto guide = std::dynamic_pointer_cast<GreenHandGuideViewController>(launchPage());
  ASSERT_TRUE(guide);
  ui.show(guide);
  ui.settle();
  const auto& view = guide->guideViews();
  EXPECT_EQ(view->imgArray().size(), 3u);
  EXPECT_FALSE(view->pageControl()->isHidden());
  EXPECT_EQ(view->pageControl()->numberOfPages(), 3);
  ASSERT_EQ(view->finishButtons().size(), 1u);  // the last page only
  ASSERT_EQ(view->toolButtons().size(), 1u);
  // 150 % is the whole page: the two buttons share it with no gap.
  EXPECT_DOUBLE_EQ(view->finishButtons()[0]->frame().width(), view->bounds().width());

  // The tool button opens its own page and marks the guide finished.
  view->scrollView()->setContentOffset({2 * view->bounds().width(), 0});
  // The offset of two page widths brings up the third page, the one with the buttons; settling
  // lets the scroll finish before the click.
  ui.settle();
  view->toolBtnClick();
  // The whole list is compared, so opening the login page as well would fail here.
  EXPECT_EQ(userCentre()->shown, (std::vector<std::string>{"cmp://com.jw.vqj.uc_component/tool"}));
  EXPECT_TRUE(plat::UserDefaults::standard()->boolForKey("GreenHandGuideFinished"));
  // Now the launch page is the finish page.
  EXPECT_EQ(launchPage()->title(), "cmp://com.jw.vqj.uc_component/login");
}

TEST_F(GuideTest, OneImageHidesThePageControlAndNoImageGoesStraightToTheFinishPage) {
  // A negative width is clamped to 0. The button is still created, as the count of 1 below shows,
  // but it takes no room.
  start("[" + images(1) + R"({"name": "FinishGuideButtonWidth", "value": -5}])");
  auto guide = std::dynamic_pointer_cast<GreenHandGuideViewController>(launchPage());
  ASSERT_TRUE(guide);
  ui.show(guide);
  ui.settle();
  EXPECT_TRUE(guide->guideViews()->pageControl()->isHidden());
  ASSERT_EQ(guide->guideViews()->finishButtons().size(), 1u);
  EXPECT_DOUBLE_EQ(guide->guideViews()->finishButtons()[0]->frame().width(), 0);

  // Nothing was clicked in this test, so the finish page must come from the empty property list
  // and not from a finished guide.
  start("[]");
  const auto page = launchPage();
  ASSERT_TRUE(page);
  EXPECT_EQ(page->title(), "cmp://com.jw.vqj.uc_component/login");
}

TEST_F(GuideTest, AnUpdateShowsTheGuideAgainOnlyWhenConfigured) {
  // The version has to be in place before the guide is finished, because finishing stores it.
  setVersion("2.3.1");
  start("[" + images(2) + R"({"name": "IsUpdateShowGuide", "value": true}])");
  auto guide = std::dynamic_pointer_cast<GreenHandGuideViewController>(launchPage());
  ASSERT_TRUE(guide);
  guide->guideViews()->goStartUse();
  EXPECT_EQ(userCentre()->shown, (std::vector<std::string>{"cmp://com.jw.vqj.uc_component/login"}));
  // Major, minor and patch are weighted 1000000, 10000 and 100: 2000000 + 30000 + 100 = 2030100.
  EXPECT_EQ(GreenHandDataSaveManager::currentManager().getGuideAppVersionInt(), 2030100);
  // The stored version equals the running one, so this is no update and the finished guide stays
  // away.
  EXPECT_FALSE(std::dynamic_pointer_cast<GreenHandGuideViewController>(launchPage()));

  // The absent patch counts as 0, and 2040000 is above the stored 2030100.
  setVersion("2.4");  // 2040000
  EXPECT_TRUE(std::dynamic_pointer_cast<GreenHandGuideViewController>(launchPage()));
  // The bundle still says 2.4, so the property is what differs from the step before. The finished
  // mark has to outlive the container reset, or the two images would bring the guide back.
  start("[" + images(2) + R"({"name": "IsUpdateShowGuide", "value": false}])");
  EXPECT_FALSE(std::dynamic_pointer_cast<GreenHandGuideViewController>(launchPage()));
}

TEST(GuideFractions, PercentsAreClampedToWholeAndNothing) {
  // 150 / 100 would be 1.5 and -5 / 100 would be -0.05; both are cut to the range 0 to 1, while 25
  // passes through as 0.25.
  EXPECT_DOUBLE_EQ(GreenHandGuideComponent::fraction(150), 1);
  EXPECT_DOUBLE_EQ(GreenHandGuideComponent::fraction(-5), 0);
  EXPECT_DOUBLE_EQ(GreenHandGuideComponent::fraction(25), 0.25);
}

}  // namespace
