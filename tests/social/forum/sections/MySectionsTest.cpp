// My sections: the two list pages made when their tabs are first shown, paging by the row
// count, the section notifications, and the rows and empty states they show.
#include <gtest/gtest.h>

#include "SectionListsFixture.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/Screen.h"
#include "social/forum/common/ForumSectionInfoObject.h"
#include "social/forum/postlist/MyAllGroupEmptyCell.h"
#include "social/forum/sections/MyAllGroupViewController.h"
#include "social/forum/sections/MyGroupCell.h"
#include "social/forum/sections/MyGroupViewController.h"
#include "social/forum/sections/MyManageGroupEmptyCell.h"
#include "social/forum/sections/MyManageGroupViewController.h"
#include "uikit/QYVPullToRefresh.h"

namespace {

// Exercises the page with the followed and the managed section lists, through the recording
// service, simulated touches and the notifications sent by this helper. Opening the page creates
// the followed list, which asks for its first page; the managed list and its request come only
// when its tab is chosen or a swipe rests on it. Answers are given by hand and can be given out of
// order, so a test decides which request is still out when something else happens. Both lists then
// change through answers and through posts to the default notification center, which reach them
// without a call on the page.
void post(const std::string& name, plat::Value object) {
  plat::NotificationCenter::defaultCenter()->post(name, object);
}

}  // namespace

class MySectionsTest : public SectionListsTest {
 protected:
  // Returns with the first "follow" request sent but unanswered, so each test picks its own answer
  // or lets a notification arrive before it.
  std::shared_ptr<MyGroupViewController> open() {
    auto page = std::make_shared<MyGroupViewController>();
    ui.showInNavigation(page);
    animate();
    return page;
  }
  std::shared_ptr<plat::TableView> followedTable(MyGroupViewController& page) {
    return page.allGroupViewController()->contentTableView();
  }
};

TEST_F(MySectionsTest, TheFollowedListComesWithThePageAndTheManagedOneOnlyWithItsTab) {
  const auto page = open();
  EXPECT_TRUE(page->allGroupViewController());
  EXPECT_FALSE(page->hasManageGroupViewController());
  ASSERT_EQ(service->names(), (std::vector<std::string>{"follow"}));
  EXPECT_EQ(service->calls[0].page, 0u);
  EXPECT_EQ(service->calls[0].size, 20u);
  // The segments above a content area that leaves room for the header and the bottom bar.
  const double W = page->view()->frame().width();
  const double H = page->view()->frame().height();
  EXPECT_EQ(page->segmentControl()->frame(), (plat::Rect{0, 0, W, 44}));
  EXPECT_EQ(page->contentScrollView()->frame(), (plat::Rect{0, 44, W, H - 44 - 64 - 49}));
  // Both lists lie side by side in one scroll view, so the content is two widths wide and the
  // managed list begins at x = W.
  EXPECT_EQ(page->contentScrollView()->contentSize().width, 2 * W);
  EXPECT_EQ(page->allGroupViewController()->view()->frame(),
            (plat::Rect{0, 0, W, page->contentScrollView()->frame().height()}));
  // Before the first answer the table has no section at all.
  EXPECT_EQ(followedTable(*page)->numberOfSections(), 0);

  // Calls the control's callback directly with index 1, the step that creates the second list,
  // scrolls to it and sends its first request.
  page->segmentedControlDidChangeToIndex(*page->segmentControl(), 1);
  animate();
  ASSERT_TRUE(page->hasManageGroupViewController());
  EXPECT_EQ(page->currentIndex(), 1);
  EXPECT_EQ(page->contentScrollView()->contentOffset().x, page->contentScrollView()->frame().width());
  EXPECT_EQ(page->manageGroupViewController()->view()->frame().x(),
            page->contentScrollView()->frame().width());
  EXPECT_EQ(service->names(), (std::vector<std::string>{"follow", "manage"}));
}

