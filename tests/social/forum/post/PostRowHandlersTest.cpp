// The post rows of the timelines: the hot row's header, the mixed-section and section handlers'
// empty rows, the rows they hand on, and where the rows' taps lead.

#include <gtest/gtest.h>

#include "PostPagesFixture.h"
#include "container/KQPWendel.h"
#include "platform/net/URLObject.h"
#include "platform/ui/TextMetrics.h"
#include "social/forum/common/ForumComponentHelper.h"
#include "social/forum/common/ForumComponentSettings.h"
#include "social/forum/postlist/ForumListPages.h"
#include "social/forum/postlist/HotPostCell.h"
#include "social/forum/postlist/MyAllGroupEmptyCell.h"
#include "social/forum/postlist/SectionPostCellHandler.h"
#include "social/forum/postlist/SectionPostSendingCellHandler.h"
#include "social/forum/postlist/SubscribePostCellHandler.h"
#include "uikit/media/browser/QYVMultiPhotoController.h"

namespace {

using plat::Value;

// A list page that hands the navigation bar over to the page it opens.
class NavListPage : public ListPage, public ForumNextNavPage {
 public:
  bool isNextNavHidden() const override { return nextNavHidden; }
  void setIsNextNavHidden(bool hidden) override { nextNavHidden = hidden; }
  // A tap is seen to matter through this flag: a test sets it to the opposite of what it expects,
  // taps, and reads it again. Public so that tests and the screen closures can reach it directly.
  bool nextNavHidden = true;
};

// The section home, by its class name, taking the empty row's button.
class TeamHomePage : public NavListPage, public PostListEmptyCellDelegate {
 public:
  // NavListPage has no such override, so the two pages differ by this name and by the button
  // delegate. The empty section row shows its button on this page and hides it on a plain
  // NavListPage.
  std::string className() const override { return "TeamHomeWithAttentionViewController"; }
  void createButtonClick() override { ++creates; }
  int creates = 0;
};

// Hosts a bare list page whose rows come wholly from the handler chain a test passes in. Tests
// that need rows fill the page's list and reload the table themselves; tests of a single row build
// the cell without a page.
class PostRowHandlersTest : public PostPagesTest {
 protected:
  // Shows a page of the given type with the handlers that chain builds for it. The page is made
  // first because a handler takes its page on construction, and the handler is set before the page
  // is shown so that the first layout already asks it for rows.
  template <class Page = NavListPage>
  std::shared_ptr<Page> show(const std::function<std::shared_ptr<ForumBaseCellHandler>(
                                 const std::shared_ptr<ForumBaseViewController>&)>& chain) {
    auto page = std::make_shared<Page>();
    page->setCellHandler(chain(page));
    navigation = ui.showInNavigation(page);
    ui.settle();
    return page;
  }
  // A post with two pictures that knows its section. The uuid s1 is what the taps must later pass
  // on as sectionId, while the name is what the section button shows.
  static std::shared_ptr<UIForumPostInfo> sectionPost(const std::string& id, const std::string& section) {
    auto p = post(id, "text " + id, "img1,img2");
    ForumSectionSummary summary;
    summary.uuid = "s1";
    summary.name = section;
    p->postInfo.forumSummary = summary;
    return p;
  }
  // Draws once so the author's name is known, then answers the row drawn again.
  std::shared_ptr<HotPostCell> hotRow(const std::shared_ptr<UIForumPostInfo>& p, long rank) {
    auto cell = PostListBaseCell::create<HotPostCell>();
    cell->drawCellWithHotPost(p, rank);
    // The name arrives after the first draw, so this waits for it. EXPECT is used and not ASSERT
    // because a fatal assertion cannot stand in a function that returns a value.
    EXPECT_TRUE(until([&] { return !cell->userInfoSubCell()->nameLabel()->text().empty(); }));
    // The heat sits right behind the name, so its place is worth checking after a draw that starts
    // with the name known. In the first draw the name may still be empty.
    cell->drawCellWithHotPost(p, rank);
    return cell;
  }

