/*
 * Runs the group member page in its list, manage, managers and transfer modes against an SDK that
 * answers from a member table the tests fill. The fixture opens the page above a home page, and
 * the reads it makes are recorded as "members <group> <offset>+<count>", which is how paging and
 * refreshes are checked. Changes go from a button or row, through an alert or the picker where
 * there is one, to a request and then into the loaded list. Group notices are delivered to the
 * page as well, and it acts on those that carry its own group id. The group's role and the member
 * table have to be set before a page is opened.
 */
#include "im/ui/groups/members/GroupMemberModifyViewController.h"

#include "im/ui/groups/search/GroupSearchTestSupport.h"
#include "platform/ui/NavigationItem.h"
#include "support/ReadingTimeSteps.h"
#include "uikit/QYVLoadMoreContentView.h"
#include "uikit/QYVPullToRefresh.h"

using namespace std::chrono_literals;

namespace {

class GroupMemberModifyTest : public GroupSearchTest {
 protected:
  void SetUp() override {
    GroupSearchTest::SetUp();
    group.groupId = 70;
    group.name = "rowing";
    // Roles rank upwards: 1 is an ordinary member, 2 an administrator and 3 the owner. The user
    // owns the group unless a test lowers this.
    group.role = 3;
    group.convId = "g70";
  }
  // Members 2001.. with the given roles; the user (1001) is the first when `withMe`.
  void members(const std::vector<std::int32_t>& roles, bool withMe = false) {
    // Replaces the table the SDK answers from; a page that is already open sees the change with
    // its next read. Ids follow the position, so roles {2, 1} make 2001 an administrator and 2002
    // an ordinary member.
    auto& list = groupsSdk->members[70];
    list.clear();
    // The user's entry takes the group's current role, so a test that changes `group.role` has to
    // do so before calling this.
    if (withMe) list.push_back(RecordingGroupsSDK::member(1001, group.role));
    for (std::size_t i = 0; i < roles.size(); ++i)
      list.push_back(RecordingGroupsSDK::member(2001 + i, roles[i]));
  }
  // The mode is set before the page is pushed, and the first members have been read on return
  // unless answers are held. Each call builds a new navigation stack, so after a second call
  // `navigation` no longer refers to the earlier page's stack.
  std::shared_ptr<GroupMemberModifyViewController> openMembers(std::int64_t mode) {
    auto page = GroupMemberModifyViewController::initWithGroupInfo(group);
    page->setEShowWindFor(mode);
    auto home = std::make_shared<plat::ViewController>();
    home->setTitle("home");
    navigation = showPage(home);
    navigation->pushViewController(page, false);
    settleAll();
    return page;
  }
  // Starts the load as a pull at the list's foot does; the animations run first and then the
  // queued request and its answer.
  void pull(const std::shared_ptr<GroupMemberModifyViewController>& page) {
    QYV_beginLoadMore(*page->tableView());
    ui->runAnimations();
    settleAll();
  }
  // The flag of the list's load control: 0 while another page may follow, 1 once a read has shown
  // the end.
  static long long noMore(const std::shared_ptr<GroupMemberModifyViewController>& page) {
    const auto control = PullToRefresh::loadMoreControl(*page->tableView());
    return std::dynamic_pointer_cast<QYVLoadMoreContentView>(control->containView())->loadMoreFlag();
  }
  static std::vector<std::string> uris(const std::shared_ptr<GroupMemberModifyViewController>& page) {
    std::vector<std::string> out;
    for (const auto& m : page->aryGroupMember())
      out.push_back(m.uri);
    return out;
  }
  std::vector<std::string> memberCalls() const { return callsStartingWith("members"); }
  // Asks the page for a cell built from its present state, which also works for a row that is not
  // on screen. It is not the cell the list is showing, so a test that taps takes the cell from the
  // table instead.
  std::shared_ptr<GroupMemberCell> row(const std::shared_ptr<GroupMemberModifyViewController>& page,
                                       long index) {
    return std::dynamic_pointer_cast<GroupMemberCell>(page->cellForRow(*page->tableView(), {0, index}));
  }
  // Gives "" when there is no right item and "?" when there is one that holds no button, so an
  // unexpected item cannot pass for a missing one.
  std::string rightImage(const std::shared_ptr<GroupMemberModifyViewController>& page) {
    const auto items = page->navigationItem().rightBarButtonItems();
    if (items.empty()) return "";
    const auto button = std::dynamic_pointer_cast<plat::Button>(items[0]->customView());
    return button ? button->backgroundImageForState(plat::kStateNormal).name() : "?";
  }
  // Delivers the notice and waits for what it sets off, so a refresh has been asked for and,
  // unless held, answered on return.
  void groupNotice(std::int64_t type, plat::Value body) {
    notice(type, std::move(body));
    settleAll();
    ui->runAnimations();
  }
  std::vector<std::string> toasts(const std::shared_ptr<GroupMemberModifyViewController>& page) {
    return hudTexts(page->view());
  }