TEST_F(MySectionsTest, ChangeIndexOneMakesTheManagedListAndScrollsToIt) {
  const auto page = open();
  // Unlike the callback used in the test above, this entry also has to move the control's own
  // selection, which is why selectIndex is checked.
  page->changeIndex(1);
  animate();
  EXPECT_TRUE(page->hasManageGroupViewController());
  EXPECT_EQ(page->segmentControl()->selectIndex(), 1);
  EXPECT_EQ(service->names(), (std::vector<std::string>{"follow", "manage"}));
  // The host's refresh reaches the list of the tab shown.
  service->succeedLast(sections("m", 2));
  // The refresh is passed on by the current index. With the managed tab on show the third request
  // is "manage"; a second "follow" would mean that the hidden list was refreshed.
  page->refreshTableView();
  animate();
  EXPECT_EQ(service->names(), (std::vector<std::string>{"follow", "manage", "manage"}));
}

TEST_F(MySectionsTest, ASwipeMovesTheSelectionWhileDraggingAndMakesTheManagedListWhenItRests) {
  const auto page = open();
  const auto scroll = page->contentScrollView();
  const double w = scroll->frame().width();
  const double y = scroll->frame().midY();
  // The list's own vertical table would take the finger first.
  page->allGroupViewController()->view()->setUserInteractionEnabled(false);
  ASSERT_TRUE(ui.press(scroll));
  // The finger starts at the middle and moves 0.3 of the width to the left. That is less than half
  // a page, so index 0 stays selected; at 0.7, further down, the nearest page is 1.
  ui.moveFinger({w / 2 - 0.3 * w, y});
  const double s = page->segmentControl()->frame().width();
  // The offset is read back instead of being taken as 0.3 * w. The indicator expected from it runs
  // from 0.25 * s at offset 0 to 0.5 * s + 0.25 * s = 0.75 * s at offset w.
  const double offset = scroll->contentOffset().x;
  EXPECT_GT(offset, 0);
  EXPECT_EQ(page->segmentControl()->selectIndex(), 0);
  // The indicator follows the offset, a quarter of the control's width in.
  EXPECT_DOUBLE_EQ(page->segmentControl()->scrollImageView()->frame().x(), offset / (2 * w) * s + 0.25 * s);
  ui.moveFinger({w / 2 - 0.7 * w, y});
  EXPECT_EQ(page->segmentControl()->selectIndex(), 1);
  // The selection already shows 1, but the managed list is not made while the finger is down. A
  // drag that turns back therefore creates no list and sends no request.
  EXPECT_FALSE(page->hasManageGroupViewController());
  ui.lift();
  animate();
  // Released at about 0.7 of a page, the scroll view settles on the full second page, and only
  // this resting position makes the list.
  EXPECT_EQ(scroll->contentOffset().x, w);
  EXPECT_TRUE(page->hasManageGroupViewController());
  EXPECT_EQ(page->currentIndex(), 1);
}

TEST_F(MySectionsTest, LoadMoreAsksThePageOfTheRowCountAndOnlyFromTwentyRows) {
  struct Case {
    std::size_t loaded;
    std::size_t inserted;
    std::optional<std::uint32_t> page;
  };
  // The third case has 20 loaded rows and 5 added by notifications. 25 / 20 in whole numbers is 1,
  // so page 1 is asked; rounding up would give 2 and skip a page the list has never received.
  for (const Case c : {Case{20, 0, 1}, Case{19, 0, std::nullopt}, Case{20, 5, 1}}) {
    // Cleared for each case, so that calls[0] is the first page of the new list and calls[1], if
    // it exists, the next one.
    service->calls.clear();
    const auto page = open();
    service->succeedLast(sections("s", c.loaded));
    for (std::size_t i = 0; i < c.inserted; ++i)
      post(MyGroupListPage::kFollowSectionNotification,
           plat::Value(ForumSectionInfoObject::with(section("new" + std::to_string(i)))));
    const auto list = page->allGroupViewController();
    // The end of paging is judged by the length of the answer, not by the rows on show: 5 inserted
    // rows do not alter what 20 loaded ones decided.
    EXPECT_EQ(list->noMoreData(), c.loaded < 20);
    QYV_beginLoadMore(*list->contentTableView());
    animate();
    if (c.page) {
      ASSERT_EQ(service->calls.size(), 2u) << c.loaded << "+" << c.inserted;
      EXPECT_EQ(service->calls[1].page, *c.page);
      EXPECT_EQ(service->calls[1].size, 20u);
      // A short page is appended and ends the paging.
      service->succeedLast(sections("p", 3));
      // In the third case 20 + 5 + 3 = 28 rows: the answer goes behind the existing rows,
      // including those that came by notification.
      EXPECT_EQ(list->sections().size(), c.loaded + c.inserted + 3);
      EXPECT_TRUE(list->noMoreData());
    } else {
      EXPECT_EQ(service->calls.size(), 1u) << c.loaded;
    }
    window->setRootViewController(nullptr);
  }
}