  // Kept so that a test can pop the page a tap opened and ask which page is on top.
  std::shared_ptr<plat::NavigationController> navigation;
};

TEST_F(PostRowHandlersTest, AHotRowNarrowsALongNameSoTheHeatEndsBeforeTheBadgeOrTheEdge) {
  // Set before the row is drawn, since drawing is what starts the lookup of the name.
  people->names[kAuthor] = "Annabelle Montgomery-Smithson of the Northern Campus";
  auto p = post("p1", "x");
  // The heat is written with one decimal: 123.45 reads 123.5C.
  p->hotScore = 123.45;

  const auto ranked = hotRow(p, 3);
  const auto header = ranked->userInfoSubCell();
  const auto heat = ranked->heatLabel();
  EXPECT_EQ(heat->text(), "123.5C");
  EXPECT_NEAR(heat->frame().width(), plat::TextMetrics::width("123.5C", heat->font()), 1e-9);
  // The header is laid out from the right. The badge starts 43 before the header's edge and the
  // heat ends 6 before the badge, so 49 before the edge; the name gets what is left of the heat
  // picture.
  EXPECT_NEAR(heat->frame().maxX(), ranked->rankImageView()->frame().x() - 6, 1e-9);
  EXPECT_NEAR(ranked->heatImageView()->frame().x(), header->nameLabel()->frame().maxX(), 1e-9);
  EXPECT_NEAR(heat->frame().x(), ranked->heatImageView()->frame().maxX() + 5, 1e-9);
  EXPECT_EQ(ranked->rankLabel()->text(), "3");
  EXPECT_FALSE(ranked->rankImageView()->isHidden());
  EXPECT_NEAR(ranked->rankImageView()->frame().x(), header->frame().width() - 43, 1e-9);

  // Rank 11 has no badge, and the heat may reach further right: it ends 21 before the edge and not
  // 49, which leaves the name 28 more points than on the row ranked 3.
  const auto unranked = hotRow(p, 11);
  EXPECT_TRUE(unranked->rankImageView()->isHidden());
  EXPECT_NEAR(unranked->heatLabel()->frame().maxX(), unranked->userInfoSubCell()->frame().width() - 21, 1e-9);

  // A short name keeps its width; the heat follows it.
  people->names[kAuthor] = "Al";
  // Both names belong to the same author, and the long one has been looked up by now. The reset
  // makes the next row ask again; otherwise it could still draw the long name.
  UCEUserInfoCache::resetSharedForTesting();
  auto shortName = post("p2", "x");
  const auto roomy = hotRow(shortName, 1);
  EXPECT_EQ(roomy->userInfoSubCell()->nameLabel()->text(), "Al");
  // Strictly less: the heat is not pushed against the badge when the name leaves room.
  EXPECT_LT(roomy->heatLabel()->frame().maxX(), roomy->rankImageView()->frame().x() - 6);
  // This post was given no hotScore, so a zero score is still shown, with its decimal.
  EXPECT_EQ(roomy->heatLabel()->text(), "0.0C");
}

TEST_F(PostRowHandlersTest, TheSortAndHeatSettingsHideTheBadgeAndTheHeat) {
  // The settings are changed as a whole: take a copy, alter it, set it.
  auto settings = ForumComponentSettings::current();
  settings.ForumSortTagHidden = true;
  settings.ForumHotTagHidden = true;
  ForumComponentSettings::set(settings);
  // Rank 1 would show its badge under the default settings, so a hidden one here is the setting's
  // doing.
  const auto row = hotRow(post("p1", "x"), 1);
  // The row has been drawn with the changed settings and keeps its state, so they can be put back
  // before the checks. Left in place, they could reach the tests that run later.
  ForumComponentSettings::reset();
  EXPECT_TRUE(row->rankImageView()->isHidden());
  EXPECT_TRUE(row->heatLabel()->isHidden());
  EXPECT_TRUE(row->heatImageView()->isHidden());
}

TEST_F(PostRowHandlersTest, AMixedListWithoutPostsShowsOneTableTallRowNamingTheList) {
  // Type 7 stands for a value without a tip of its own: it gets the same text as type 2.
  const std::vector<std::pair<long, std::string>> cases{{0, "SubscribePostCellHandler.NoFollowPostTip"},
                                                        {1, "SubscribePostCellHandler.NoMyPostTip"},
                                                        {2, "SubscribePostCellHandler.NoMyJoinPostTip"},
                                                        {7, "SubscribePostCellHandler.NoMyJoinPostTip"}};
  for (const auto& [type, key] : cases) {
    // The init capture turns the structured binding into an ordinary variable, which a lambda
    // could not capture directly before C++20.
    const auto page = show([type = type](const std::shared_ptr<ForumBaseViewController>& self) {
      auto handler = std::make_shared<SubscribePostCellHandler>(self, nullptr);
      handler->setPostType(type);
      return handler;
    });
    auto& table = *page->contentTableView();
    ASSERT_EQ(table.numberOfRows(0), 1) << type;
    // The row fills the table, unlike the section list's empty row, which has a fixed height.
    EXPECT_DOUBLE_EQ(table.rectForRow({0, 0}).height(), table.frame().height()) << type;
    const auto cell = std::dynamic_pointer_cast<MyAllGroupEmptyCell>(table.cellForRow({0, 0}));
    ASSERT_TRUE(cell) << type;
    // The text label has no accessor on the cell; it is found by the tag the handler gives it.
    const auto text =
        cell->contentView()->viewWithTagAs<plat::Label>(SubscribePostCellHandler::kEmptyTextTag);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text(), ForumComponentHelper::localizedString(key)) << type;
    // The text 25 above where the picture was, the picture 20 under it, the tip 10 under that.
    EXPECT_DOUBLE_EQ(text->frame().y(), 35);
    // Reading the distances above back from the numbers: the picture was at 60, so the text is at
    // 60 - 25 = 35, and with the picture now at 75 the text is 20 high (35 + 20 + 20).
    EXPECT_DOUBLE_EQ(text->frame().width(), kWidth - 20);
    EXPECT_DOUBLE_EQ(cell->iconImageView()->frame().y(), 75);
    // The picture is 171 high, so the tip starts at 75 + 171 + 10 = 256.
    EXPECT_DOUBLE_EQ(cell->tipLabel()->frame().y(), 75 + 171 + 10);
    EXPECT_TRUE(cell->findTeamButton()->isHidden());
    // The empty row can be selected like any other row. That it leads nowhere is checked once
    // after the loop, for all four types together.
    page->didSelectRow(table, {0, 0});
  }
  EXPECT_TRUE(opened.empty());
}