  IMSGroup group;
};

// The first read fills its page exactly, which cannot tell the page that these were all the
// members, so the flag stays 0. The second read brings nothing and sets it to 1, yet the offset
// still moves from 15 to 30: it counts what was asked for, not what came.
TEST_F(GroupMemberModifyTest, MembersComeFifteenAtATimeAndTheOffsetGrowsByFifteenEvenAfterAShortPage) {
  members(std::vector<std::int32_t>(15, 1));
  auto page = openMembers(GroupMemberModifyViewController::kMemberList);
  EXPECT_EQ(page->aryGroupMember().size(), 15u);
  EXPECT_EQ(noMore(page), 0);
  EXPECT_TRUE(toasts(page).empty());  // the loading toast went with the first page
  pull(page);
  EXPECT_EQ(memberCalls(), (std::vector<std::string>{"members 70 0+15", "members 70 15+15"}));
  EXPECT_EQ(page->start(), 30u);
  EXPECT_EQ(noMore(page), 1);
  EXPECT_EQ(page->heightForRow(*page->tableView(), {0, 0}), 57);
  EXPECT_EQ(page->nameLabel()->text(), "rowing");
  EXPECT_EQ(page->circleAvatarView()->accessibilityLabel(), "group 70");
}

TEST_F(GroupMemberModifyTest, ARefreshReloadsWhatWasLoadedAndNeverEmptiesTheList) {
  members(std::vector<std::int32_t>(20, 1));
  // The first read stays unanswered, which keeps the loading toast on show and the list empty when
  // the first notice comes.
  groupsSdk->hold = true;
  auto page = openMembers(GroupMemberModifyViewController::kMemberList);
  EXPECT_EQ(toasts(page),
            std::vector<std::string>{T("GroupMemberModifyViewController_getting_group_member")});
  // A member notice before the first page came: the refresh asks for one page, not for nothing.
  groupsSdk->hold = false;
  groupNotice(17, plat::Value::dictionary({{"gid", 70}}));
  // Nothing was loaded yet, so a refresh sized by the loaded rows would ask for none; one page of
  // 15 is the least it asks for.
  EXPECT_EQ(memberCalls().back(), "members 70 0+15");
  EXPECT_EQ(page->aryGroupMember().size(), 15u);
  groupsSdk->held.clear();  // the first page's late answer is not needed any more
  pull(page);
  EXPECT_EQ(memberCalls().back(), "members 70 15+15");
  // The second page brings only 5 of its 15, which makes 20 rows while the offset stands at 30.
  EXPECT_EQ(page->aryGroupMember().size(), 20u);
  // After two pages a refresh asks for both in one request.
  groupNotice(19, plat::Value::dictionary({{"gid", 70}}));
  // The refresh covers the paged range of 30 and not the 20 rows, so members who joined in the
  // meantime can fill the short second page.
  EXPECT_EQ(memberCalls().back(), "members 70 0+30");
  EXPECT_EQ(page->aryGroupMember().size(), 20u);
  // A notice of another group changes nothing.
  const auto calls = memberCalls().size();
  groupNotice(17, plat::Value::dictionary({{"gid", 71}}));
  // The notice is for group 71 and the page shows 70, so no read may follow.
  EXPECT_EQ(memberCalls().size(), calls);
  // A failed refresh resets the paging.
  groupsSdk->membersError = HTTPOperationHelper::errorWithCode("IMG/NOT_MEMBER_DENIED");
  groupNotice(25, plat::Value::dictionary({{"gid", 70}}));
  // Offset 0 and size 15 are the values of a first read, so the next load starts again from the
  // top.
  EXPECT_EQ(page->start(), 0u);
  EXPECT_EQ(page->size(), 15u);
  EXPECT_EQ(toasts(page), std::vector<std::string>{imsdkErrorDescription(*groupsSdk->membersError)});
}

// In the manage mode a button shows for members ranked below the user: role 3 may remove 2 and 1,
// role 2 only 1. In the managers mode it shows for role 2 alone, whatever the user's own role is,
// because there it takes the administrator role away.
TEST_F(GroupMemberModifyTest, DeleteButtonsFollowTheModeAndTheUsersRoleInTheManageState) {
  struct Case {
    std::int64_t mode;
    std::int64_t myRole;
    std::vector<bool> shown;  // for members of roles 3, 2, 1
  };
  const std::vector<Case> cases = {
      {GroupMemberModifyViewController::kMemberManage, 3, {false, true, true}},
      {GroupMemberModifyViewController::kMemberManage, 2, {false, false, true}},
      {GroupMemberModifyViewController::kManagers, 3, {false, true, false}},
      {GroupMemberModifyViewController::kManagers, 2, {false, true, false}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.mode) + " as " + std::to_string(c.myRole));
    // The role goes into the group before the page is made from it, so each case opens a page of
    // its own.
    group.role = c.myRole;
    members({3, 2, 1});
    auto page = openMembers(c.mode);
    EXPECT_EQ(rightImage(page), "general_top_icon_writing_normal.png");
    // Before the manage state is entered no row has its button on show, not even one the user may
    // remove.
    for (long i = 0; i < 3; ++i)
      EXPECT_TRUE(row(page, i)->btnAdd()->isHidden()) << i;
    // The sheet's destructive button enters the manage state.
    page->rightHeaderButtonClick();
    ASSERT_TRUE(ui->pressAlertButton(T("GroupMemberModifyViewController_delete_group_member")));
    EXPECT_EQ(page->eTableState(), 1);
    EXPECT_EQ(rightImage(page), "general_bottom_icon_erp_normal.png");
    for (long i = 0; i < 3; ++i)
      EXPECT_EQ(!row(page, i)->btnAdd()->isHidden(), c.shown[static_cast<std::size_t>(i)]) << i;
    // The owner and the administrator carry a grade label; an ordinary member's label has to be
    // empty, which also matters when cells are reused.
    EXPECT_EQ(row(page, 0)->lbGrade()->text(), T("GroupChatManageViewController_lb_Title_GroupMaster"));
    EXPECT_EQ(row(page, 1)->lbGrade()->text(), T("GroupMemberInfoViewController_manager"));
    EXPECT_EQ(row(page, 2)->lbGrade()->text(), "");
    // The right item leaves it again.
    page->rightHeaderButtonClick();
    EXPECT_EQ(page->eTableState(), 0);
    EXPECT_EQ(rightImage(page), "general_top_icon_writing_normal.png");
  }
  group.role = 3;
  auto list = openMembers(GroupMemberModifyViewController::kMemberList);
  // The plain list offers no right item even to the owner, so the manage state cannot be entered
  // from there.
  EXPECT_EQ(rightImage(list), "");
}