// The list is filled only by its latest request: a next page still out when a pull is asked and
// answered comes last and adds nothing to the pulled list.
TEST_F(MySectionsTest, AnAnswerOfARequestThePullReplacedFillsNothing) {
  const auto page = open();
  service->succeedLast(sections("s", 20));
  const auto list = page->allGroupViewController();
  QYV_beginLoadMore(*list->contentTableView());
  animate();
  ASSERT_EQ(service->calls.size(), 2u);  // the next page, held
  list->refreshTableView();
  animate();
  ASSERT_EQ(service->calls.size(), 3u);
  // Request 2 is the pull and request 1 the older next page, answered here in reverse order. If
  // the late answer were still taken, its 20 rows would follow the 2 new ones and the list would
  // hold 22.
  service->succeed(2, sections("new", 2));
  service->succeed(1, sections("p", 20));
  EXPECT_EQ(idsOf(list->sections()), (std::vector<std::string>{"new0", "new1"}));
  EXPECT_EQ(list->contentTableView()->numberOfRows(0), 2);
}

TEST_F(MySectionsTest, RefreshWithoutNetworkKeepsTheRowsAndAFailureShowsTheError) {
  const auto page = open();
  service->succeedLast(sections("s", 2));
  const auto list = page->allGroupViewController();
  // Without network the refresh ends before the service is asked, so the count stays at 1 and
  // there is no request that a test could answer.
  plat::Reachability::shared()->setStatus(plat::Reachability::Status::NotReachable);
  list->refreshTableView();
  animate();
  EXPECT_EQ(service->calls.size(), 1u);
  EXPECT_EQ(idsOf(list->sections()), (std::vector<std::string>{"s0", "s1"}));
  // The status is held by a shared object, so it has to be set back before the next refresh can
  // send its request.
  plat::Reachability::shared()->setStatus(plat::Reachability::Status::ReachableViaWiFi);
  list->refreshTableView();
  animate();
  ASSERT_EQ(service->calls.size(), 2u);
  // A failed answer must not be treated like an empty one: the two loaded rows stay.
  service->failLast();
  EXPECT_EQ(idsOf(list->sections()), (std::vector<std::string>{"s0", "s1"}));
}