TEST_F(PostRowHandlersTest, ASectionListWithoutRowsShowsA300PointRowWhoseButtonOnlyTheHomeShows) {
  // Both pages get the same chain, so any difference between their empty rows comes from the page
  // and not from the handler.
  const auto chain = [](const std::shared_ptr<ForumBaseViewController>& self) {
    return std::make_shared<SectionPostCellHandler>(self, nullptr);
  };
  const auto other = show(chain);
  EXPECT_DOUBLE_EQ(other->contentTableView()->rectForRow({0, 0}).height(), 300);
  auto empty = std::dynamic_pointer_cast<PostListEmptyCell>(other->contentTableView()->cellForRow({0, 0}));
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->topLabel()->text(), "No posts yet");
  EXPECT_TRUE(empty->createButton()->isHidden());

  const auto home = show<TeamHomePage>(chain);
  empty = std::dynamic_pointer_cast<PostListEmptyCell>(home->contentTableView()->cellForRow({0, 0}));
  ASSERT_TRUE(empty);
  EXPECT_FALSE(empty->createButton()->isHidden());
  EXPECT_EQ(empty->createButton()->titleForState(plat::kStateNormal), "Write one");
  ASSERT_TRUE(ui.tap(empty->createButton())) << ui.lastFailure();
  // The tap travels from the cell's button to the page's createButtonClick, and exactly once.
  EXPECT_EQ(home->creates, 1);
}

