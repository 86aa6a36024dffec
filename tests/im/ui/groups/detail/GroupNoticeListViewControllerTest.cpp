/*
 * Checks the paged list of a group's notices, both for plain readers and for managers who may
 * post, change and delete. Tests fill groupsSdk->notices, open the list and pull for more, then
 * compare the shown ids with the recorded requests, whose text carries offset and page size. The
 * central rule is that the next offset follows the rows added or removed locally, so paging
 * neither repeats nor skips a notice. Editing goes through the shared text editor, and failures
 * surface as a toast while the rows stay as they were.
 */
#include "im/ui/groups/detail/GroupNoticeListViewController.h"

#include "im/ui/groups/EditInfoViewController.h"
#include "im/ui/groups/lists/MyGroupsTestSupport.h"
#include "im/ui/shell/CommonMethods.h"
#include "platform/notify/Reachability.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TextMetrics.h"
#include "uikit/QYVLoadMoreContentView.h"
#include "uikit/QYVPullToRefresh.h"

namespace {

// Holds group 8 and the helpers that open its list. The group's values are set in SetUp, before a
// test can hand it to a page.
class GroupNoticeListTest : public MyGroupsTest {
 protected:
  void SetUp() override {
    MyGroupsTest::SetUp();
    plat::Reachability::shared()->startMonitoring();
    plat::Reachability::shared()->setStatus(plat::Reachability::Status::ReachableViaWiFi);
    group.groupId = 8;
    group.name = "readers";
  }
  void TearDown() override {
    plat::Reachability::resetShared();
    MyGroupsTest::TearDown();
  }
  // Numbers the notices from 1 in stored order, so an id is one more than its offset: offset 15 is
  // notice 16. The paging checks below rest on this.
  void addNotices(std::uint32_t count) {
    for (std::uint32_t i = 1; i <= count; ++i) {
      IMSGroupNotice notice;
      notice.noticeId = i;
      notice.groupId = 8;
      notice.content = "notice " + std::to_string(i);
      groupsSdk->notices[8].push_back(notice);
    }
  }
  std::shared_ptr<GroupNoticeListViewController> openList(bool manage) {
    auto home = std::make_shared<plat::ViewController>();
    home->setTitle("home");
    navigation = showPage(home);
    auto page = GroupNoticeListViewController::initWithGroup(group, manage);
    navigation->pushViewController(page, false);
    settleAll();
    return page;
  }
  static std::vector<std::uint32_t> ids(const std::shared_ptr<GroupNoticeListViewController>& page) {
    std::vector<std::uint32_t> out;
    for (const auto& n : page->aryGroupNotice())
      out.push_back(n.noticeId);
    return out;
  }
  // Both ends are included: span(1, 15) has fifteen ids.
  static std::vector<std::uint32_t> span(std::uint32_t first, std::uint32_t last) {
    std::vector<std::uint32_t> out;
    for (auto i = first; i <= last; ++i)
      out.push_back(i);
    return out;
  }
  // Triggers the load-more control as a user's pull would, then runs the animation and the request
  // to their end, so the new rows can be read on return.
  void pull(const std::shared_ptr<GroupNoticeListViewController>& page) {
    QYV_beginLoadMore(*page->tableView());
    ui->runAnimations();
    settleAll();
  }
  // Reads the flag of the load-more control: 0 while more may follow, 1 once the list has ended.
  // The table must already have its control with this kind of content view, as the casts are used
  // unchecked.
  static long long noMore(const std::shared_ptr<GroupNoticeListViewController>& page) {
    const auto control = PullToRefresh::loadMoreControl(*page->tableView());
    return std::dynamic_pointer_cast<QYVLoadMoreContentView>(control->containView())->loadMoreFlag();
  }
  // Keeps the order of the requests. "notices 8 15+15" is group 8, offset 15, up to fifteen rows.
  std::vector<std::string> noticeCalls() const {
    std::vector<std::string> out;
    for (const auto& c : groupsSdk->calls)
      if (c.rfind("notices", 0) == 0) out.push_back(c);
    return out;
  }
  // Null when the top page is not an editor, so callers assert on it before use.
  std::shared_ptr<EditInfoViewController> editor() const {
    return std::dynamic_pointer_cast<EditInfoViewController>(navigation->topViewController());
  }
  // Types into the open editor and submits.
  void submit(const std::string& text) {
    const auto edit = editor();
    // A failed ASSERT leaves this helper only; the calling test goes on and its next checks fail
    // too.
    ASSERT_TRUE(edit);
    // Empties the field first, so the submitted text is exactly the given one whatever the editor
    // opened with.
    edit->textView()->setText("");
    ASSERT_TRUE(ui->type(edit->textView(), text));
    edit->rightHeaderButtonClick();
    settleAll();
    ui->runAnimations();
  }

