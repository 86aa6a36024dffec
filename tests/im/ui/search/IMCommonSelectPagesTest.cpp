// The group and public-account picker pages as a person opens them: their rows in the recent
// list's order, matched to the user's groups or subscribed accounts; what the rows show; taps;
// and the search each page asks for.

#include "im/ui/common/CircleAvatarView.h"
#include "im/ui/search/CommonSelect/IMCommonSelectGroupViewController.h"
#include "im/ui/search/CommonSelect/IMCommonSelectPublicAccountsViewController.h"
#include "im/ui/search/CommonSelect/View/IMCommonSelectGroupCell.h"
#include "im/ui/search/CommonSelect/View/IMCommonSelectPublicAccountCell.h"
#include "im/ui/search/CommonSelect/ViewModel/IMCommonSelectCellViewModel.h"
#include "im/ui/search/SearchRowsTestSupport.h"

namespace {

// Fixture for pages whose rows are built on a task queue: a test fills the fake SDK first, opens
// the page through `open`, and reads cells from its table once the queue is empty.
class PickerPagesTest : public SearchRowsTest {
 protected:
  // A conversation last active at `seconds` (pinned when `pinned`).
  static void activeAt(const std::shared_ptr<IMSConversation>& c, double seconds, bool pinned = false) {
    // The key decides the rank, not just the number: `activeAt(pinned, 50, true)` stores
    // `stickTime` 50, and that chat still stands above one whose `draft_time` is 300.
    c->setExt(plat::Value::dictionary({{pinned ? "stickTime" : "draft_time", seconds}}));
  }
  // The text "psp" plus the id is passed twice, so id 1 gives "psp1" in both places. The page must
  // match such a chat to the subscribed account with the same `pspId`.
  std::shared_ptr<IMSConversation> accountConversation(std::uint64_t pspId, double seconds) {
    auto c =
        conversation("psp" + std::to_string(pspId), IMSURITypeOfficialAccount, "psp" + std::to_string(pspId));
    activeAt(c, seconds);
    return c;
  }
  // Pushes the page and waits for its rows.
  template <class Page>
  std::shared_ptr<Page> open(std::shared_ptr<Page> page, std::size_t rows) {
    navigation->pushViewController(page, false);
    ui->settle();
    // EXPECT rather than ASSERT, because gtest's ASSERT macros can't be used in a function that
    // returns a value. After a timeout the test therefore goes on with the page as it is.
    EXPECT_TRUE(
        until([&] { return page->rowsViewModel() && page->rowsViewModel()->subModels().size() == rows; }));
    // With `rows` at 0 the wait above can be satisfied before loading has done anything. Emptying
    // the queue is what gives a late, unwanted row the chance to appear before the test looks.
    drain(page->rowsViewModel()->taskQueue());
    ui->settle();
    return page;
  }
  // Gives null when the table has no cell there or the cell is of another class, so a wrong cell
  // type shows up as a null pointer in the caller.
  template <class Cell>
  std::shared_ptr<Cell> cell(const plat::ViewControllerPtr&, const std::shared_ptr<plat::TableView>& table,
                             long row) {
    auto found = std::dynamic_pointer_cast<Cell>(table->cellForRow({0, row}));
    // The tests compare frames, which are current only after layout has run.
    if (found) found->layoutIfNeeded();
    return found;
  }
};

TEST_F(PickerPagesTest, GroupRowsFollowTheRecentOrderAndShowDepartmentsAndTheLastLine) {
  auto older = groupConversation(1, "Chess");
  auto pinned = groupConversation(2, "Physics dept");
  auto newer = groupConversation(3, "Choir");
  // At 400 this is the latest chat of the four, yet it must not become a row: `open` below waits
  // for exactly 3.
  auto stranger = conversation("g9", 0, "", 1);  // a group conversation without a stored group
  activeAt(older, 100);
  activeAt(pinned, 50, true);
  activeAt(newer, 300);
  activeAt(stranger, 400);
  // `groups` is in the order of the `groupConversation` calls, so index 1 is group 2. The tag is
  // set before the page exists, so it is in place when the rows are built.
  fake->groups[1].tag = IMCommonSelectGroupCellViewModel::kDepartmentTag;  // Physics dept
  auto page = open(std::make_shared<IMCommonSelectGroupViewController>(), 3);

  EXPECT_EQ(page->navigationItem().title(), text("IMCommonSelect_Select_Group_Title"));
  const auto& table = page->tableView();
  ASSERT_EQ(table->numberOfRows(0), 3);
  std::vector<std::string> names;
  for (long row = 0; row < 3; ++row)
    names.push_back(cell<IMCommonSelectGroupCell>(page, table, row)->titleLabel()->text());
  // The pinned chat (50) leads, then the others by falling time: 300, 100.
  EXPECT_EQ(names, (std::vector<std::string>{"Physics dept", "Choir", "Chess"}));
  EXPECT_DOUBLE_EQ(table->rectForRow({0, 0}).height(), 56);

  const auto dept = cell<IMCommonSelectGroupCell>(page, table, 0);
  const auto plain = cell<IMCommonSelectGroupCell>(page, table, 1);
  // Positions are measured from the avatar's right edge. The icon starts 10 after it and is 17
  // wide, so a title at 33 leaves a gap of 6; without the icon the title moves up to 10.
  const double avatarRight = dept->avatar()->frame().maxX();
  EXPECT_FALSE(dept->deptGroupIcon()->isHidden());
  EXPECT_DOUBLE_EQ(dept->deptGroupIcon()->frame().x(), avatarRight + 10);
  EXPECT_DOUBLE_EQ(dept->deptGroupIcon()->frame().width(), 17);
  EXPECT_DOUBLE_EQ(dept->deptGroupIcon()->frame().midY(), dept->avatar()->frame().midY());
  EXPECT_DOUBLE_EQ(dept->titleLabel()->frame().x(), avatarRight + 33);
  EXPECT_TRUE(plain->deptGroupIcon()->isHidden());
  EXPECT_DOUBLE_EQ(plain->titleLabel()->frame().x(), avatarRight + 10);
  EXPECT_DOUBLE_EQ(plain->avatar()->frame().width(), 40);
  // The line separates a row from the one below it, so rows 0 and 1 have it and row 2, the last,
  // does not.
  EXPECT_FALSE(dept->lineView()->isHidden());
  EXPECT_FALSE(plain->lineView()->isHidden());
  EXPECT_TRUE(cell<IMCommonSelectGroupCell>(page, table, 2)->lineView()->isHidden());
  EXPECT_DOUBLE_EQ(plain->lineView()->frame().x(), 60);
}

TEST_F(PickerPagesTest, AGroupTapOrAvatarTapReportsTheGroupAndTheSearchCoversRecentsAndGroups) {
  groupConversation(1, "Chess");
  std::vector<std::string> chosen;
  auto page = std::make_shared<IMCommonSelectGroupViewController>();
  // Set before the page is pushed, so that rows and search can already reach it when they are
  // used.
  page->onGroupCellClickBlock = [&](const IMSGroup& g) { chosen.push_back(g.name); };
  open(page, 1);
  // The row and its avatar are separate touch targets leading to the same callback, hence "Chess"
  // twice.
  ASSERT_TRUE(ui->selectRow(page->tableView(), 0, 0)) << ui->lastFailure();
  ASSERT_TRUE(ui->tap(cell<IMCommonSelectGroupCell>(page, page->tableView(), 0)->avatar()))
      << ui->lastFailure();
  EXPECT_EQ(chosen, (std::vector<std::string>{"Chess", "Chess"}));
  // The row must not stay selected after the tap, since the page remains open and the same row can
  // be chosen again.
  EXPECT_FALSE(page->tableView()->indexPathForSelectedRow());
  // The search bar heads the table; the search covers recent group chats and groups.
  EXPECT_EQ(page->tableView()->tableHeaderView(), page->commonSearchComponent()->searchBar());
  ASSERT_EQ(searchImps.size(), 1u);
  // 0x05 is 0x01 | 0x04. The account page below shares the 0x01 and has 0x08 in place of 0x04.
  EXPECT_EQ(searchImps[0]->options, 0x05);
  EXPECT_EQ(searchImps[0]->recentTypeOptions, 2);
  EXPECT_EQ(page->commonSearchComponent()->style(), 0);
  // A group found by the search is reported the same way.
  page->commonSearchComponent()->searchImp()->onGroupCellClickBlock()(fake->groups[0]);
  // The two taps made two entries; calling the search's own callback adds the third without any
  // result being on screen.
  EXPECT_EQ(chosen.size(), 3u);
}

TEST_F(PickerPagesTest, AccountRowsAreTheSubscribedAccountsOfRecentAccountChatsInOrder) {
  accountConversation(1, 100);
  accountConversation(2, 300);
  accountConversation(3, 200);  // no longer subscribed
  // A chat with a person is among the recents too, and must not take up a row here.
  person(42, FakeSearchSDK::user(42, "Alice"));
  // The subscribed list has News first, while the chats have Library (300) before News (100). The
  // rows below come out as Library, News, so their order is taken from the chats and not from this
  // list.
  fake->subscribed = {FakeSearchSDK::account(1, "News"), FakeSearchSDK::account(2, "Library")};
  fake->subscribed[1].content = "Opening hours and new books";
  std::vector<std::uint64_t> chosen;
  auto page = std::make_shared<IMCommonSelectPublicAccountsViewController>();
  page->onPublicAccountsCellClickBlock = [&](const IMSOfficialAccount& a) { chosen.push_back(a.pspId); };
  open(page, 2);

  EXPECT_EQ(page->navigationItem().title(), text("IMCommonSelect_Select_PublicAccount_Title"));
  const auto& table = page->tableView();
  const auto first = cell<IMCommonSelectPublicAccountCell>(page, table, 0);
  const auto last = cell<IMCommonSelectPublicAccountCell>(page, table, 1);
  EXPECT_EQ(first->titleLabel()->text(), "Library");
  EXPECT_EQ(first->contentLabel()->text(), "Opening hours and new books");
  EXPECT_DOUBLE_EQ(first->titleLabel()->frame().y(), 10.5);
  // The second text hangs from the bottom of the title, so its place follows the title's height.
  EXPECT_DOUBLE_EQ(first->contentLabel()->frame().y(), first->titleLabel()->frame().maxY() + 6.5);
  EXPECT_DOUBLE_EQ(first->contentLabel()->frame().x(), first->titleLabel()->frame().x());
  EXPECT_EQ(last->titleLabel()->text(), "News");
  EXPECT_FALSE(first->lineView()->isHidden());
  EXPECT_TRUE(last->lineView()->isHidden());

  // Row 1 is News (1) and the avatar tapped next belongs to row 0, Library (2), which gives {1,
  // 2}.
  ASSERT_TRUE(ui->selectRow(table, 0, 1)) << ui->lastFailure();
  ASSERT_TRUE(ui->tap(first->avatar())) << ui->lastFailure();
  EXPECT_EQ(chosen, (std::vector<std::uint64_t>{1, 2}));
  ASSERT_EQ(searchImps.size(), 1u);
  EXPECT_EQ(searchImps[0]->options, 0x09);
  EXPECT_EQ(searchImps[0]->recentTypeOptions, 4);
}

TEST_F(PickerPagesTest, ServerSearchWidensTheAccountSearch) {
  auto page = std::make_shared<IMCommonSelectPublicAccountsViewController>();
  // Set before the push, so the flag is in place by the time the page is on screen with its
  // search.
  page->isSupportNetworkSearch = true;
  open(page, 0);
  ASSERT_EQ(searchImps.size(), 1u);
  // 0x19 is the page's usual 0x09 with 0x10 added by the flag.
  EXPECT_EQ(searchImps[0]->options, 0x19);
}

TEST_F(PickerPagesTest, WithoutRecentAccountChatsTheSubscribedListIsNotAskedAndNoRowsShow) {
  person(42, FakeSearchSDK::user(42, "Alice"));
  groupConversation(1, "Chess");
  fake->subscribed = {FakeSearchSDK::account(1, "News")};
  auto page = open(std::make_shared<IMCommonSelectPublicAccountsViewController>(), 0);
  // The page looks for account chats among the recents first. With a person and a group there but
  // no account, it has nothing to match and never reads the subscribed list.
  EXPECT_EQ(fake->subscribeListReads, 0);
  EXPECT_EQ(page->tableView()->numberOfRows(0), 0);
  // The search bar's place at the head of the table doesn't depend on there being rows.
  EXPECT_TRUE(page->tableView()->tableHeaderView());
}

TEST_F(PickerPagesTest, ASubscribedListNotLoadedYetGivesNoRows) {
  accountConversation(1, 100);
  // The account is in the list, so the empty table below is the result of the failed read and not
  // of a missing match.
  fake->subscribed = {FakeSearchSDK::account(1, "News")};
  fake->subscribeListFails = true;  // "IMSDK/PSP_INIT"
  auto page = open(std::make_shared<IMCommonSelectPublicAccountsViewController>(), 0);
  // Unlike the test above, an account chat exists, so the list is read; one failed read is not
  // followed by a second.
  EXPECT_EQ(fake->subscribeListReads, 1);
  EXPECT_EQ(page->tableView()->numberOfRows(0), 0);
}

TEST_F(PickerPagesTest, BothPagesStayInPortrait) {
  // The pages are const and never pushed: both questions must be answerable before any view is
  // loaded.
  const IMCommonSelectGroupViewController groups;
  const IMCommonSelectPublicAccountsViewController accounts;
  EXPECT_FALSE(groups.shouldAutorotate());
  EXPECT_EQ(accounts.supportedInterfaceOrientations(), plat::kOrientationPortrait);
}

}  // namespace