TEST_F(PostRowHandlersTest, ARowThatIsNotAPostGoesToTheNextHandler) {
  const auto page = show([](const std::shared_ptr<ForumBaseViewController>& self) {
    // The order of the chain matters: the section handler is asked first and passes on what it
    // does not take, here the local post, to the sending handler behind it.
    return std::make_shared<SectionPostCellHandler>(
        self, std::make_shared<SectionPostSendingCellHandler>(self, nullptr));
  });
  const auto local = sending("on its way", false);
  // The list holds untyped values, which is how a server post and a local one can stand in the
  // same list.
  page->list->items = {Value(post("p1", "server post")), Value(local)};
  page->contentTableView()->reloadData();
  ui.settle();
  auto& table = *page->contentTableView();
  const auto first = std::dynamic_pointer_cast<SectionPostCell>(table.cellForRow({0, 0}));
  const auto second = std::dynamic_pointer_cast<SectionPostCell>(table.cellForRow({0, 1}));
  ASSERT_TRUE(first && second);
  // Both rows are SectionPostCell objects, so the class does not tell who made them. The reuse
  // identifier does: each handler uses its own.
  EXPECT_EQ(first->reuseIdentifier(), SectionPostCellHandler::kCellIdentifier);
  EXPECT_EQ(second->reuseIdentifier(), SectionPostSendingCellHandler::kSendingCellIdentifier);
  // A separate cell, never shown, measures the local post. Equal heights prove that the row's
  // height is also asked of the second handler, not just its cell.
  const auto measure = PostListBaseCell::create<SectionPostCell>();
  EXPECT_DOUBLE_EQ(table.rectForRow({0, 1}).height(),
                   measure->calculateCellHeightWithSendingPostInfo(local, {}));
  // Selecting the server post's row is expected to open no page through this chain.
  page->didSelectRow(table, {0, 0});
  EXPECT_TRUE(opened.empty());
}

TEST_F(PostRowHandlersTest, TapsTellThePageWhetherTheNextPageHidesTheBarBeforeItOpens) {
  const auto page = show([](const std::shared_ptr<ForumBaseViewController>& self) {
    return std::make_shared<SubscribePostCellHandler>(self, nullptr);
  });
  page->list->items = {Value(sectionPost("p1", "Section one"))};
  page->contentTableView()->reloadData();
  ui.settle();
  const auto cell = std::dynamic_pointer_cast<SubscribeCell>(page->contentTableView()->cellForRow({0, 0}));
  ASSERT_TRUE(cell);

  // The section page is told the flag is YES before it is pushed.
  page->nextNavHidden = false;
  bool flagAtPush = false;
  // The closure runs when the tap asks for the section page, before that page can be pushed.
  // Reading the flag here, and not after the tap, is what checks the order of the two steps.
  ForumScreenFactory::registerScreen("SectionHomePageViewController", [&](const Value& arguments) {
    flagAtPush = page->nextNavHidden;
    // This local variable hides the fixture's list of the same name, so the section page is not
    // recorded there. That is why it is looked up below as the navigation's top page.
    auto opened = std::make_shared<OpenedPage>("SectionHomePageViewController", arguments);
    return opened;
  });
  ASSERT_TRUE(ui.tap(cell->groupButton())) << ui.lastFailure();
  EXPECT_TRUE(flagAtPush);
  ASSERT_TRUE(std::dynamic_pointer_cast<OpenedPage>(navigation->topViewController()));
  EXPECT_EQ(std::dynamic_pointer_cast<OpenedPage>(navigation->topViewController())->arguments["sectionId"],
            "s1");
  // Returns to the list without animation so that the next tap starts from it again.
  navigation->popViewController(false);
  ui.settle();

  // From here on the expected value is false, so the flag is set to true before the avatar, link
  // and picture taps.
  page->nextNavHidden = true;
  cell->userInfoSubCell()->tapOnAvatarViewOrNameLabel();
  EXPECT_FALSE(page->nextNavHidden);

  page->nextNavHidden = true;
  // The block is called directly because the post's text holds no link to tap.
  cell->contentSubCell()->urlClickBlock()("https://example.invalid/a");
  EXPECT_FALSE(page->nextNavHidden);
  ASSERT_FALSE(opened.empty());
  EXPECT_EQ(opened.back()->className(), "QYVWebViewController");
  navigation->popViewController(false);
  ui.settle();

  page->nextNavHidden = true;
  MultiPicture first;
  first.image_small = "small-1";
  first.image_big = "big-1";
  MultiPicture second;
  second.image_small = "small-2";
  second.image_big = "big-2";
  // Index 1 is the second picture. The big addresses must end up in the browser's photos and the
  // small ones in its thumbnails, in the same order, with the browser starting at the tapped
  // picture.
  cell->contentSubCell()->jumpToLookPicBlock()({first, second}, 1);
  EXPECT_FALSE(page->nextNavHidden);
  ui.settle();
  const auto browser = std::dynamic_pointer_cast<QYVMultiPhotoController>(navigation->topViewController());
  ASSERT_TRUE(browser);
  ASSERT_EQ(browser->photoArray().size(), 2u);
  EXPECT_EQ(browser->photoArray()[1]->photoURL(), "big-2");
  ASSERT_EQ(browser->thumbPhotoArray().size(), 2u);
  EXPECT_EQ(browser->thumbPhotoArray()[0]->photoURL(), "small-1");
  EXPECT_EQ(browser->barBtnItemArray(), (std::vector<int>{QYVMultiPhotoController::kBarItemSave}));
  EXPECT_EQ(browser->photoIndex(), 1);
  EXPECT_TRUE(browser->hidesBottomBarWhenPushed());

  // The handler, not the page, closes the browser it opened. The animations are run before the
  // check because the browser may still be on top until they end.
  const auto handler = std::dynamic_pointer_cast<SubscribePostCellHandler>(page->cellHandler());
  handler->closeQYVMultiPhotoController(*browser);
  ui.runAnimations();
  ui.settle();
  EXPECT_EQ(navigation->topViewController(), page);

  // A row opens its post, out of its section.
  page->didSelectRow(*page->contentTableView(), {0, 0});
  ui.settle();
  ASSERT_EQ(opened.back()->className(), "PostDetailViewController");
  EXPECT_EQ(opened.back()->arguments["postId"], "p1");
  EXPECT_EQ(opened.back()->arguments["sectionId"], "s1");
  // The mixed list passes false along with the post's section id; the same-city list, which shows
  // one section, passes true.
  EXPECT_FALSE(opened.back()->arguments["isFromeSection"].boolValue());
}