TEST_F(MySectionsTest, NotificationsKeepBothListsCurrent) {
  const auto page = open();
  const auto followed = page->allGroupViewController();
  // Followed before the list ever loaded: a one-row list.
  post(MyGroupListPage::kFollowSectionNotification, plat::Value(ForumSectionInfoObject::with(section("f1"))));
  // The notification alone turns the unanswered list into a loaded one, with a section and a row,
  // while the first request is still out.
  EXPECT_EQ(idsOf(followed->sections()), (std::vector<std::string>{"f1"}));
  EXPECT_EQ(followedTable(*page)->numberOfRows(0), 1);

  // Answers the request held since opening. It replaces the whole list, so f1, which the answer
  // does not contain, is gone from the later expectations.
  service->succeed(0, std::vector<ForumSectionInfo>{section("a", "", 1), section("b", "", 2)});
  page->changeIndex(1);
  animate();
  const auto managed = page->manageGroupViewController();
  service->succeedLast(std::vector<ForumSectionInfo>{section("a", "", 1), section("b", "", 2)});
  // The managed list does not take followed sections; both take created ones.
  post(MyGroupListPage::kFollowSectionNotification, plat::Value(ForumSectionInfoObject::with(section("f2"))));
  post(MyGroupListPage::kCreateSectionNotification, plat::Value(ForumSectionInfoObject::with(section("c"))));
  // New rows go to the front. f2 was posted before c, so c stands first and f2 second, ahead of
  // the loaded a and b.
  EXPECT_EQ(idsOf(followed->sections()), (std::vector<std::string>{"c", "f2", "a", "b"}));
  EXPECT_EQ(idsOf(managed->sections()), (std::vector<std::string>{"c", "a", "b"}));

  // Builds the dictionary a role change carries: the section, the user concerned and the new role.
  // The user id matters because the lists react only to the reader's own changes.
  const auto role = [](const std::string& id, std::uint64_t user, std::uint32_t value) {
    return plat::Value::dictionary({{"section_id", id}, {"user_id", user}, {"role", value}});
  };
  // Role 0 would remove section a if it were the reader's, so an unchanged list shows that the
  // user id is compared first.
  post(MyGroupListPage::kRoleChangeNotification, role("a", kReader + 1, 0));  // another user
  EXPECT_EQ(idsOf(managed->sections()), (std::vector<std::string>{"c", "a", "b"}));
  // Role 0 for the reader means the section is no longer theirs, and the row leaves the followed
  // list as well as the managed one.
  post(MyGroupListPage::kRoleChangeNotification, role("a", kReader, 0));
  EXPECT_EQ(idsOf(followed->sections()), (std::vector<std::string>{"c", "f2", "b"}));
  EXPECT_EQ(idsOf(managed->sections()), (std::vector<std::string>{"c", "b"}));
  // A role other than 0 keeps the row and is written into it. Section b goes from 2 to 3, and
  // since only roles 1 and 2 carry the manager mark, the redrawn cell must hide it.
  post(MyGroupListPage::kRoleChangeNotification, role("b", kReader, 3));
  EXPECT_EQ(managed->sections().back().role, 3);
  managed->contentTableView()->layoutIfNeeded();
  const auto cell = std::dynamic_pointer_cast<MyGroupCell>(managed->contentTableView()->cellForRow({0, 1}));
  ASSERT_TRUE(cell);
  EXPECT_TRUE(cell->managerTagImageView()->isHidden());

  // Avatar and introduction changes: a missing introduction becomes empty; an unknown one changes nothing.
  auto changed = section("b");
  // The change is matched by section id, so b, the last row of both lists, takes the new picture.
  changed.imageID = "img-new";
  post(ForumSectionListPage::kAvatarChangeNotification, plat::Value(ForumSectionInfoObject::with(changed)));
  EXPECT_EQ(followed->sections().back().imageID, "img-new");
  changed.intro.reset();
  post(ForumSectionListPage::kIntroChangeNotification, plat::Value(ForumSectionInfoObject::with(changed)));
  EXPECT_EQ(managed->sections().back().intro, "");
  post(ForumSectionListPage::kAvatarChangeNotification,
       plat::Value(ForumSectionInfoObject::with(section("unknown"))));
  EXPECT_EQ(idsOf(managed->sections()), (std::vector<std::string>{"c", "b"}));

  // Unfollowing the last rows leaves an empty list with its empty-state row.
  for (const char* id : {"c", "b"})
    post(MyGroupListPage::kCancelFollowSectionNotification, plat::Value(std::string(id)));
  // The cancel notification carries the bare section id as a string, not a section object as the
  // follow and create ones do. Removing c and b leaves the managed list empty.
  EXPECT_TRUE(managed->sections().empty());
  const auto table = managed->contentTableView();
  // An emptied list keeps its one section and shows the empty row in it; it does not fall back to
  // the state before the first answer, which has no section.
  EXPECT_EQ(table->numberOfSections(), 1);
  EXPECT_EQ(table->numberOfRows(0), 1);
  table->layoutIfNeeded();
  EXPECT_TRUE(std::dynamic_pointer_cast<MyManageGroupEmptyCell>(table->cellForRow({0, 0})));
}