TEST_F(GroupMemberModifyTest, RemovingAMemberOrAnAdministratorAsksFirstAndReloads) {
  members({2, 1});
  auto page = openMembers(GroupMemberModifyViewController::kMemberManage);
  // The same method enters the manage state and leaves it again, so the number of calls matters
  // throughout this test.
  page->onEnterManageStatus();
  ui->settle();
  // The tap needs the cell that is really on screen, so it is taken from the table, after the list
  // has settled into the manage state.
  const auto shown = std::dynamic_pointer_cast<GroupMemberCell>(page->tableView()->cellForRow({0, 1}));
  ASSERT_TRUE(shown);
  ASSERT_TRUE(ui->tap(shown->btnAdd())) << ui->lastFailure();
  const auto alert = ui->currentAlert();
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->message, T("GroupMemberModifyViewController_be_sure_to_remove_user"));
  ASSERT_TRUE(ui->pressAlertButton(T("Common_msg_Cancel")));
  // Cancelling must send nothing; the request depends on the alert's confirm button.
  EXPECT_TRUE(callsStartingWith("remove").empty());
  ASSERT_TRUE(ui->tap(shown->btnAdd()));
  ASSERT_TRUE(ui->pressAlertButton(T("Common_msg_Confirm")));
  settleAll();
  EXPECT_EQ(callsStartingWith("remove"), std::vector<std::string>{"remove 70 2002"});
  // The removed member is gone from the list after the answer, and 2001 is left.
  EXPECT_EQ(uris(page), std::vector<std::string>{"2001"});

  // The table is filled anew for the second part: 2001 and 2002 are administrators and 2003 is an
  // ordinary member.
  members({2, 2, 1});
  auto managers = openMembers(GroupMemberModifyViewController::kManagers);
  managers->onEnterManageStatus();
  managers->deleteButtonDidClickWithIndexPath({0, 1});
  ASSERT_TRUE(ui->pressAlertButton(T("Common_msg_Confirm")));
  settleAll();
  // In the managers mode the same button sends another request: 2002 loses the administrator role
  // and stays in the group. The prefix is the longer one because "remove" alone would also match
  // the removal made above.
  EXPECT_EQ(callsStartingWith("removeAdmin"), std::vector<std::string>{"removeAdmin 70 2002"});
  EXPECT_EQ(toasts(managers),
            std::vector<std::string>{T("GroupMemberModifyViewController_remove_manager_success")});
  // The member keeps the second place in the list, with role 1 in place of 2.
  EXPECT_EQ(managers->aryGroupMember()[1].role, 1);

  // Outside the manage state a delete press does nothing; a failure shows its text.
  managers->onEnterManageStatus();
  // The manage state has just been left by the second call, so this press must not even raise the
  // alert.
  managers->deleteButtonDidClickWithIndexPath({0, 0});
  EXPECT_FALSE(ui->currentAlert());
  managers->onEnterManageStatus();
  groupsSdk->operationError = HTTPOperationHelper::errorWithCode("IMG/NOT_ADMIN_DENIED");
  // 2001 is still an administrator, so the alert comes and the request goes out; only its answer
  // fails.
  managers->deleteButtonDidClickWithIndexPath({0, 0});
  ASSERT_TRUE(ui->pressAlertButton(T("Common_msg_Confirm")));
  settleAll();
  EXPECT_EQ(toasts(managers), std::vector<std::string>{imsdkErrorDescription(*groupsSdk->operationError)});
}

