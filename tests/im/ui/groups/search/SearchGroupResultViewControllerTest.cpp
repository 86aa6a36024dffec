/*
 * Checks the page that lists found groups, from its first rows to applying for membership. The
 * opener hands over the first page of rows, the search type, the keyword and the more flag, so the
 * page itself asks only from offset 20 on. Choosing a row opens a sheet, and from there an
 * application goes to the server at once, asks for a note first, or ends without a request,
 * depending on the group's join policy and on whether the user is already in it. Tapping the
 * avatar skips the sheet.
 */
#include "im/ui/groups/search/SearchGroupResultViewController.h"

#include "im/ui/groups/SearchGroupResultTableViewCell.h"
#include "im/ui/groups/detail/GroupDetailInfoViewController.h"
#include "im/ui/groups/search/GroupSearchTestSupport.h"
#include "platform/base/Text.h"
#include "support/ReadingTimeSteps.h"
#include "uikit/QYVLoadMoreContentView.h"
#include "uikit/QYVPullToRefresh.h"

using namespace std::chrono_literals;

namespace {

class SearchGroupResultTest : public GroupSearchTest {
 protected:
  std::shared_ptr<SearchGroupResultViewController> openResults(const plat::Value& firstPage, bool more,
                                                               std::int64_t type = 1,
                                                               const std::string& keyword = "go") {
    // The fields are filled before open(), because the page takes its rows, load-more state and
    // empty view from them when it is shown.
    auto page = std::make_shared<SearchGroupResultViewController>();
    page->arrResult = GroupListItem::listFromJSON(firstPage);
    page->groupSearchType = type;
    page->strKeyWord = keyword;
    page->isMoreData = more;
    return open(page);
  }
  static long long noMore(plat::TableView& table) {
    const auto control = PullToRefresh::loadMoreControl(table);
    return std::dynamic_pointer_cast<QYVLoadMoreContentView>(control->containView())->loadMoreFlag();
  }
  void loadMore(plat::TableView& table) {
    QYV_beginLoadMore(table);
    ui->runAnimations();
    settleAll();
  }
  // Taps the row and picks the sheet's button.
  void choose(const std::shared_ptr<SearchGroupResultViewController>& page, long row,
              const std::string& key) {
    ASSERT_TRUE(ui->selectRow(page->tableView(), 0, row)) << ui->lastFailure();
    const auto sheet = ui->currentAlert();
    ASSERT_TRUE(sheet);
    // The sheet offers the same three buttons whatever the group's policy; the policy matters only
    // after a choice.
    EXPECT_EQ(sheet->buttons,
              (std::vector<std::string>{T("SearchGroupResultViewController_apply_for_join_group"),
                                        T("GroupChatManageViewController_look_group_information"),
                                        T("Common_msg_Cancel")}));
    ASSERT_TRUE(ui->pressAlertButton(T(key))) << ui->lastFailure();
    settleAll();
  }
  std::vector<std::string> hints(const std::shared_ptr<SearchGroupResultViewController>& page) {
    return hudTexts(page->view());
  }
};

TEST_F(SearchGroupResultTest, FurtherResultsComeTwentyAtATimeFromTwentyOn) {
  groupsSdk->serverTotal = 50;
  auto page = openResults(groupItems(1, 20), true, 0, "123");
  // The first twenty rows were handed over, so the offset starts at 20 without a request.
  EXPECT_EQ(page->start(), 20u);
  auto& table = *page->tableView();
  EXPECT_EQ(noMore(table), 0);
  EXPECT_EQ(page->emptyView()->alpha(), 0);
  EXPECT_EQ(page->heightForRow(table, {0, 0}), 70);

  groupsSdk->serverItems = groupItems(21, 20);
  loadMore(table);
  groupsSdk->serverItems = groupItems(41, 10);
  loadMore(table);
  EXPECT_EQ(callsStartingWith("search"),
            (std::vector<std::string>{"search 0 123 20+20", "search 0 123 40+20"}));
  EXPECT_EQ(gids(page->arrResult), range(1, 50));
  EXPECT_EQ(table.numberOfRows(0), 50);
  // Counted in whole pages: 20 to start with plus two loads of 20 make 60, though only 50 rows
  // exist.
  EXPECT_EQ(page->start(), 60u);
  EXPECT_EQ(noMore(table), 1);

  // Without network the control closes and nothing is asked.
  plat::Reachability::shared()->setStatus(plat::Reachability::Status::NotReachable);
  loadMore(table);
  EXPECT_EQ(callsStartingWith("search").size(), 2u);
  // The control must close even when no request was sent, as no answer will come to close it.
  EXPECT_FALSE(PullToRefresh::loadMoreControl(table)->isRefreshing());

  // A failed page keeps the list and shows the error.
  plat::Reachability::shared()->setStatus(plat::Reachability::Status::ReachableViaWiFi);
  const auto error = HTTPOperationHelper::errorWithCode("IMSDK/NET_REQUEST_FAIL");
  groupsSdk->serverError = error;
  loadMore(table);
  EXPECT_EQ(hints(page), std::vector<std::string>{imsdkErrorDescription(error)});
  EXPECT_EQ(gids(page->arrResult), range(1, 50));
  EXPECT_FALSE(PullToRefresh::loadMoreControl(table)->isRefreshing());
}

TEST_F(SearchGroupResultTest, AnEmptyFirstPageShowsTheEmptyViewUntilARowExists) {
  groupsSdk->serverTotal = 30;
  auto page = openResults(plat::Value::array(), true);
  EXPECT_EQ(page->tableView()->numberOfRows(0), 0);
  EXPECT_EQ(page->emptyView()->alpha(), 1);
  EXPECT_EQ(page->emptyView()->lbTitle->text(), T("SearchGroupResultViewController_Empty_List"));
  groupsSdk->serverItems = groupItems(1, 1);
  loadMore(*page->tableView());
  EXPECT_EQ(page->emptyView()->alpha(), 0);
}

TEST_F(SearchGroupResultTest, ApplyingFollowsTheJoinPolicyAndTheAnswer) {
  struct Case {
    std::int64_t policy;
    std::uint64_t answer;
    bool sends;
    std::string hint;
  };
  // Policy 1 sends the request and the answer picks the hint: 1 joined, 2 waiting for approval, 3
  // refused, and 7, which has no text of its own, an empty hint. Policy 3 is refused on the spot
  // and policy 0 does nothing, so their answer value plays no part.
  const std::vector<Case> cases = {
      {1, 1, true, "SearchGroupResultViewController_join_group_success"},
      {1, 2, true, "AddressBookViewController_wait_for_review"},
      {1, 3, true, "AddressBookViewController_join_group_refuse"},
      {1, 7, true, ""},
      {3, 1, false, "AddressBookViewController_join_group_refuse"},
      {0, 1, false, ""},
  };
  std::uint64_t gid = 100;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.policy) + " answered " + std::to_string(c.answer));
    ++gid;
    groupsSdk->joinResult = c.answer;
    groupsSdk->calls.clear();
    auto page = openResults(groupItems(gid, 1, c.policy), false);
    choose(page, 0, "SearchGroupResultViewController_apply_for_join_group");
    // The trailing space is where the note would follow; policy 1 sends an empty one.
    EXPECT_EQ(callsStartingWith("join"), c.sends
                                             ? std::vector<std::string>{"join " + std::to_string(gid) + " "}
                                             : std::vector<std::string>{});
    // An empty hint has two meanings: with a request sent, a HUD with blank text is still there;
    // without one, no HUD appears at all.
    EXPECT_EQ(hints(page), c.hint.empty() && !c.sends
                               ? std::vector<std::string>{}
                               : std::vector<std::string>{c.hint.empty() ? "" : T(c.hint)});
  }
}