TEST_F(MySectionsTest, AnEmptyListShowsOneFullHeightRowThatDoesNothing) {
  const auto page = open();
  service->succeedLast(std::vector<ForumSectionInfo>{});
  const auto list = page->allGroupViewController();
  const auto table = list->contentTableView();
  EXPECT_TRUE(list->noMoreData());
  ASSERT_EQ(table->numberOfRows(0), 1);
  EXPECT_EQ(table->rectForRow({0, 0}).height(), table->frame().height());
  table->layoutIfNeeded();
  const auto cell = std::dynamic_pointer_cast<MyAllGroupEmptyCell>(table->cellForRow({0, 0}));
  ASSERT_TRUE(cell);
  EXPECT_TRUE(cell->findTeamButton()->isHidden());
  // 60 is the position for screens taller than 480 points; the last test covers the lower screen,
  // where it is 30.
  EXPECT_EQ(cell->iconImageView()->frame().y(), 60);
  ui.selectRow(table, 0, 0);
  EXPECT_TRUE(opened.empty());
}

TEST_F(MySectionsTest, ARowShowsItsSectionAndOpensItsHomePage) {
  const auto page = open();
  auto long_intro = section("s1", "Chess club", 1);
  // 400 characters need more than two lines at this width, so the label's limit of two lines is
  // really reached.
  long_intro.intro = std::string(400, 'x');
  auto no_avatar = section("s2", "Go", 0);
  // Without a picture id the cell has to fall back to its placeholder, which is checked by the
  // image name below.
  no_avatar.imageID.reset();
  service->succeedLast(std::vector<ForumSectionInfo>{long_intro, no_avatar});
  const auto table = followedTable(*page);
  table->layoutIfNeeded();
  // The height is the 15-point gap above the background picture plus its 71 points: 15 + 71 = 86.
  EXPECT_EQ(table->rectForRow({0, 0}).height(), 86);
  const auto first = std::dynamic_pointer_cast<MyGroupCell>(table->cellForRow({0, 0}));
  const auto second = std::dynamic_pointer_cast<MyGroupCell>(table->cellForRow({0, 1}));
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->cellBackImageView()->frame(), (plat::Rect{0, 15, 320, 71}));
  EXPECT_FALSE(first->managerTagImageView()->isHidden());
  EXPECT_TRUE(second->managerTagImageView()->isHidden());
  EXPECT_EQ(first->groupTitleLabel()->text(), "Chess club");
  // Two lines at most, the name and introduction centred as one block beside the avatar.
  const auto title = first->groupTitleLabel()->frame();
  const auto detail = first->groupDetailLabel()->frame();
  EXPECT_EQ(first->groupDetailLabel()->displayedLines().size(), 2u);
  EXPECT_DOUBLE_EQ(detail.y(), title.maxY());
  // The space left over in the 71-point background is split evenly above and below the two labels.
  // With a title of 20 and an introduction of 30 points, the title would start at (71 - 50) / 2 =
  // 10.5.
  EXPECT_DOUBLE_EQ(title.y(), (71 - (detail.height() + title.height())) / 2);
  EXPECT_EQ(second->groupImageView()->image().name(), MyGroupCell::kPlaceholderImage);

  ui.selectRow(table, 0, 1);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0]->arguments["sectionId"].stringValue(), "s2");
}

TEST_F(MySectionsTest, TheManagerMarkShowsForManagerRolesOnly) {
  const auto cell = MyGroupCell::create();
  // One cell is redrawn for roles 0 to 4, as a reused row would be. The mark has to appear at 1
  // and disappear again at 3, so drawing must set it both ways.
  for (std::uint64_t role = 0; role <= 4; ++role) {
    cell->drawCellWithAvatar("", "n", "d", role);
    EXPECT_EQ(!cell->managerTagImageView()->isHidden(), role == 1 || role == 2) << role;
  }
}

TEST_F(MySectionsTest, EmptyStatePicturesFollowTheScreenHeight) {
  for (const double height : {480.0, 568.0}) {
    // The device facts are copied, changed and set before the cells are created, because the
    // picture's position is expected to follow the height in force at creation.
    auto facts = plat::Device::current();
    facts.screenHeight = height;
    plat::Device::set(facts);
    // The limit itself belongs to the low screens: 480 gives 30 and 568 gives 60. The managed
    // list's picture stays at 60 for both.
    EXPECT_EQ(MyAllGroupEmptyCell::create()->iconImageView()->frame().y(), height > 480 ? 60 : 30);
    EXPECT_EQ(MyManageGroupEmptyCell::create()->iconImageView()->frame().y(), 60);
  }
}