TEST_F(GroupMemberModifyTest, InvitingFixesTheLoadedMembersAndAdministratorsComeFromOrdinaryMembers) {
  members({2, 1});
  auto page = openMembers(GroupMemberModifyViewController::kMemberManage);
  ASSERT_TRUE(ui->tap(page->btnAddMember())) << ui->lastFailure();
  ui->runAnimations();
  auto picker = std::dynamic_pointer_cast<IMCommonSelectPage>(navigation->topViewController());
  ASSERT_TRUE(picker);
  EXPECT_EQ(picker->options(), 0x11);
  EXPECT_TRUE(picker->isMultiple());
  // Members already loaded are fixed in the picker, so they cannot be invited a second time; an
  // unknown id such as 3000 is free.
  EXPECT_TRUE(picker->isForceSelectedUid(2001));
  EXPECT_FALSE(picker->isForceSelectedUid(3000));
  picker->onMultiSelectFinished({3000, 3001});
  ui->runAnimations();
  // The picker closes as soon as the choice is made. This is checked before the queued work is
  // settled, and the toast below tells how the invitation went.
  EXPECT_EQ(navigation->topViewController(), page);
  settleAll();
  EXPECT_EQ(callsStartingWith("invite"), std::vector<std::string>{"invite 70 3000,3001"});
  EXPECT_EQ(toasts(page),
            std::vector<std::string>{T("GroupChatManageViewController_add_group_member_invite_sent")});

  auto managers = openMembers(GroupMemberModifyViewController::kManagers);
  EXPECT_EQ(managers->btnAddMember()->titleForState(plat::kStateNormal),
            T("GroupMemberModifyViewController_add_manager"));
  managers->onAddGroupMember();
  ui->runAnimations();
  picker = std::dynamic_pointer_cast<IMCommonSelectPage>(navigation->topViewController());
  ASSERT_TRUE(picker);
  // The rule is turned round for administrators: only a loaded member of role 1 can be picked, and
  // anybody else is fixed, strangers included.
  EXPECT_TRUE(picker->isForceSelectedUid(2001));   // already an administrator
  EXPECT_FALSE(picker->isForceSelectedUid(2002));  // an ordinary member
  EXPECT_TRUE(picker->isForceSelectedUid(3000));   // not a member
  picker->onMultiSelectFinished({2002});
  // Read before the queue is settled, because the waiting toast goes away with the answer.
  EXPECT_EQ(toasts(managers), std::vector<std::string>{T("AddFriendMainViewController_alert_Title_waiting")});
  settleAll();
  ui->runAnimations();
  EXPECT_EQ(callsStartingWith("addAdmins"), std::vector<std::string>{"addAdmins 70 2002"});
  EXPECT_TRUE(toasts(managers).empty());
  // The open list shows 2002 as an administrator, with role 2 in place of 1.
  EXPECT_EQ(managers->aryGroupMember()[1].role, 2);
}