TEST_F(SearchGroupResultTest, AGroupTheUserBelongsToIsNotAskedFor) {
  // Membership comes from the user's own groups; the search row carries nothing about it.
  addGroup(9, "mine");
  auto page = openResults(groupItems(9, 1, 1), false);
  choose(page, 0, "SearchGroupResultViewController_apply_for_join_group");
  EXPECT_EQ(hints(page),
            std::vector<std::string>{T("SearchGroupResultViewController_you_are_already_in_group")});
  EXPECT_TRUE(callsStartingWith("join").empty());
  // The group is looked up once, and the page decides on that before any join request is sent.
  EXPECT_EQ(callsStartingWith("group 9"), std::vector<std::string>{"group 9"});
}

TEST_F(SearchGroupResultTest, TheNoteAlertTakesAtMost255CharactersAndTheApplyingHintWaitsForTheAnswer) {
  auto page = openResults(groupItems(30, 1, 2), false);
  choose(page, 0, "SearchGroupResultViewController_apply_for_join_group");
  const auto alert = page->noteAlert();
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->title(), T("SearchGroupResultViewController_apply_for_join_group"));
  EXPECT_EQ(alert->message(), T("SearchGroupResultViewController_input_remark_message"));
  const auto field = alert->textFieldAtIndex(0);
  ASSERT_TRUE(field);
  EXPECT_EQ(field->placeholder(), T("SearchGroupResultViewController_request_for_join_group"));
  ASSERT_TRUE(field->becomeFirstResponder());

  // Typing stops at 255 units.
  field->insertText(std::string(254, 'a'));
  // 254 plus one makes 255, so "b" is taken and "c" is refused.
  field->insertText("b");
  field->insertText("c");
  EXPECT_EQ(plat::text::utf16Length(field->text()), 255u);
  // A composition that runs past the limit is cut back once it is committed, never inside a
  // character: an emoji across the boundary goes whole.
  field->setText(std::string(254, 'a'));
  field->setSelectedRange({254, 0});
  // The emoji takes two UTF-16 units, so the composing text reaches 254 + 2 + 3 = 259. The limit
  // waits until the composition is committed.
  field->setMarkedText("\xF0\x9F\x98\x80xyz");
  EXPECT_GT(plat::text::utf16Length(field->text()), 255u);
  field->unmarkText();
  // Cutting at 255 would keep half of the emoji's pair, so the cut falls back to 254.
  EXPECT_EQ(field->text(), std::string(254, 'a'));

  field->setText("please");
  groupsSdk->joinResult = 2;
  ASSERT_TRUE(ui->pressAlertButton(T("Common_msg_Confirm")));
  // The applying hint stays until the answer's hint replaces it.
  EXPECT_EQ(callsStartingWith("join"), std::vector<std::string>{"join 30 please"});
  settleAll();
  EXPECT_EQ(hints(page), std::vector<std::string>{T("AddressBookViewController_wait_for_review")});
  time.advance(support::seconds(support::kPastAnyNotice));
  settleAll();
  ui->runAnimations();
  EXPECT_TRUE(hints(page).empty());
}

