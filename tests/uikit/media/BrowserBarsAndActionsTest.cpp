/*
 * Drives the picture browser on a navigation stack and checks its bars, its buttons and what it
 * asks of the delegate that opened it. The fixture shows a plain root controller, and push() ties
 * a browser to the current Opener before putting it on the stack. The tests then tap, trigger or
 * call something, move the test clock, run animations, and read the browser, the bars and the
 * calls the Opener wrote down. A browser's options and a replaced opener are set before push(),
 * and delayed effects show up after the clock or the animations have run.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "platform/app/Application.h"
#include "platform/image/ImageObject.h"
#include "platform/net/URLObject.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHUD.h"
#include "support/RunMainUntil.h"
#include "support/TempSandbox.h"
#include "support/ui/UIDriver.h"
#include "uikit/QYVNavigationExtensions.h"
#include "uikit/media/MediaFixtures.h"
#include "uikit/media/browser/QYVMultiPhotoController.h"
#include "uikit/media/browser/QYVMultiPhotoLogic.h"

namespace {

using Method = QYVMultiPhotoControllerActionDelegate::Method;

// Records the browser's requests and pops nothing itself, so a browser stays on the stack after
// asking to be closed. The default set leaves out RemovePhotoAsync, which sends deletions down the
// synchronous route.
class Opener : public QYVMultiPhotoControllerActionDelegate {
 public:
  explicit Opener(std::set<Method> answered = {Method::Close, Method::LongPress, Method::SharePhoto,
                                               Method::RemovePhotoSync})
      : answered_(std::move(answered)) {}
  // The overrides below exist whatever the set holds; this answer is what tells the browser to do
  // without one. With an empty set, for instance, the back item pops instead of calling
  // closeQYVMultiPhotoController.
  bool answers(Method m) const override { return answered_.count(m) > 0; }
  void closeQYVMultiPhotoController(QYVMultiPhotoController&) override { ++closes; }
  // Hands the press back to the browser after recording it, because the default handling is what
  // brings up the action sheet. If the browser is gone or was never set, lock() gives null and the
  // index alone is kept.
  void longPressForQYVMultiPhotoController(long index) override {
    longPresses.push_back(index);
    if (auto b = browser.lock()) b->defaultLongPressHandle();
  }
  void sharePhotoForQYVMultiPhotoController(long index) override { shares.push_back(index); }
  void removePhotoSyncForQYVMultiPhotoController(long index) override { removals.push_back(index); }
  // Keeps the completion instead of calling it, so a test can page on first and then answer true
  // or false.
  void removePhotoAsyncForQYVMultiPhotoController(long index, std::function<void(bool)> complete) override {
    removals.push_back(index);
    pending = std::move(complete);
  }
  int closes = 0;
  std::vector<long> longPresses, shares, removals;
  // Empty until an asynchronous removal arrives. Calling an empty std::function throws, so check
  // it before use.
  std::function<void(bool)> pending;
  // Weak, so the recorder does not keep a popped browser alive.
  std::weak_ptr<QYVMultiPhotoController> browser;

 private:
  std::set<Method> answered_;
};

// Makes n pictures that can be told apart by width: 20, 21, 22 and so on. After a deletion the
// pixel width shows which picture ended up on a page.
std::vector<plat::Value> pictures(int n) {
  std::vector<plat::Value> list;
  for (int i = 0; i < n; ++i)
    list.push_back(plat::ImageObject::value(media_test::solidImage(20 + i, 20)));
  return list;
}

// Keeps root at the bottom of the stack, so a test can pop its browser and look at the bars as
// they are for the controller beneath.
class BrowserBarsAndActionsTest : public ScreenTest {
 protected:
  BrowserBarsAndActionsTest() {
    root = std::make_shared<plat::ViewController>();
    nav = ui.showInNavigation(root);
    ui.runAnimations();
  }
  // Sets index, delegate and back reference before the push, since loading starts with it. The
  // delegate is whatever the opener member holds at this moment, so a test that wants another one
  // assigns it first. Returns with the push animation finished and the layout settled.
  std::shared_ptr<QYVMultiPhotoController> push(std::shared_ptr<QYVMultiPhotoController> browser,
                                                long index = 0) {
    browser->setPhotoIndex(index);
    browser->setActionDelegate(opener);
    opener->browser = browser;
    nav->pushViewController(browser, true);
    ui.runAnimations();
    ui.settle();
    return browser;
  }
  // How many toasts show the text.
  long shown(const std::string& message) {
    // toasts() builds a new vector on each call, so one result is held here; begin() and end()
    // have to come from the same vector.
    const auto all = toasts();
    return std::count(all.begin(), all.end(), message);
  }
  // Collects the labels of the HUDs that sit directly in the window and are not hidden, after
  // letting pending work settle.
  std::vector<std::string> toasts() {
    ui.settle();
    std::vector<std::string> texts;
    for (const auto& view : window->subviews())
      if (auto hud = std::dynamic_pointer_cast<plat::ProgressHUD>(view); hud && !hud->isHidden())
        texts.push_back(hud->labelText());
    return texts;
  }
  static std::string text(const char* key) { return QYVMultiPhotoLogic::localizedString(key); }

  TempSandbox sandbox;
  std::shared_ptr<plat::ViewController> root;
  std::shared_ptr<plat::NavigationController> nav;
  std::shared_ptr<Opener> opener = std::make_shared<Opener>();
};

TEST_F(BrowserBarsAndActionsTest,
       TheBarsHideByThemselvesUnlessTheUserLeavesFirstAndComeBackAsTheOpenerHadThem) {
  auto browser = push(QYVMultiPhotoController::initWithImage(pictures(3), {}));
  EXPECT_FALSE(nav->isNavigationBarHidden());
  EXPECT_FALSE(nav->interactivePopGestureRecognizer()->isEnabled());  // swiping only pages
  EXPECT_TRUE(qyv_disableInteractivePopGestureRecognizer(*browser));
  // Moves past the hiding delay. The checks above run before this step, while the bars are still
  // up.
  time.advance(std::chrono::milliseconds(1500));
  ui.runAnimations();
  EXPECT_TRUE(nav->isNavigationBarHidden());
  EXPECT_TRUE(plat::Application::shared().isStatusBarHidden());
  nav->popViewController(false);
  ui.runAnimations();
  EXPECT_FALSE(nav->isNavigationBarHidden());
  EXPECT_FALSE(plat::Application::shared().isStatusBarHidden());
  // The local pointer keeps the popped browser alive, so its gesture flag can still be read after
  // it has left the stack.
  EXPECT_FALSE(qyv_disableInteractivePopGestureRecognizer(*browser));

  // Leaving before the delay cancels the hiding.
  auto again = push(QYVMultiPhotoController::initWithImage(pictures(3), {}));
  time.advance(std::chrono::seconds(1));
  nav->popViewController(false);
  ui.runAnimations();
  // Three seconds have now been advanced since the push, twice what hid the bar in the first part,
  // so a timer that outlived the pop would show here.
  time.advance(std::chrono::seconds(2));
  EXPECT_FALSE(nav->isNavigationBarHidden());

  // Asked hidden before it loads: both bars hide while it shows and come back after.
  auto hidden = QYVMultiPhotoController::initWithImage(pictures(3), {});
  // Set before push() so that the browser knows it when it first appears; no clock step is needed
  // for the bars to be hidden.
  hidden->setNavigationBarHidden(true, false);
  push(hidden);
  EXPECT_TRUE(nav->isNavigationBarHidden());
  EXPECT_TRUE(plat::Application::shared().isStatusBarHidden());
  nav->popViewController(false);
  ui.runAnimations();
  EXPECT_FALSE(nav->isNavigationBarHidden());
  EXPECT_FALSE(plat::Application::shared().isStatusBarHidden());
}

TEST_F(BrowserBarsAndActionsTest, TheViewAllButtonShowsOnlyForSeveralPicturesWithoutOtherControls) {
  struct Case {
    const char* name;
    int count;
    bool flag;
    std::vector<int> bar;
    bool overlay;
    // Two separate outcomes: exists means the button was created, shown means it is also not
    // hidden. With the flag off it is created but hidden; in the other refusing cases it stays
    // null.
    bool exists, shown;
  };
  const Case cases[] = {
      {"one picture", 1, true, {}, false, false, false}, {"two pictures", 2, true, {}, false, true, true},
      {"flag off", 2, false, {}, false, true, false},    {"action items", 2, true, {1}, false, false, false},
      {"own overlay", 2, true, {}, true, false, false},
  };
  for (const auto& c : cases) {
    auto browser = QYVMultiPhotoController::initWithImage(pictures(c.count), {});
    browser->setShowViewAllPictureButtonFlag(c.flag);
    // An empty list is passed for the cases without action items and creates no toolbar.
    browser->addBottomBar(c.bar);
    if (c.overlay) browser->addCusomView(std::make_shared<plat::View>(plat::Rect{{0, 0}, {10, 10}}));
    push(browser);
    // Fatal on a mismatch, because the lines below dereference the button when the case expects
    // one.
    ASSERT_EQ(browser->showAllPhotoBtn() != nullptr, c.exists) << c.name;
    if (c.exists) {
      EXPECT_EQ(!browser->showAllPhotoBtn()->isHidden(), c.shown) << c.name;
      const auto b = browser->view()->bounds();
      // A 30 by 30 square that leaves 20 points to the right and bottom edges. In a view of 320 by
      // 480 its origin would be 270, 430.
      EXPECT_EQ(browser->showAllPhotoBtn()->frame(),
                (plat::Rect{{b.width() - 50, b.height() - 50}, {30, 30}}))
          << c.name;
    }
    if (c.shown) {
      ASSERT_TRUE(ui.tap(browser->showAllPhotoBtn())) << ui.lastFailure();
      ui.runAnimations();
      EXPECT_NE(std::dynamic_pointer_cast<QYVMultiViewAllPhotoController>(nav->topViewController()), nullptr);
      // Removes the view-all controller; the pop at the end of the loop then removes the browser,
      // so the next case starts from root again.
      nav->popViewController(false);
      ui.runAnimations();
    }
    nav->popViewController(false);
    ui.runAnimations();
  }
}

TEST_F(BrowserBarsAndActionsTest, ClosingShrinksTheCurrentPictureOntoItsOwnSourceView) {
  std::vector<plat::ViewPtr> sources;
  for (int i = 0; i < 3; ++i) {
    // The sources stand at x 10, 110 and 210, so the frame at index 2 tells the third one from its
    // neighbours.
    auto v = std::make_shared<plat::View>(plat::Rect{{10.0 + 100 * i, 300}, {80, 60}});
    root->view()->addSubview(v);
    sources.push_back(v);
  }
  auto browser = QYVMultiPhotoController::initWithImage(pictures(3), {});
  browser->addAnimationViewArray(sources);
  push(browser, 2);
  ASSERT_TRUE(browser->popViewFrameArray());
  EXPECT_EQ((*browser->popViewFrameArray())[2], (plat::Rect{{210, 300}, {80, 60}}));
  auto page = browser->visiblePages().at(0);
  // The picture grew out of its source onto its own page.
  EXPECT_EQ(page->frame(), browser->frameForPageAtIndex(2));
  EXPECT_FALSE(page->isHidden());
  // Read before close(), since the closing animation overwrites the page's frame. The page is laid
  // out at its own offset among the pages, so the target x is the source's 210 plus this value.
  const double pageX = page->frame().x();
  browser->close();
  EXPECT_EQ(opener->closes, 0);  // after the animation
  ui.runAnimations();
  EXPECT_EQ(opener->closes, 1);
  EXPECT_EQ(page->frame(), (plat::Rect{{210 + pageX, 300}, {80, 60}}));

  // Fewer source views than pictures: the picture without one closes at once.
  auto few = QYVMultiPhotoController::initWithImage(pictures(3), {});
  few->addAnimationViewArray({sources[0]});
  push(few, 2);
  // No source exists for index 2, so there is nothing to shrink onto and the delegate is called
  // inside close(), without running animations. The count goes from 1 to 2 because both browsers
  // share one opener.
  few->close();
  EXPECT_EQ(opener->closes, 2);
}

TEST_F(BrowserBarsAndActionsTest, TheBackItemAsksTheOpenerToCloseOrElsePops) {
  auto browser = push(QYVMultiPhotoController::initWithImage(pictures(2), {}));
  browser->navigationItem().leftBarButtonItem()->trigger();
  EXPECT_EQ(opener->closes, 1);
  EXPECT_EQ(nav->topViewController(), browser);

  // Replaced before the push, because push() hands over the current opener. This one answers
  // nothing, so the browser pops itself and uncovers the first browser, which is still on the
  // stack.
  opener = std::make_shared<Opener>(std::set<Method>{});
  auto unanswered = push(QYVMultiPhotoController::initWithImage(pictures(2), {}));
  unanswered->navigationItem().leftBarButtonItem()->trigger();
  ui.runAnimations();
  EXPECT_EQ(nav->topViewController(), browser);
  EXPECT_EQ(opener->closes, 0);
}

// Number 0 gives the delete item, 1 the save item and 2 the share item. In {2, 7} the 7 adds
// nothing, and an empty list leaves the toolbar null instead of empty.
TEST_F(BrowserBarsAndActionsTest, ToolbarNumbersPickTheItemsInOrder) {
  struct Case {
    std::vector<int> numbers;
    std::vector<std::string> items;  // image names, or "share"
  };
  const Case cases[] = {{{0, 1}, {"QYVToolBarDelete.png", "QYVToolBarsave.png"}},
                        {{1}, {"QYVToolBarsave.png"}},
                        {{2, 7}, {"share"}},
                        {{}, {}}};
  for (const auto& c : cases) {
    auto browser = QYVMultiPhotoController::initWithImage(pictures(2), {});
    browser->addBottomBar(c.numbers);
    push(browser);
    if (c.items.empty()) {
      EXPECT_EQ(browser->bottomToolbar(), nullptr);
    } else {
      ASSERT_TRUE(browser->bottomToolbar());
      std::vector<std::string> names;
      // The share item is recognised by its system kind, the others by image file name. Taking
      // filename() drops the folders, so the check does not depend on where the resources lie.
      for (const auto& item : browser->bottomToolbar()->items())
        names.push_back(item->systemItem() == plat::BarButtonItem::SystemItem::Action
                            ? "share"
                            : std::filesystem::path(item->image().name()).filename().string());
      EXPECT_EQ(names, c.items);
      EXPECT_EQ(browser->bottomToolbar()->frame().maxY(), browser->view()->bounds().height());
      time.advance(std::chrono::milliseconds(1500));  // fades out with the navigation bar
      ui.runAnimations();
      EXPECT_TRUE(browser->bottomToolbar()->isHidden());
      // The bars are hidden at this point and the call with true brings them back, so the argument
      // does not state the hidden state that results.
      browser->changeNavigationAndBottomToolBarHidden(true);  // an opener's single tap
      ui.runAnimations();
      EXPECT_FALSE(browser->bottomToolbar()->isHidden());
      EXPECT_FALSE(nav->isNavigationBarHidden());
    }
    nav->popViewController(false);
    ui.runAnimations();
  }
}

TEST_F(BrowserBarsAndActionsTest, SavingWritesTheLoadedPictureToTheAlbum) {
  auto browser = QYVMultiPhotoController::initWithImage(
      {pictures(1)[0], plat::URLObject::value("http://127.0.0.1:1/never.png")}, {});
  browser->addBottomBar({1});
  push(browser);
  browser->bottomToolbar()->items()[0]->trigger();
  // The write to the album finishes later, so the main loop is run until its toast appears; the
  // next line then checks that there is exactly one.
  ASSERT_TRUE(support::runMainUntil([&] { return shown(text("QYVMultiPhotoController_SaveSuccess")) > 0; }));
  EXPECT_EQ(shown(text("QYVMultiPhotoController_SaveSuccess")), 1);
  EXPECT_TRUE(std::filesystem::exists(plat::AssetsLibrary::rootPath() + "/Camera Roll/IMG_0001.PNG"));
  time.advance(std::chrono::seconds(2));

  // Pages lie side by side, one scroll view width apart, so an offset of one width is index 1. The
  // browser takes over the new index while settling.
  browser->pagingScrollView()->setContentOffset({browser->pagingScrollView()->bounds().width(), 0});
  ui.settle();
  ASSERT_EQ(browser->currentIndex(), 1);
  browser->saveToAlbumAction();  // not loaded
  EXPECT_EQ(shown(text("QYVMultiPhotoController_SaveFail")), 1);
}

// Starts on the middle of pictures 20, 21 and 22 wide. Removing index 1 leaves 20 and 22, so the
// index stays 1, the page shows width 22 and the title reads 2/2, position before count. The
// opener answers synchronously, so the result can be read right after the button press.
TEST_F(BrowserBarsAndActionsTest, DeletingRemovesTheConfirmedPictureAndKeepsOnePagePerIndex) {
  auto browser = push(QYVMultiPhotoController::initWithImage(pictures(3), {}), 1);
  browser->removeAction();
  auto sheet = ui.currentAlert();
  ASSERT_TRUE(sheet);
  EXPECT_EQ(sheet->title, text("QYVMultiPhotoController_IfDeletePhoto"));
  ASSERT_TRUE(ui.pressAlertButton(text("QYVMultiPhotoController_Delete")));
  EXPECT_EQ(opener->removals, std::vector<long>{1});
  EXPECT_EQ(browser->title(), "2/2");
  EXPECT_EQ(browser->currentIndex(), 1);
  // One page must remain for the index; the page of the removed picture may not linger beside the
  // one that replaced it.
  ASSERT_EQ(browser->visiblePages().size(), 1u);
  EXPECT_EQ(browser->visiblePages()[0]->imageView()->image().pixelWidth(), 22);  // the third moved in
  EXPECT_EQ(shown(text("QYVMultiPhotoController_DeleteSuccess")), 1);

  // The last picture of the list: the new last one shows.
  browser->removeAction();
  ASSERT_TRUE(ui.pressAlertButton(text("QYVMultiPhotoController_Delete")));
  EXPECT_EQ(browser->currentIndex(), 0);
  EXPECT_EQ(browser->title(), "1/1");
  // The only picture: the browser asks to be closed.
  browser->removeAction();
  ASSERT_TRUE(ui.pressAlertButton(text("QYVMultiPhotoController_Delete")));
  EXPECT_EQ(opener->closes, 1);
  EXPECT_TRUE(browser->visiblePages().empty());
  EXPECT_EQ(browser->title(), "0/0");
}

TEST_F(BrowserBarsAndActionsTest, AnAnswerAfterPagingOnRemovesThePictureThatWasConfirmed) {
  opener = std::make_shared<Opener>(std::set<Method>{Method::Close, Method::RemovePhotoAsync});
  auto browser = push(QYVMultiPhotoController::initWithImage(pictures(3), {}), 0);
  // The picture objects are remembered, because indexes shift once one is removed and could no
  // longer identify them.
  const auto first = browser->photoArray()[0], third = browser->photoArray()[2];
  browser->removeAction();
  ASSERT_TRUE(ui.pressAlertButton(text("QYVMultiPhotoController_Delete")));
  ASSERT_TRUE(opener->pending);
  // Moves to index 2 while the removal of index 0 still waits for its answer. Once the answer
  // comes, the third picture drops to index 1 of two, hence the title 2/2.
  browser->pagingScrollView()->setContentOffset({2 * browser->pagingScrollView()->bounds().width(), 0});
  ui.settle();
  opener->pending(true);
  EXPECT_EQ(browser->photoArray().size(), 2u);
  EXPECT_EQ(std::count(browser->photoArray().begin(), browser->photoArray().end(), first), 0);
  EXPECT_EQ(browser->photoAtIndex(browser->currentIndex()), third);  // still on the same picture
  EXPECT_EQ(browser->title(), "2/2");

  browser->removeAction();
  ASSERT_TRUE(ui.pressAlertButton(text("QYVMultiPhotoController_Delete")));
  // A refusal leaves the list as it was. The second confirmation has stored a new completion, so
  // this does not answer the first one again.
  opener->pending(false);
  EXPECT_EQ(browser->photoArray().size(), 2u);

  // A picture not loaded yet offers no deletion.
  auto unloaded =
      push(QYVMultiPhotoController::initWithImage({plat::URLObject::value("http://127.0.0.1:1/n.png")}, {}));
  // Compared as a count before and after, so the sheets shown earlier in this test do not matter.
  const auto alerts = window->shownAlerts().size();
  unloaded->removeAction();
  EXPECT_EQ(window->shownAlerts().size(), alerts);
}

// The sheet has the same three buttons for every case here. Whether the picture has a web address
// is decided when the opening button is pressed: the https one is opened, while the tel: one and
// the plain image get the error toast.
TEST_F(BrowserBarsAndActionsTest, LongPressOffersSavingAndOpeningWebAddressesOnly) {
  struct Case {
    plat::Value picture;
    bool opens;
  };
  const Case cases[] = {{plat::URLObject::value("https://127.0.0.1:1/a.png"), true},
                        {plat::URLObject::value("tel:123456"), false},
                        {pictures(1)[0], false}};
  for (const auto& c : cases) {
    auto browser = push(QYVMultiPhotoController::initWithImage({c.picture}, {}));
    auto page = browser->visiblePages().at(0);
    ASSERT_TRUE(ui.longPress(page)) << ui.lastFailure();
    EXPECT_EQ(opener->longPresses.back(), 0);
    auto sheet = ui.currentAlert();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->buttons, (std::vector<std::string>{text("QYVMultiPhotoController_SaveAlbum"),
                                                        text("QYVMultiPhotoController_OpenSafari"),
                                                        text("QYVMultiPhotoController_Cancle")}));
    const auto opened = plat::Application::shared().openedURLs().size();
    // Presses by position: index 1 is the opening button, second in the list checked above.
    ASSERT_TRUE(ui.pressAlertButton(1));
    EXPECT_EQ(plat::Application::shared().openedURLs().size(), opened + (c.opens ? 1 : 0));
    if (!c.opens) {
      EXPECT_EQ(shown(text("QYVMultiPhotoController_OpenSafariError")), 1);
    }
    // Two cases in a row expect exactly one error toast with the same text, so the first has to be
    // gone before the next is counted.
    time.advance(std::chrono::seconds(2));
    nav->popViewController(false);
    ui.runAnimations();
  }
}

TEST_F(BrowserBarsAndActionsTest, SharingHandsTheLoadedPictureToTheOpener) {
  auto browser = QYVMultiPhotoController::initWithImage(
      {pictures(1)[0], plat::URLObject::value("http://127.0.0.1:1/never.png")}, {});
  browser->addBottomBar({2});
  push(browser);
  browser->bottomToolbar()->items()[0]->trigger();
  EXPECT_EQ(opener->shares, std::vector<long>{0});
  browser->pagingScrollView()->setContentOffset({browser->pagingScrollView()->bounds().width(), 0});
  ui.settle();
  // The second picture has not loaded, so the opener is not called and the list still holds just
  // the 0 from the first share.
  browser->shareAction();
  EXPECT_EQ(opener->shares, std::vector<long>{0});
}

}  // namespace