TEST_F(GroupMemberModifyTest, OnlyTheOwnerHandsTheGroupToAnotherMember) {
  // The user stands in the first row with role 3, followed by 2001 and 2002 as ordinary members.
  // Row indexes below count the user's row.
  members({1, 1}, true);
  auto page = openMembers(GroupMemberModifyViewController::kTransferOwner);
  ASSERT_TRUE(ui->selectRow(page->tableView(), 0, 0)) << ui->lastFailure();
  EXPECT_EQ(toasts(page),
            std::vector<std::string>{T("GroupMemberModifyViewController_hub_Msg_CantTransferSelf")});
  // The user's own row is refused by the page itself, with a notice and no request.
  EXPECT_TRUE(callsStartingWith("transfer").empty());
  // Lets the refusal notice run out, so it is neither in the way of the next row nor counted among
  // the toasts read there.
  time.advance(support::seconds(support::kPastAnyNotice));
  ui->runAnimations();

  groupsSdk->answeredGid = 99;  // an answer about another group changes nothing here
  ASSERT_TRUE(ui->selectRow(page->tableView(), 0, 1));
  settleAll();
  EXPECT_EQ(callsStartingWith("transfer"), std::vector<std::string>{"transfer 70 2001"});
  // The request was for group 70 and the answer names 99, so the page goes on waiting: its
  // progress notice stays and no success is shown.
  EXPECT_EQ(toasts(page),
            std::vector<std::string>{T("GroupMemberModifyViewController_hub_Msg_GroupInTransfer")});
  const auto reads = memberCalls().size();

  groupsSdk->answeredGid.reset();
  // (The staying notice covers the list; the row is picked through the list's delegate.)
  page->didSelectRow(*page->tableView(), {0, 2});
  settleAll();
  // The matching answer leads to exactly one new read of the members, from which the list learns
  // the new roles.
  EXPECT_EQ(memberCalls().size(), reads + 1);
  EXPECT_EQ(toasts(page), std::vector<std::string>{T("GroupMemberModifyViewController_update_success")});
  // 2002, in the third row, is the owner now.
  EXPECT_EQ(page->aryGroupMember()[2].role, 3);

  // The role is lowered before another page is opened. A user who is no owner is told so when
  // picking a row that would otherwise start the transfer.
  group.role = 2;
  auto notOwner = openMembers(GroupMemberModifyViewController::kTransferOwner);
  ASSERT_TRUE(ui->selectRow(notOwner->tableView(), 0, 1));
  EXPECT_EQ(toasts(notOwner),
            std::vector<std::string>{T("GroupMemberModifyViewController_you_are_not_lord_transfer_limit")});
}