TEST_F(SearchGroupResultTest, AFailedRequestReplacesTheApplyingHintByTheErrorText) {
  auto page = openResults(groupItems(31, 1, 2), false);
  choose(page, 0, "SearchGroupResultViewController_apply_for_join_group");
  page->noteAlert()->textFieldAtIndex(0)->setText("hi");
  groupsSdk->serverError = HTTPOperationHelper::errorWithCode("IMSDK/GROUP_NUMBER_LIMIT");
  page->noteAlert()->pressButton(1);
  // Not settled yet, so the one HUD on the view is the applying hint; once settled, the error text
  // must stand in its place and not beside it.
  const auto shown = plat::ProgressHUD::allHUDsForView(page->view());
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0]->detailsLabelText(), T("SearchGroupResultViewController_apply_for_join"));
  settleAll();
  EXPECT_EQ(hints(page), std::vector<std::string>{imsdkErrorDescription(*groupsSdk->serverError)});
}

TEST_F(SearchGroupResultTest, TheInformationOpensFromTheSheetOrAtOnceFromTheAvatar) {
  auto page = openResults(groupItems(40, 2, 3), false);
  // Row 1 holds id 41. Policy 3 refuses applications but does not keep the information closed.
  choose(page, 1, "GroupChatManageViewController_look_group_information");
  ui->runAnimations();
  auto info = std::dynamic_pointer_cast<GroupDetailInfoViewController>(navigation->topViewController());
  ASSERT_TRUE(info);
  EXPECT_EQ(info->groupListItem().gid, 41u);
  navigation->popViewController(false);
  settleAll();

  auto cell =
      std::dynamic_pointer_cast<SearchGroupResultTableViewCell>(page->tableView()->cellForRow({0, 0}));
  ASSERT_TRUE(cell);
  ASSERT_TRUE(ui->tap(cell->avatarView())) << ui->lastFailure();
  ui->runAnimations();
  // The avatar bypasses row selection: no sheet opens and, checked last, no row stays selected.
  EXPECT_FALSE(ui->currentAlert());
  info = std::dynamic_pointer_cast<GroupDetailInfoViewController>(navigation->topViewController());
  ASSERT_TRUE(info);
  EXPECT_EQ(info->groupListItem().gid, 40u);
  EXPECT_FALSE(page->tableView()->indexPathForSelectedRow());
}

}  // namespace

// While a group's join request is out, applying to it again asks nothing more; once answered it
// may be asked again.
TEST_F(SearchGroupResultTest, ApplyingAgainWhileTheRequestIsOutAsksOnce) {
  auto page = openResults(groupItems(140, 1, 1), false);
  // A refusal leaves the user outside the group, so a later application is still possible.
  groupsSdk->joinResult = 3;
  // Answers are kept in `held` while this is set, which leaves the first request open during the
  // second tap.
  groupsSdk->hold = true;
  choose(page, 0, "SearchGroupResultViewController_apply_for_join_group");
  choose(page, 0, "SearchGroupResultViewController_apply_for_join_group");
  EXPECT_EQ(callsStartingWith("join"), std::vector<std::string>{"join 140 "});
  // Released before the held answers run, so that the next application is answered in the usual
  // way.
  groupsSdk->hold = false;
  for (auto& answer : groupsSdk->held)
    answer();
  groupsSdk->held.clear();
  settleAll();
  choose(page, 0, "SearchGroupResultViewController_apply_for_join_group");
  EXPECT_EQ(callsStartingWith("join"), (std::vector<std::string>{"join 140 ", "join 140 "}));
}