TEST_F(PostRowHandlersTest, TheSectionNameIsCutAtItsEndThirteenPointsInAndHiddenWithForumInfoHide) {
  const auto cell = PostListBaseCell::create<SubscribeCell>();
  // 200 wide letters cannot fit in the button, so the cut at the end really comes into play.
  cell->drawCellWithPostInfo(sectionPost("p1", std::string(200, 'W')), {}, false);
  const auto button = cell->groupButton();
  EXPECT_EQ(button->superview(), cell->contentView());
  EXPECT_EQ(button->titleLabel()->lineBreakMode(), plat::LineBreakMode::TruncateTail);
  EXPECT_DOUBLE_EQ(button->titleEdgeInsets().left, 13);
  EXPECT_EQ(button->contentHorizontalAlignment(), plat::ContentHorizontalAlignment::Left);
  EXPECT_DOUBLE_EQ(button->frame().y(), 12);
  EXPECT_DOUBLE_EQ(button->frame().width(), kWidth - 5);
  EXPECT_DOUBLE_EQ(cell->cellBackImageView()->frame().y(), 29);

  auto settings = ForumComponentSettings::current();
  settings.PostListForumInfoHide = true;
  ForumComponentSettings::set(settings);
  const auto hidden = PostListBaseCell::create<SubscribeCell>();
  // The settings are put back after the cell is created but before it is drawn. The cell still
  // hides its section button, which shows that it reads the setting on creation; changing the
  // setting later does not alter a cell that already exists.
  ForumComponentSettings::reset();
  hidden->drawCellWithPostInfo(sectionPost("p1", "Section one"), {}, false);
  // The button still exists but has no superview: it was left out of the row and not merely
  // hidden.
  EXPECT_EQ(hidden->groupButton()->superview(), nullptr);
  EXPECT_DOUBLE_EQ(hidden->cellBackImageView()->frame().y(), 9);
  // The card moved 20 points: the row is 20 points shorter.
  EXPECT_DOUBLE_EQ(cell->calculateCellHeightWithPostInfo(sectionPost("p1", "x"), {}) -
                       hidden->calculateCellHeightWithPostInfo(sectionPost("p1", "x"), {}),
                   20);
}

}  // namespace