TEST_F(GroupMemberModifyTest, ARowOpensTheMembersChatExceptTheUsersOwnAndAnAvatarRaisesThePortraitEvent) {
  members({1}, true);
  sdk->addPerson(2001);
  auto page = openMembers(GroupMemberModifyViewController::kMemberList);
  ASSERT_TRUE(ui->selectRow(page->tableView(), 0, 0));
  ui->runAnimations();
  // The user's own row opens nothing, so the page is still on top.
  EXPECT_EQ(navigation->topViewController(), page);
  ASSERT_TRUE(ui->selectRow(page->tableView(), 0, 1));
  ui->runAnimations();
  EXPECT_EQ(top(), "MessageViewController");
  // Takes the chat away without animation, so the member page is on top again before the avatar is
  // tried.
  navigation->popViewController(false);
  settleAll();

  // The avatar press goes straight to the page's handler. It opens no chat by itself but raises
  // one event, with the member's id as text.
  page->userfaceDidClickWithIndexPath({0, 1});
  const auto events = EventListener::received("im_click_portrait");
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].param["uid"].stringValue(), "2001");
}

TEST_F(GroupMemberModifyTest, TheMemberLeftNoticeReadsTheMemberFromUriAndARoleChangeSetsTheRightItem) {
  members({1});
  auto page = openMembers(GroupMemberModifyViewController::kMemberManage);
  // Someone else left: the list refreshes; a notice without text shows no empty toast.
  groupNotice(20, plat::Value::dictionary({{"gid", 70}, {"uri", "2001"}, {"uriName", "Ann"}}));
  // The first member read was the same request, so this holds the refresh to asking from the top
  // again for one page.
  EXPECT_EQ(memberCalls().back(), "members 70 0+15");
  EXPECT_TRUE(toasts(page).empty());
  // 2001 is not the user, so the page stays open; the last notice of this test shows the other
  // case.
  EXPECT_EQ(top(), "GroupMemberModifyViewController");

  // A lowered role takes the right item away, a raised one gives it back; the table state stays.
  page->onEnterManageStatus();
  // `uris` lists the members concerned and `roleLevel` is their new role. 1001 is the user, who
  // drops to 1 and loses the right item, while the manage state entered above stays on.
  groupNotice(22,
              plat::Value::dictionary({{"gid", 70}, {"uris", plat::Value::array({1001})}, {"roleLevel", 1}}));
  EXPECT_EQ(rightImage(page), "");
  EXPECT_EQ(page->eTableState(), 1);
  // Raises 1002, who is not the user. The right item must stay away although the new role would be
  // enough to have it.
  groupNotice(22,
              plat::Value::dictionary({{"gid", 70}, {"uris", plat::Value::array({1002})}, {"roleLevel", 2}}));
  EXPECT_EQ(rightImage(page), "");
  groupNotice(22,
              plat::Value::dictionary({{"gid", 70}, {"uris", plat::Value::array({1001})}, {"roleLevel", 2}}));
  EXPECT_EQ(rightImage(page), "general_top_icon_writing_normal.png");

  // The user left: the stack returns to its root.
  groupNotice(20, plat::Value::dictionary({{"gid", 70}, {"uri", "1001"}, {"uriName", "Me"}}));
  // The member who left is the user this time, told by `uri`, so the page cannot stay open and
  // everything above the home page is closed.
  EXPECT_EQ(top(), "home");
}

}  // namespace
