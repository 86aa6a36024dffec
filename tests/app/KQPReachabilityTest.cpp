// Every feature opens from the first screen by taps alone, as a new user finds it: the app starts
// as main starts it against the development backend, alice signs in, and each walk taps a tab and
// then what the page shows (a row, a square entry, an app icon) until the feature's page is in
// front.
#include <functional>
#include <optional>
#include <vector>

#include "app/MainShellFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TabBar.h"
#include "social/album/ui/PEAAlbumWallController.h"

namespace {

using namespace std::chrono_literals;

struct Step {
  enum Kind { Tab, Text, Icon } kind;
  std::string text;
};
Step tab(std::string title) {
  return {Step::Tab, std::move(title)};
}
// Taps where the text shows, as a finger on it would.
Step text(std::string shown) {
  return {Step::Text, std::move(shown)};
}
// Taps the picture above a name, as in the app list.
Step icon(std::string name) {
  return {Step::Icon, std::move(name)};
}

struct Walk {
  std::string feature;
  std::vector<Step> steps;
  std::string pageClass;
};

void PrintTo(const Walk& walk, std::ostream* out) {
  *out << walk.feature;
}

class FirstScreen : public MainShell {
 protected:
  // The frontmost controller: what the selected tab shows, or what is presented over it.
  plat::ViewControllerPtr front() const {
    plat::ViewControllerPtr c = shell()->selectedViewController();
    for (;;) {
      if (const auto presented = c->presentedViewController()) {
        c = presented;
        continue;
      }
      const auto nav = std::dynamic_pointer_cast<plat::NavigationController>(c);
      if (nav && nav->topViewController()) {
        c = nav->topViewController();
        if (!c->presentedViewController()) return c;
        continue;
      }
      return c;
    }
  }

  // The last visible view (the one drawn on top) whose text is `shown`.
  plat::ViewPtr findText(const std::string& shown) const {
    plat::ViewPtr found;
    std::function<void(const plat::ViewPtr&)> walk = [&](const plat::ViewPtr& v) {
      if (v->isHidden()) return;
      if (v->displayText() == shown && v->isVisibleOnScreen()) found = v;
      for (const auto& child : v->subviews())
        walk(child);
    };
    walk(delegate->window());
    return found;
  }

  static plat::ViewPtr buttonNear(const plat::ViewPtr& label) {
    std::function<plat::ViewPtr(const plat::ViewPtr&)> button = [&](const plat::ViewPtr& v) -> plat::ViewPtr {
      if (std::dynamic_pointer_cast<plat::Button>(v) && v->isVisibleOnScreen()) return v;
      for (const auto& child : v->subviews())
        if (auto b = button(child)) return b;
      return nullptr;
    };
    plat::ViewPtr around = label->superview();
    for (int up = 0; around && up < 3; ++up, around = around->superview())
      if (auto b = button(around)) return b;
    return nullptr;
  }

  // The first scroll view of the front page that can move further down.
  std::shared_ptr<plat::ScrollView> scrollerOfFront() const {
    std::function<std::shared_ptr<plat::ScrollView>(const plat::ViewPtr&)> find =
        [&](const plat::ViewPtr& v) -> std::shared_ptr<plat::ScrollView> {
      if (v->isHidden()) return nullptr;
      if (const auto scroll = std::dynamic_pointer_cast<plat::ScrollView>(v);
          scroll && scroll->contentSize().height > scroll->bounds().height() + scroll->contentOffset().y)
        return scroll;
      for (const auto& child : v->subviews())
        if (auto s = find(child)) return s;
      return nullptr;
    };
    const auto page = front();
    return page && page->isViewLoaded() ? find(page->view()) : nullptr;
  }

  // Lets the page load from the backend until `shown` appears; a page that has loaded whole
  // without it is swiped on, as a person looks further down a list.
  plat::ViewPtr waitForText(UIDriver& ui, const std::string& shown) {
    plat::ViewPtr found;
    int quietMoments = 0;
    support::runMainUntil(
        support::Pump::Settle,
        [&] {
          time.advance(100ms);
          ui.runAnimations();
          found = findText(shown);
          if (found) return true;
          quietMoments = nothingInFlight() ? quietMoments + 1 : 0;
          if (quietMoments >= 10) {
            quietMoments = 0;
            if (const auto scroller = scrollerOfFront()) ui.pan(scroller, {0, -300});
          }
          return false;
        },
        std::chrono::seconds(20));
    return found;
  }

  bool perform(UIDriver& ui, const Step& step) {
    if (step.kind == Step::Tab) {
      const auto bar = shell()->tabBar();
      for (std::size_t i = 0; i < bar->items().size(); ++i)
        if (bar->items()[i]->title() == step.text) return ui.tap(bar->buttonAt(i));
      ADD_FAILURE() << "no tab \"" << step.text << "\"";
      return false;
    }
    const auto view = waitForText(ui, step.text);
    if (!view) {
      ADD_FAILURE() << "\"" << step.text << "\" never showed:\n" << ui.describe();
      return false;
    }
    if (step.kind == Step::Icon) {
      const auto button = buttonNear(view);
      if (!button) ADD_FAILURE() << "no picture to tap by \"" << step.text << "\"";
      return button && ui.tap(button);
    }
    // A row under the tab bar is swiped up into view first.
    auto& window = *delegate->window();
    plat::ViewPtr hit;
    for (int swipes = 0;; ++swipes) {
      window.layoutPass();
      const auto at = view->convertRectTo(view->bounds(), nullptr).intersection(window.bounds()).center();
      hit = window.hitTest(at);
      if (!hit || hit == view || view->isDescendantOf(hit.get()) || swipes == 4) break;
      plat::ViewPtr scroller = view->superview();
      while (scroller && !std::dynamic_pointer_cast<plat::ScrollView>(scroller))
        scroller = scroller->superview();
      if (!scroller || !ui.pan(scroller, {0, -150})) break;
      ui.runAnimations();
      ui.settle();
    }
    if (!hit) ADD_FAILURE() << "nothing takes a tap on \"" << step.text << "\"";
    return hit && ui.tap(hit);
  }