  IMSGroup group;
};

// The third page brings 10 rows where 15 were asked for, and that short page is what sets the flag
// to 1.
TEST_F(GroupNoticeListTest, FortyNoticesArriveAsFifteenFifteenAndTenThenNoMore) {
  addNotices(40);
  auto page = openList(false);
  EXPECT_EQ(ids(page), span(1, 15));
  // The first answer came before the control existed and still reached it.
  EXPECT_EQ(noMore(page), 0);
  pull(page);
  pull(page);
  EXPECT_EQ(noticeCalls(),
            (std::vector<std::string>{"notices 8 0+15", "notices 8 15+15", "notices 8 30+15"}));
  EXPECT_EQ(ids(page), span(1, 40));
  EXPECT_EQ(page->tableView()->numberOfRows(0), 40);
  EXPECT_EQ(noMore(page), 1);

  // Without notices the table is empty; a failure keeps the offset.
  groupsSdk->notices.clear();
  auto empty = openList(false);
  EXPECT_EQ(empty->tableView()->numberOfRows(0), 0);
  EXPECT_EQ(noMore(empty), 1);
  // The pull is made although the flag already says there is no more, so the request still goes
  // out and its error can show.
  groupsSdk->noticeError = HTTPOperationHelper::errorWithCode("IMG/NOT_MEMBER_DENIED");
  pull(empty);
  // The list holds no rows, yet the offset is 15: the empty first answer counted as a page, and
  // the failed second one did not move it to 30.
  EXPECT_EQ(empty->start(), 15u);
  EXPECT_EQ(hudTexts(empty->view()),
            std::vector<std::string>{imsdkErrorDescription(*groupsSdk->noticeError)});
}

// The rights given on opening decide everything here: no button in the bar, no disclosure mark, no
// deletion, and a selected row opens no editor.
TEST_F(GroupNoticeListTest, WithoutManagingRightsTheListIsReadOnly) {
  addNotices(3);
  auto page = openList(false);
  EXPECT_TRUE(page->navigationItem().rightBarButtonItems().empty());
  auto& table = *page->tableView();
  const auto cell = page->cellForRow(table, {0, 0});
  EXPECT_EQ(cell->accessoryType(), plat::TableViewCell::AccessoryType::None);
  EXPECT_EQ(cell->textLabel()->text(), "notice 1");
  EXPECT_FALSE(page->canEditRow(table, {0, 0}));
  ASSERT_TRUE(ui->selectRow(page->tableView(), 0, 1)) << ui->lastFailure();
  ui->runAnimations();
  EXPECT_EQ(navigation->topViewController(), page);
}

TEST_F(GroupNoticeListTest, APostedNoticeComesFirstAndPagingGoesOnWithoutRepeats) {
  addNotices(20);
  auto page = openList(true);
  ASSERT_EQ(page->navigationItem().rightBarButtonItems().size(), 1u);
  ASSERT_TRUE(ui->tap(page->navigationItem().rightBarButtonItems()[0]));
  ui->runAnimations();
  ASSERT_TRUE(editor());
  EXPECT_EQ(editor()->titleString(), T("GroupChatManageViewController_announce_new_notice"));
  EXPECT_EQ(editor()->inputLimit(), 255u);
  submit("meeting at nine");
  EXPECT_EQ(navigation->topViewController(), page);
  ASSERT_FALSE(page->aryGroupNotice().empty());
  EXPECT_EQ(page->aryGroupNotice()[0].content, "meeting at nine");
  // Fifteen loaded rows and the posted one, put in locally: no second list request was needed for
  // it.
  EXPECT_EQ(page->tableView()->numberOfRows(0), 16);
  pull(page);
  // The posted notice now stands at offset 0 and pushes the others down by one, so notice 16 is at
  // offset 16. Asking from 15 would bring notice 15 a second time.
  EXPECT_EQ(noticeCalls().back(), "notices 8 16+15");
  // Notices 1 to 20 each once, after the new one.
  std::vector<std::uint32_t> expected{9000};
  for (std::uint32_t i = 1; i <= 20; ++i)
    expected.push_back(i);
  EXPECT_EQ(ids(page), expected);
}

TEST_F(GroupNoticeListTest, AManagerChangesOneRowAndADeletionThatFailsKeepsTheRow) {
  addNotices(30);
  auto page = openList(true);
  auto& table = *page->tableView();
  EXPECT_EQ(page->cellForRow(table, {0, 2})->accessoryType(),
            plat::TableViewCell::AccessoryType::DisclosureIndicator);
  ASSERT_TRUE(ui->selectRow(page->tableView(), 0, 2)) << ui->lastFailure();
  ui->runAnimations();
  ASSERT_TRUE(editor());
  EXPECT_EQ(editor()->titleString(), T("GroupNoticeListViewController_edit_notice"));
  submit("changed");
  EXPECT_EQ(page->aryGroupNotice()[2].content, "changed");
  // The change replaces the text in place: row 2 was notice 3 and keeps that id.
  EXPECT_EQ(page->aryGroupNotice()[2].noticeId, 3u);
  EXPECT_EQ(page->cellForRow(table, {0, 2})->textLabel()->text(), "changed");

  EXPECT_TRUE(page->canEditRow(table, {0, 0}));
  EXPECT_EQ(page->titleForDeleteConfirmation(table, {0, 0}), T("RecentCell_btn_Title_Delete"));
  // With the error set the deletion is refused, so notice 1 must still lead the list and the
  // reason must show in the page.
  groupsSdk->operationError = HTTPOperationHelper::errorWithCode("IMG/NOT_ADMIN_DENIED");
  page->commitEditingStyle(table, plat::TableViewCell::EditingStyle::Delete, {0, 0});
  settleAll();
  EXPECT_EQ(ids(page).front(), 1u);
  EXPECT_EQ(hudTexts(page->view()),
            std::vector<std::string>{imsdkErrorDescription(*groupsSdk->operationError)});

  groupsSdk->operationError.reset();
  page->commitEditingStyle(table, plat::TableViewCell::EditingStyle::Delete, {0, 0});
  settleAll();
  EXPECT_EQ(ids(page), span(2, 15));
  // The next page starts one earlier, so notice 16 is not skipped.
  pull(page);
  // Fifteen rows less the deleted one give offset 14. The stored list now begins with notice 2, so
  // offset 14 is notice 16, and fifteen rows from there end at notice 30.
  EXPECT_EQ(noticeCalls().back(), "notices 8 14+15");
  EXPECT_EQ(ids(page), span(2, 30));
}

// A row's height is its text height plus 20, with 44 as the floor. The short text falls under the
// floor and the 300-letter one rises above it.
TEST_F(GroupNoticeListTest, RowsAreTallEnoughForTheirTextAndAtLeast44) {
  IMSGroupNotice shortOne;
  shortOne.noticeId = 1;
  shortOne.content = "short";
  IMSGroupNotice longOne;
  longOne.noticeId = 2;
  longOne.content = std::string(300, 'w');
  groupsSdk->notices[8] = {shortOne, longOne};
  auto page = openList(false);
  auto& table = *page->tableView();
  EXPECT_EQ(page->heightForRow(table, {0, 0}), 44);
  // Font size 14 and width 300 must agree with what the page measures with, or the last check
  // compares different layouts.
  const double measured =
      plat::TextMetrics::boundingSize(longOne.content, plat::Font::systemFont(14), 300).height;
  // Makes sure that the long text really passes the floor; otherwise the next line would not test
  // the measured branch.
  EXPECT_GT(measured + 20, 44);
  EXPECT_EQ(page->heightForRow(table, {0, 1}), measured + 20);
}

}  // namespace
