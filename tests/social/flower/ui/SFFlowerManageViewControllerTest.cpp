/*
 * Drives the flower manager screen and the receive ranking page with simulated touches and checks
 * the state they end in. The fixture installs a fake ranking service, a fixed item type and one
 * shared settings page before a screen is built, then pushes the manager onto a navigation
 * controller. Ranking tests reuse that fixture but show their page directly. Loads answer later,
 * so those tests set the fake's pages or failure first, show the page, and wait on the main loop
 * before checking.
 */
#include <cmath>

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "social/flower/sdk/SendFlowerManager.h"
#include "social/flower/ui/FlowerScreenFixture.h"
#include "social/flower/ui/SFFlowerInfoListViewController.h"
#include "social/flower/ui/SFFlowerManageViewController.h"
#include "social/flower/ui/SFReceiveFlowerRankViewController.h"
#include "uikit/QYVLoadFailureView.h"

namespace {

using plat::Value;

class SFFlowerManageViewControllerTest : public FlowerScreenTest {
 protected:
  void SetUp() override {
    // The event listed last is the one whose calls the avatar test reads back through listener, so
    // it has to be registered before a page can raise it.
    startContainer("FlowerStandIn", R"({"stage": "release", "env": 9})", {"sendFlower_onClickAvatar"});
    SendFlowerManager::currentManager()->setRankFlowerService(ranks);
    SFFlowerItemTypeId = 40;
    // The factory returns the same object on every call, which lets tests recognise the third
    // tab's child by comparing pointers with settings.
    SFFlowerManageViewController::setMessagePageFactory([this] { return settings; });
    navigation = ui.showInNavigation(std::make_shared<plat::ViewController>());
  }
  std::shared_ptr<SFFlowerManageViewController> open(std::optional<std::int64_t> tab = std::nullopt) {
    auto manager = std::make_shared<SFFlowerManageViewController>();
    // The tab is chosen before the push, so the manager already knows its index when its view
    // first appears. Without a value the manager keeps its own default, which the first test
    // expects to be 0.
    if (tab) manager->setCurrentSelectedIndex(*tab);
    navigation->pushViewController(manager, false);
    ui.runAnimations();
    return manager;
  }
  // Gives null both when there is no bar item and when the item has no custom view, so a false
  // result means only that no button is shown there.
  std::shared_ptr<plat::View> rightItemView(SFFlowerManageViewController& manager) {
    const auto item = manager.navigationItem().rightBarButtonItem();
    return item ? item->customView() : nullptr;
  }
  bool popEnabled() { return navigation->interactivePopGestureRecognizer()->isEnabled(); }