  // Signs in and walks; false (with the failure added) when a step or the page is not reached.
  void walk(const std::vector<Step>& steps, const std::string& pageClass) {
    launchAsMainDoes();
    signInAsAlice();
    driver.emplace(delegate->window());
    auto& ui = *driver;
    ui.settle();
    ASSERT_EQ(shell()->selectedIndex(), 0u) << stack();
    for (const auto& step : steps) {
      ASSERT_TRUE(perform(ui, step)) << "at \"" << step.text << "\": " << ui.lastFailure() << "\n" << stack();
      ui.runAnimations();
      ui.settle();
    }
    ASSERT_TRUE(support::runMainUntil(
        support::Pump::Settle,
        [&] {
          time.advance(100ms);
          ui.runAnimations();
          return front()->className() == pageClass;
        },
        std::chrono::seconds(10)))
        << "in front: " << front()->className() << "\n"
        << stack() << ui.describe();
  }

  std::optional<UIDriver> driver;  // once the app runs
};

class WalkFromFirstScreen : public FirstScreen, public ::testing::WithParamInterface<Walk> {};

TEST_P(WalkFromFirstScreen, OpensTheFeaturesMainPage) {
  walk(GetParam().steps, GetParam().pageClass);
}

INSTANTIATE_TEST_SUITE_P(
    Features, WalkFromFirstScreen,
    ::testing::Values(
        Walk{"MicroblogSquare", {tab("广场")}, "MicroBlogViewController"},
        Walk{"ForumFromTheSquare", {tab("广场"), text("论坛")}, "BXWDNavigationController"},
        Walk{"ActivitiesFromTheSquare", {tab("广场"), text("活动")}, "ActivityListViewController"},
        Walk{"ForumFromTheAppList", {tab("应用"), icon("论坛")}, "BXWDNavigationController"},
        Walk{"MicroblogFromTheAppList", {tab("应用"), icon("微博")}, "MicroBlogViewController"},
        Walk{"GiftsFromTheAppList", {tab("应用"), icon("我的背包")}, "BackpackViewController"},
        Walk{"FlowersFromTheAppList", {tab("应用"), icon("鲜花")}, "SFFlowerManageViewController"},
        Walk{"LotteryFromTheAppList", {tab("应用"), icon("幸运抽奖")}, "LotteryViewController"},
        Walk{"AlbumFromTheAppList", {tab("应用"), icon("人物相册")}, "PEAPeopleAlbumController"},
        Walk{"MyBackpackFromMe", {tab("我"), text("我的背包")}, "BackpackViewController"},
        Walk{"GiftsFromMe", {tab("我"), text("礼物盒")}, "BackpackViewController"},
        Walk{"FlowersFromMe", {tab("我"), text("我的鲜花")}, "SFFlowerManageViewController"},
        Walk{"ActivitiesFromMe", {tab("我"), text("活动")}, "ActivityListViewController"},
        Walk{"AlbumFromMe", {tab("我"), text("相册")}, "PEAPeopleAlbumController"},
        Walk{"SettingsFromMe", {tab("我"), text("设置")}, "AppSettingViewController"},
        // The e-learning main page: the study home.
        Walk{"ElearningFromTheAppList", {tab("应用"), icon("在线学习")}, "ZUQStudyVC"},
        // The learning shell (my courses, Q&A, notes, mine) beside its drawer.
        Walk{"MyLearningFromTheAppList", {tab("应用"), icon("我的学习")}, "StudyTabsHost"}),
    [](const auto& info) { return info.param.feature; });

// The seed gives alice two photos in her people album; her own album shows both.
TEST_F(FirstScreen, TheOwnPeopleAlbumShowsItsPhotos) {
  walk({tab("我"), text("相册")}, "PEAPeopleAlbumController");
  if (HasFatalFailure()) return;
  auto& ui = *driver;
  std::shared_ptr<PEAAlbumWallController> wall;
  for (const auto& child : front()->childViewControllers())
    if (auto w = std::dynamic_pointer_cast<PEAAlbumWallController>(child)) wall = w;
  ASSERT_TRUE(wall) << ui.describe();
  EXPECT_TRUE(support::runMainUntil(
      support::Pump::Settle,
      [&] {
        time.advance(100ms);
        ui.runAnimations();
        return wall->photoInfoArray().size() == 2;
      },
      std::chrono::seconds(20)))
      << "photos: " << wall->photoInfoArray().size() << (wall->album() ? "" : ", no album") << "\n"
      << ui.describe();
}

}  // namespace