  std::shared_ptr<FakeRanks> ranks = std::make_shared<FakeRanks>();
  std::shared_ptr<plat::ViewController> settings = std::make_shared<plat::ViewController>();
  std::shared_ptr<plat::NavigationController> navigation;
};

TEST_F(SFFlowerManageViewControllerTest, TheTabsSetTheirBarItemAndBackSwipe) {
  auto manager = open();
  EXPECT_EQ(manager->segmentedControl()->titleArray(),
            (std::vector<std::string>{"谁送我花", "我送谁花", "其他"}));
  EXPECT_EQ(manager->currentSelectedIndex(), 0);
  EXPECT_EQ(rightItemView(*manager), manager->switchButton());
  EXPECT_TRUE(popEnabled());
  ASSERT_TRUE(manager->receiveFlowerNewestController());
  // The same list class serves two tabs and is told apart by this type: 0 on the first tab, 1 on
  // the second.
  EXPECT_EQ(manager->receiveFlowerNewestController()->flowerInfoType, 0u);
  // Children are made on demand. The second list must not exist until its tab has been opened.
  EXPECT_FALSE(manager->sendFlowerNewestController());

  ASSERT_TRUE(ui.tap(manager->segmentedControl()->segmentArray()[1])) << ui.lastFailure();
  ui.runAnimations();
  EXPECT_EQ(manager->currentSelectedIndex(), 1);
  EXPECT_FALSE(rightItemView(*manager));
  // The back swipe is on only for tab 0; this test finds it off on both tabs to the right of it.
  EXPECT_FALSE(popEnabled());
  ASSERT_TRUE(manager->sendFlowerNewestController());
  EXPECT_EQ(manager->sendFlowerNewestController()->flowerInfoType, 1u);
  // Pages lie side by side, each as wide as the view, so tab 1 rests at one width: 320 in a view
  // 320 wide.
  EXPECT_EQ(manager->mainScrollView()->contentOffset().x, manager->view()->bounds().size.width);

  ASSERT_TRUE(ui.tap(manager->segmentedControl()->segmentArray()[2]));
  ui.runAnimations();
  EXPECT_EQ(manager->flowerMessageController(), settings);
  EXPECT_FALSE(popEnabled());
}

TEST_F(SFFlowerManageViewControllerTest, TheSwitchButtonNamesTheViewATapSwitchesTo) {
  auto manager = open();
  // The title is the opposite of what is showing: list type 0, the newest, offers "最多" (most), and
  // type 1 offers "最新" (newest).
  EXPECT_EQ(manager->switchButton()->titleForState(plat::kStateNormal), "最多");
  ASSERT_TRUE(ui.tap(manager->switchButton())) << ui.lastFailure();
  EXPECT_EQ(manager->receiveFlowerListType(), 1);
  EXPECT_EQ(manager->switchButton()->titleForState(plat::kStateNormal), "最新");
  ASSERT_TRUE(manager->receiveFlowerMostController());
  // Switching hides one list and shows the other. The hidden controller is kept, so its view can
  // still be asked for its state.
  EXPECT_TRUE(manager->receiveFlowerNewestController()->view()->isHidden());
  EXPECT_FALSE(manager->receiveFlowerMostController()->view()->isHidden());
  ASSERT_TRUE(ui.tap(manager->switchButton()));
  EXPECT_EQ(manager->receiveFlowerListType(), 0);
  EXPECT_TRUE(manager->receiveFlowerMostController()->view()->isHidden());
}

TEST_F(SFFlowerManageViewControllerTest, DraggingHighlightsTheNearerTabAndTheChildComesWhenScrollingEnds) {
  // From the settings tab, whose page does not scroll itself, towards the sent list.
  auto manager = open(2);
  const auto scroll = manager->mainScrollView();
  const double width = scroll->bounds().size.width;
  // The press point is in the scroll view's content coordinates, so the current offset is added to
  // land 60 points into the visible page.
  ASSERT_TRUE(ui.press(scroll, plat::Point{scroll->contentOffset().x + 60, 100}));
  const plat::Point start = ui.fingerLocation();
  ui.moveFinger({start.x + width * 0.3, start.y});
  // Moving the finger right lowers the offset. From 2 widths, a drag of 0.3 leaves about 1.7,
  // still nearer tab 2, and 0.6 leaves about 1.4, nearer tab 1.
  ui.moveFinger({start.x + width * 0.6, start.y});
  EXPECT_EQ(manager->segmentedControl()->selectIndex(), 1);
  // With the finger still down only the highlight has moved. The child is created once scrolling
  // has ended, so dragging past a tab does not build its page.
  EXPECT_FALSE(manager->sendFlowerNewestController());
  ui.lift();
  ui.runAnimations();
  EXPECT_EQ(manager->currentSelectedIndex(), 1);
  EXPECT_TRUE(manager->sendFlowerNewestController());
  EXPECT_EQ(scroll->contentOffset().x, width);
}

TEST_F(SFFlowerManageViewControllerTest, APresetTabOpensAtOnceAndOneOutOfRangeOpensTabZero) {
  auto second = open(2);
  EXPECT_EQ(second->currentSelectedIndex(), 2);
  EXPECT_EQ(second->flowerMessageController(), settings);
  EXPECT_FALSE(rightItemView(*second));
  EXPECT_EQ(second->segmentedControl()->selectIndex(), 2);
  // There are three tabs, 0 to 2, so 5 falls outside and the manager opens on tab 0 with that
  // tab's child in place.
  auto fifth = open(5);
  EXPECT_EQ(fifth->currentSelectedIndex(), 0);
  EXPECT_TRUE(fifth->receiveFlowerNewestController());
}

// Adds nothing to the setup; it gives the ranking tests their own suite name while keeping the
// fake ranking service.
class SFReceiveFlowerRankViewControllerTest : public SFFlowerManageViewControllerTest {};

TEST_F(SFReceiveFlowerRankViewControllerTest, ThePodiumGroupsTheFirstThreePlaces) {
  auto page = std::make_shared<SFReceiveFlowerRankViewController>();
  ui.show(page);
  auto& grid = *page->collectionView();
  struct Case {
    std::size_t ranks;
    // Expected item count per section: first place alone, then second and third together, then the
    // rest. Four ranks give 1, 2, 1, and a section without ranks is left out, so two ranks give
    // only 1, 1.
    std::vector<long> items;
  } const cases[] = {{0, {}}, {1, {1}}, {2, {1, 1}}, {3, {1, 2}}, {4, {1, 2, 1}}};
  for (const auto& c : cases) {
    page->flowerInfoArray() = FakeRanks::ranks(c.ranks);
    std::vector<long> items;
    for (long s = 0; s < page->numberOfSections(grid); ++s)
      items.push_back(page->numberOfItems(grid, s));
    EXPECT_EQ(items, c.items) << c.ranks;
  }
  // The index is zero-based over the whole ranking. Section 2 starts after three podium places, so
  // its item 4 is 3 + 4 = 7.
  EXPECT_EQ(SFReceiveFlowerRankViewController::rankIndex({2, 0}), 3u);
  EXPECT_EQ(SFReceiveFlowerRankViewController::rankIndex({2, 4}), 7u);
  EXPECT_EQ(SFReceiveFlowerRankViewController::rankIndex({1, 1}), 2u);

  const double W = plat::Screen::main().bounds().size.width;
  for (long s = 0; s < 3; ++s) {
    // Section s fits s + 1 cells in a row with s + 2 gaps of 2.5 points. For a screen 320 wide
    // that is 315, then 156.25 cut to 156, then 103.33 cut to 103. Cutting down keeps a full row
    // from growing wider than the screen.
    const double width = std::trunc((W - 2.5 * (s + 2)) / (s + 1));
    const auto size = page->sizeForItem(grid, {s, 0});
    ASSERT_TRUE(size);
    EXPECT_EQ(size->width, width);
    EXPECT_DOUBLE_EQ(size->height, width * (s == 0 ? 0.6 : s == 1 ? 0.7 : 1.0));
  }
}

// A ranking that could not load says so in the grid, not that there is nobody, and its button
// loads it again.
TEST_F(SFReceiveFlowerRankViewControllerTest, ARankingThatFailsSaysSoAndLoadsAgainOnRequest) {
  // Set before the page is shown, because showing it starts the load.
  ranks->failure = plat::Error("NSURLErrorDomain", -1009);
  auto page = std::make_shared<SFReceiveFlowerRankViewController>();
  ui.show(page);
  ui.runAnimations();
  ASSERT_TRUE(waitMain([&] { return QYVLoadFailureView::shownIn(*page->collectionView()) != nullptr; }));
  EXPECT_TRUE(page->emptyLabel()->isHidden()) << "a failed load is no empty ranking";
  const auto failure = QYVLoadFailureView::shownIn(*page->collectionView());
  EXPECT_EQ(failure->messageLabel()->text(), SFUtil::parseError(*ranks->failure));

  // The fake must be ready to answer before the tap, since the tap itself starts the second load.
  ranks->failure.reset();
  ranks->pages = {FakeRanks::ranks(2)};
  ASSERT_TRUE(ui.tap(failure->retryButton())) << ui.lastFailure();
  ui.runAnimations();
  ASSERT_TRUE(waitMain([&] { return page->flowerInfoArray().size() == 2; }));
  EXPECT_FALSE(QYVLoadFailureView::shownIn(*page->collectionView()));
}

TEST_F(SFReceiveFlowerRankViewControllerTest, AvatarsAreLargeOnThePodiumAndAPlaceRaisesTheAvatarEvent) {
  ranks->pages = {FakeRanks::ranks(5)};
  auto page = std::make_shared<SFReceiveFlowerRankViewController>();
  ui.show(page);
  ui.runAnimations();
  ASSERT_TRUE(waitMain([&] { return page->flowerInfoArray().size() == 5; }));
  ui.settle();
  // A single entry shows that opening the page asks the service once.
  EXPECT_EQ(ranks->calls, (std::vector<std::string>{"amount 0 20 40"}));
  EXPECT_TRUE(page->emptyLabel()->isHidden());
  EXPECT_FALSE(page->canLoadMore());
  auto& grid = *page->collectionView();
  // Sections 0 and 1 are the podium and take the larger avatar; the places below use 160.
  for (auto [section, size] : {std::pair{0L, 640u}, {1L, 640u}, {2L, 160u}}) {
    auto cell = std::dynamic_pointer_cast<SFRankCollectionViewCell>(page->cellForItem(grid, {section, 0}));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->avatarSize, size);
    EXPECT_EQ(cell->avatarImageView()->contentMode(), plat::ContentMode::ScaleAspectFill)
        << "a stretched face";
    EXPECT_TRUE(cell->avatarImageView()->clipsToBounds());
  }
  // Section 2, item 1 is index 3 + 1 = 4, the fifth rank, and so uid 1005. Here the event carries
  // the uid as a string.
  page->didSelectItem(grid, {2, 1});
  ASSERT_EQ(listener->calls.size(), 1u);
  EXPECT_EQ(listener->calls[0].param, Value::fromJSON(R"({"uid": "1005", "id": "1005"})"));
  EXPECT_EQ(listener->calls[0].caller["KEY_CMP_SRC_CONTROLLER"].asObject(), page);
}

TEST_F(SFReceiveFlowerRankViewControllerTest, NoRanksShowTheEmptyLabelAndNoMore) {
  auto page = std::make_shared<SFReceiveFlowerRankViewController>();
  ui.show(page);
  ui.runAnimations();
  // No pages were given to the fake, so the load succeeds with nobody in it. The label appears
  // only after that answer, hence the wait.
  ASSERT_TRUE(waitMain([&] { return !page->emptyLabel()->isHidden(); }));
  EXPECT_EQ(page->numberOfSections(*page->collectionView()), 0);
  EXPECT_FALSE(page->canLoadMore());
}

}  // namespace
