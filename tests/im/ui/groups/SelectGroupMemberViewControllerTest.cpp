/*
 * Runs the group member page in its three types: 0 picks a member to mention, 1 is the member
 * list, 2 chooses a new owner. The tests fill the recording facade with givenGroup, then open
 * builds the page, pushes it and lets the member load finish. Later steps act through ui or call
 * the page directly, and the outcome is read from the member list, the HUD texts, the navigation
 * stack and the recorded calls. Setting hold keeps the facade's answers in held, so a test can
 * look at the page while it waits and then release them.
 */
#include <atomic>

#include "im/sdk/conversation/IMSSystemMessage.h"
#include "im/ui/groups/GroupsTestSupport.h"
#include "im/ui/groups/IMGroupMemberCell.h"
#include "im/ui/groups/SelectGroupMemberViewController.h"
#include "im/ui/shell/CommonMethods.h"
#include "platform/ui/AlertView.h"
#include "support/ReadingTimeSteps.h"
#include "support/RunMainUntil.h"

using namespace std::chrono_literals;

namespace {

using Page = SelectGroupMemberViewController;
using M = RecordingGroupsSDK;
// The number is also spelled out in the recorded calls compared below, such as "removeAdmin 88
// 2002", and in the conversation id, so they have to change together.
constexpr std::uint64_t kGid = 88;

// Expected texts are looked up as the page's own are, so the checks do not depend on the language
// the tests run in.
std::string T(const std::string& key) {
  return IMBundleManager::localizedText(key);
}

// Keeps the list's order, so comparing the result checks the order of the rows as well as who is
// in them.
std::vector<std::string> uris(const std::vector<IMSGroupMember>& members) {
  std::vector<std::string> list;
  for (const auto& m : members)
    list.push_back(m.uri);
  return list;
}

class SelectGroupMemberTest : public GroupsTest {
 protected:
  // Replaces the group list instead of adding to it, so a loop can call this for each case and
  // find one group with the roles just given.
  void givenGroup(std::int64_t myRole, std::int64_t tag, std::vector<IMSGroupMember> members) {
    IMSGroup group;
    group.groupId = kGid;
    group.role = myRole;
    group.tag = tag;
    group.convId = "g88";
    groupsSdk->groups = {group};
    groupsSdk->members[kGid] = std::move(members);
  }
  std::shared_ptr<Page> open(std::int64_t type) {
    auto page = Page::initWithGid(kGid, type);
    showSource();
    navigation->pushViewController(page, false);
    // The member load is answered during this settle. What a test sets on groupsSdk before open
    // affects the load; what it sets afterwards affects later requests.
    ui->settle();
    return page;
  }
  // Gives null when the uri is not listed or its row is not an IMGroupMemberCell, so callers check
  // the result or let the press on it fail.
  std::shared_ptr<IMGroupMemberCell> rowOf(const std::shared_ptr<Page>& page, const std::string& uri) {
    const auto& list = page->memberArray();
    for (std::size_t i = 0; i < list.size(); ++i)
      if (list[i].uri == uri)
        return std::dynamic_pointer_cast<IMGroupMemberCell>(
            page->tableView()->cellForRow({0, static_cast<long>(i)}));
    return nullptr;
  }
  // The row differs by page type, because types 0 and 2 leave out oneself: with members 1001 and
  // 2002 the row of 2002 is 1 in the member list and 0 in the transfer page. Gives -1 when the uri
  // is not listed.
  long indexOf(const std::shared_ptr<Page>& page, const std::string& uri) {
    const auto& list = page->memberArray();
    for (std::size_t i = 0; i < list.size(); ++i)
      if (list[i].uri == uri) return static_cast<long>(i);
    return -1;
  }
  // Long-presses the member's row and returns the button titles of the menu, cancel included, or
  // nothing when no menu opens. A missing row also gives nothing but fails the test, so it cannot
  // pass for a menu rightly left out.
  std::vector<std::string> menuFor(const std::shared_ptr<Page>& page, const std::string& uri) {
    const auto cell = rowOf(page, uri);
    EXPECT_TRUE(cell) << uri;
    if (!cell) return {};
    EXPECT_TRUE(ui->longPress(cell)) << ui->lastFailure();
    ui->settle();
    const auto alert = ui->currentAlert();
    if (!alert) return {};
    // The titles are copied first, then the menu is cancelled, so that the next case starts
    // without an alert on screen.
    auto buttons = alert->buttons;
    EXPECT_TRUE(ui->pressAlertButton(T("Common_msg_Cancel")));
    ui->settle();
    return buttons;
  }
  // Delivers a system message as an observer would receive it: the group is named in the JSON
  // content, the kind of notice in ext.
  void notice(std::int64_t type, std::uint64_t gid) {
    auto message = std::make_shared<IMSSystemMessage>();
    message->content = plat::Value::dictionary({{"gid", gid}}).toJSON();
    message->ext = plat::Value::dictionary({{"notifyType", type}});
    std::shared_ptr<IMSMessage> delivered = message;
    // The lambda holds the message by value, so it stays alive for as long as the facade keeps the
    // lambda.
    groupsSdk->notify([delivered](IMSObserver& observer) { observer.onMessageReceived(delivered); });
    ui->settle();
  }
  // Counts the loads of the whole list, which ask from 0 with the largest 32-bit number as the
  // limit. Tests compare the count before and after a step, since opening the page already adds a
  // load.
  std::size_t memberLoads() const {
    return std::count(groupsSdk->calls.begin(), groupsSdk->calls.end(), "members 88 0+4294967295");
  }
};

TEST_F(SelectGroupMemberTest, EachTypeListsItsMembersInTheGroupsOrder) {
  // Oneself stands second, not at an end, so leaving out that entry must close the gap and keep
  // the others in order. The last three members carry add types 1, 2 and 3 to tell guests from
  // organisation members.
  const std::vector<IMSGroupMember> members = {M::member(3003, 3), M::member(kMe, 2), M::member(2002, 1, 1),
                                               M::member(2003, 1, 2), M::member(2004, 1, 3)};
  struct Case {
    std::int64_t type, tag;
    std::vector<std::string> shown;
    std::string title;
  };
  // Type 1 is the one that lists oneself, and its title carries the count, here 5. Type 2 with tag
  // 4 also drops 2002 and 2003, whose add types 1 and 2 make them guests, and keeps 2004 with add
  // type 3.
  const std::vector<Case> cases = {
      {0, 4, {"3003", "2002", "2003", "2004"}, T("SelectMemberViewController_Title_Select_Contact")},
      {1,
       4,
       {"3003", "1001", "2002", "2003", "2004"},
       T("GroupMemberModifyViewController_lb_Title_GroupMenber") + "(5)"},
      {2, 0, {"3003", "2002", "2003", "2004"}, T("GroupChatManageViewController_lb_Title_TransferGroup")},
      // An organisation group leaves its guests out of the new owners.
      {2, 4, {"3003", "2004"}, T("GroupChatManageViewController_lb_Title_TransferGroup")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.type) + " tag " + std::to_string(c.tag));
    givenGroup(2, c.tag, members);
    const auto page = open(c.type);
    EXPECT_FALSE(page->isInitData());
    EXPECT_TRUE(hudTexts(page->view()).empty());
    EXPECT_EQ(uris(page->memberArray()), c.shown);
    EXPECT_EQ(page->navigationItem().title(), c.title);
    EXPECT_EQ(page->tableView()->numberOfRows(0), static_cast<long>(c.shown.size()));
  }
}

TEST_F(SelectGroupMemberTest, AFailedLoadShowsTheErrorAndAMissingGroupAsksNothing) {
  givenGroup(1, 0, {M::member(kMe)});
  // Set before the page opens, because the load it has to fail starts with the page.
  groupsSdk->membersError = HTTPOperationHelper::errorWithCode("IMG/NOT_MEMBER_DENIED");
  const auto page = open(1);
  // The flag is still true after a failed load, while the successful loads above leave it false.
  EXPECT_TRUE(page->isInitData());
  EXPECT_EQ(hudTexts(page->view()),
            std::vector<std::string>{imsdkErrorDescription(*groupsSdk->membersError)});
  time.advance(support::seconds(support::kPastAnyNotice));
  EXPECT_TRUE(hudTexts(page->view()).empty());

  // Cleared so that the comparison below sees the calls of the second page alone: it looks up
  // group 99 and, finding none, does not go on to ask for members.
  groupsSdk->calls.clear();
  const auto missing = Page::initWithGid(99, 1);
  navigation->pushViewController(missing, false);
  ui->settle();
  EXPECT_FALSE(missing->group());
  EXPECT_EQ(groupsSdk->calls, std::vector<std::string>{"group 99"});
}

TEST_F(SelectGroupMemberTest, SwipeToDeleteFollowsBothRolesAndTheAddType) {
  struct Case {
    std::int64_t myRole;
    std::int32_t role, addType;
    std::int64_t tag;
    bool deletable;
  };
  // A row can be deleted when one's own role is higher than the member's, except for add type 3 in
  // a group with tag 4. So 3 against 2 is allowed and 2 against 2 is not, while 3 against 1 is
  // refused once add type 3 and tag 4 meet.
  const std::vector<Case> cases = {
      {1, 1, 0, 0, false},                                            // an ordinary member removes nobody
      {2, 1, 0, 0, true},  {2, 2, 0, 0, false}, {2, 3, 0, 0, false},  // administrators remove members only
      {3, 1, 0, 0, true},  {3, 2, 0, 0, true},  {3, 3, 0, 0, false},
      {3, 1, 3, 4, false},  // an organisation member stays
      {3, 1, 3, 0, true},   // add type 3 means nothing outside organisation groups
      {2, 1, 2, 4, true},  {2, 2, 2, 4, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "me " << c.myRole << " member " << c.role << " add " << c.addType
                                    << " tag " << c.tag);
    // Puts oneself in row 0 and the member in row 1, so row 2 is the first one past the end.
    givenGroup(c.myRole, c.tag,
               {M::member(kMe, static_cast<std::int32_t>(c.myRole)), M::member(2002, c.role, c.addType)});
    const auto page = open(1);
    EXPECT_EQ(page->canEditRow(*page->tableView(), {0, 1}), c.deletable);
    EXPECT_FALSE(page->canEditRow(*page->tableView(), {0, 0}));  // never oneself
    EXPECT_FALSE(page->canEditRow(*page->tableView(), {0, 2}));  // past the list
  }
  // Only the member list deletes.
  givenGroup(3, 0, {M::member(kMe, 3), M::member(2002)});
  const auto transfer = open(2);
  // Row 0 is 2002 here, as the transfer page leaves out oneself. The owner could delete that
  // member in the member list, so the refusal comes from the page type.
  EXPECT_FALSE(transfer->canEditRow(*transfer->tableView(), {0, 0}));

  const auto page = open(1);
  EXPECT_EQ(page->titleForDeleteConfirmation(*page->tableView(), {0, 1}),
            T("GroupMemberViewController_Remove_Member"));
  // Calls what the table calls when the delete button of a swiped row is pressed. It may only ask;
  // the list is checked to be complete until the alert is confirmed.
  page->commitEditingStyle(*page->tableView(), plat::TableViewCell::EditingStyle::Delete, {0, 1});
  ui->settle();
  // Asked first, naming whom (no name known here: the uid).
  ASSERT_TRUE(ui->currentAlert());
  EXPECT_EQ(ui->currentAlert()->title, T("GroupMemberModifyViewController_be_sure_to_remove_user"));
  EXPECT_EQ(ui->currentAlert()->message, "2002");
  EXPECT_EQ(uris(page->memberArray()), (std::vector<std::string>{"1001", "2002"}));
  ASSERT_TRUE(ui->pressAlertButton(T("Common_msg_Confirm"))) << ui->lastFailure();
  ui->settle();
  EXPECT_EQ(uris(page->memberArray()), std::vector<std::string>{"1001"});
  EXPECT_TRUE(hudTexts(page->view()).empty());
}

// Compares the whole menu for each pair of roles, so an entry too many fails as well as one that
// is missing.
TEST_F(SelectGroupMemberTest, TheLongPressMenuOffersWhatTheRolesAllow) {
  const auto remove = T("GroupMemberViewController_Remove_Member");
  const auto add = T("GroupMemberModifyViewController_add_manager");
  const auto withdraw = T("GroupMemberModifyViewController_remove_manager");
  const auto cancel = T("Common_msg_Cancel");
  struct Case {
    std::int64_t myRole;
    std::int32_t role, addType;
    std::int64_t tag;
    std::vector<std::string> offered;  // without cancel; empty: no menu
  };
  // Removing follows the same rule as the swipe. Changing an administrator is left to the owner:
  // role 1 gives the entry to add, role 2 the one to withdraw. In the last case an organisation
  // member cannot be removed but can still be made administrator.
  const std::vector<Case> cases = {
      {1, 1, 0, 0, {}},
      {2, 1, 0, 0, {remove}},
      {2, 2, 0, 0, {}},
      {2, 1, 3, 4, {}},
      {2, 1, 2, 4, {remove}},
      // An administrator is not offered what the server refuses it: an administrator or the owner.
      {2, 2, 2, 4, {}},
      {2, 3, 1, 4, {}},
      {3, 1, 0, 0, {add, remove}},
      {3, 2, 0, 0, {withdraw, remove}},
      {3, 1, 3, 4, {add}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "me " << c.myRole << " member " << c.role << " add " << c.addType
                                    << " tag " << c.tag);
    givenGroup(c.myRole, c.tag,
               {M::member(kMe, static_cast<std::int32_t>(c.myRole)), M::member(2002, c.role, c.addType)});
    const auto page = open(1);
    const auto buttons = menuFor(page, "2002");
    // An empty menu is not shown at all, not even with cancel alone.
    if (c.offered.empty()) {
      EXPECT_TRUE(buttons.empty());
      continue;
    }
    auto expected = c.offered;
    // One more than offered, for cancel. It is taken out wherever it stands, and the rest must
    // match in order.
    EXPECT_EQ(buttons.size(), expected.size() + 1);
    EXPECT_NE(std::find(buttons.begin(), buttons.end(), cancel), buttons.end());
    std::erase(expected, std::string());
    std::vector<std::string> others;
    for (const auto& b : buttons)
      if (b != cancel) others.push_back(b);
    EXPECT_EQ(others, expected);
  }
  // Long-pressing oneself does nothing.
  givenGroup(3, 0, {M::member(kMe, 3), M::member(2002)});
  // The owner's role would allow the most, so the missing menu is due to the row being one's own.
  EXPECT_TRUE(menuFor(open(1), "1001").empty());
}

TEST_F(SelectGroupMemberTest, TheOwnerMakesAndWithdrawsAnAdministrator) {
  givenGroup(3, 0, {M::member(kMe, 3), M::member(2002)});
  const auto page = open(1);
  ASSERT_TRUE(ui->longPress(rowOf(page, "2002"))) << ui->lastFailure();
  ui->settle();
  // Held back from here on, after the page has loaded and the menu is open, so the role change is
  // the request that waits.
  groupsSdk->hold = true;
  ASSERT_TRUE(ui->pressAlertButton(T("GroupMemberModifyViewController_add_manager"))) << ui->lastFailure();
  ui->settle();
  // The waiting HUD stays until the answer comes.
  time.advance(5s);
  EXPECT_EQ(hudTexts(page->view()),
            std::vector<std::string>{T("AddFriendMainViewController_alert_Title_waiting")});
  groupsSdk->hold = false;
  // The held answers are moved out before they run, so an answer that leads to another request
  // cannot change the list being walked.
  for (auto& answer : std::exchange(groupsSdk->held, {}))
    answer();
  ui->settle();
  EXPECT_TRUE(hudTexts(page->view()).empty());
  // The member's role in the page's own list goes from 1 to 2 on the answer.
  EXPECT_EQ(page->memberArray()[1].role, 2);

  // The menu has to be opened again: with role 2 it now offers to withdraw, where it offered to
  // add before.
  ASSERT_TRUE(ui->longPress(rowOf(page, "2002"))) << ui->lastFailure();
  ui->settle();
  ASSERT_TRUE(ui->pressAlertButton(T("GroupMemberModifyViewController_remove_manager"))) << ui->lastFailure();
  ui->settle();
  // Withdrawing ends with a success notice, while making an administrator just takes the waiting
  // HUD away.
  EXPECT_EQ(hudTexts(page->view()),
            std::vector<std::string>{T("GroupMemberModifyViewController_remove_manager_success")});
  EXPECT_EQ(page->memberArray()[1].role, 1);
  EXPECT_NE(std::find(groupsSdk->calls.begin(), groupsSdk->calls.end(), "removeAdmin 88 2002"),
            groupsSdk->calls.end());

  // A refusal leaves the list as it was.
  groupsSdk->operationError = HTTPOperationHelper::errorWithCode("IMG/NOT_ADMIN_DENIED");
  // Called directly, so no confirmation comes first and the request goes straight to the facade's
  // refusal.
  page->removeMember("2002");
  ui->settle();
  EXPECT_EQ(hudTexts(page->view()),
            std::vector<std::string>{imsdkErrorDescription(*groupsSdk->operationError)});
  EXPECT_EQ(uris(page->memberArray()), (std::vector<std::string>{"1001", "2002"}));
}

TEST_F(SelectGroupMemberTest, TransferAsksFirstThenLeavesTheUserAnOrdinaryMember) {
  givenGroup(3, 0, {M::member(kMe, 3), M::member(2002), M::member(2003)});
  auto known = std::make_shared<UCUser>();
  known->setUid(2002);
  known->setNickName("Wang Fang");
  // Only 2002 has a name in memory. That gives one member for each form of the alert's message,
  // the name and the bare uid.
  GroupUserLoaders::shared().userInfoFromMemoryWithUid = [known](std::uint64_t uid) {
    return uid == 2002 ? known : nullptr;
  };
  const auto page = open(2);
  ASSERT_TRUE(ui->selectRow(page->tableView(), 0, indexOf(page, "2002"))) << ui->lastFailure();
  ui->settle();
  auto alert = ui->currentAlert();
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->title, T("SelectGroupMemberViewController_Sure_To_Transfer_Group"));
  EXPECT_EQ(alert->message, "Wang Fang");
  EXPECT_EQ(alert->buttons, (std::vector<std::string>{T("Common_msg_Cancel"), T("Common_msg_Confirm")}));
  ASSERT_TRUE(ui->pressAlertButton(T("Common_msg_Cancel")));
  ui->settle();
  // Counts the calls that begin with "transfer"; cancelling must not have sent one, whatever its
  // arguments.
  EXPECT_EQ(std::count_if(groupsSdk->calls.begin(), groupsSdk->calls.end(),
                          [](const std::string& c) { return c.rfind("transfer", 0) == 0; }),
            0);

  // Without a cached name the alert names the uid.
  ASSERT_TRUE(ui->selectRow(page->tableView(), 0, indexOf(page, "2003"))) << ui->lastFailure();
  ui->settle();
  ASSERT_TRUE(ui->currentAlert());
  EXPECT_EQ(ui->currentAlert()->message, "2003");
  // Set after the alert is up, so that the transfer itself waits for its answer.
  groupsSdk->hold = true;
  ASSERT_TRUE(ui->pressAlertButton(T("Common_msg_Confirm")));
  ui->settle();
  time.advance(30s);
  // Half a minute has passed on the test clock and the text is still there, so it ends with the
  // answer and not after a time.
  EXPECT_EQ(hudTexts(page->view()),
            std::vector<std::string>{T("GroupMemberModifyViewController_hub_Msg_GroupInTransfer")});
  groupsSdk->hold = false;
  // Taken before the answers are released, so that the reload they cause is counted and the load
  // from opening the page is not.
  const auto loadsBefore = memberLoads();
  for (auto& answer : std::exchange(groupsSdk->held, {}))
    answer();
  ui->settle();
  EXPECT_EQ(hudTexts(page->view()),
            std::vector<std::string>{T("GroupMemberModifyViewController_group_transfer_success")});
  EXPECT_EQ(memberLoads(), loadsBefore + 1);
  ASSERT_TRUE(page->group());
  // The user was the owner with role 3; the page must hold the new role, because the next tap is
  // judged by it.
  EXPECT_EQ(page->group()->role, 1);

  // Now an ordinary member: a tap gives the non-owner toast and no alert.
  time.advance(support::seconds(support::kPastAnyNotice));
  // The success notice has run out by now, so the HUD text read below can come from this tap
  // alone.
  ASSERT_TRUE(ui->selectRow(page->tableView(), 0, indexOf(page, "2002"))) << ui->lastFailure();
  ui->settle();
  EXPECT_FALSE(ui->currentAlert());
  EXPECT_EQ(hudTexts(page->view()),
            std::vector<std::string>{T("GroupMemberModifyViewController_you_are_not_lord_transfer_limit")});
}

TEST_F(SelectGroupMemberTest, ATransferAnswerForAnotherGroupChangesNothing) {
  givenGroup(3, 0, {M::member(kMe, 3), M::member(2002)});
  // The facade's answer now names gid 0 where the page shows 88, and the page must compare the two
  // before it acts on a success.
  groupsSdk->answeredGid = 0;
  const auto page = open(2);
  const auto loadsBefore = memberLoads();
  page->transferGroupOwner("2002");
  ui->settle();
  // Neither the reload nor the change of role to 1 that follows a matching answer may happen.
  EXPECT_EQ(memberLoads(), loadsBefore);
  EXPECT_EQ(page->group()->role, 3);
}

TEST_F(SelectGroupMemberTest, AMentionIsHandedOverOnceAndThePageLeavesOnce) {
  givenGroup(1, 0, {M::member(kMe), M::member(2002), M::member(2003)});
  // Stores each uri it is given, so a choice handed over twice would leave two entries and fail
  // the comparison.
  struct Recorder : SelectGroupMemberDelegate {
    std::vector<std::string> picked;
    void didSelectMember(const std::string& uri) override { picked.push_back(uri); }
  };
  auto delegate = std::make_shared<Recorder>();
  std::vector<std::string> blockPicked;
  const auto page = open(0);
  // Both receivers are set at once, since one must not keep the other from being told.
  page->setDelegate(delegate);
  page->setSelectBlock([&](const std::string& uri) { blockPicked.push_back(uri); });
  ASSERT_TRUE(ui->selectRow(page->tableView(), 0, indexOf(page, "2003"))) << ui->lastFailure();
  ui->settle();
  EXPECT_EQ(delegate->picked, std::vector<std::string>{"2003"});
  EXPECT_EQ(blockPicked, std::vector<std::string>{"2003"});
  // Only the picker left: the page below it is still there.
  EXPECT_EQ(navigation->topViewController(), source);
}

TEST_F(SelectGroupMemberTest, TheMemberListOpensThePersonChatButNotWithOneself) {
  givenGroup(1, 0, {M::member(kMe), M::member(2002)});
  sdk->addPerson(2002);
  std::vector<std::string> opened;
  // Stands in for the chat page: it notes which conversation was to be opened and gives an empty
  // page to push.
  IMScreens::shared().messageViewController = [&](const std::shared_ptr<IMSConversation>& conversation,
                                                  const plat::Value&) -> plat::ViewControllerPtr {
    opened.push_back(conversation->conversationID());
    return std::make_shared<plat::ViewController>();
  };
  const auto page = open(1);
  // Row 0 is oneself, the first of the members given. The tap itself succeeds, but no chat opens.
  ASSERT_TRUE(ui->selectRow(page->tableView(), 0, 0)) << ui->lastFailure();
  ui->settle();
  EXPECT_TRUE(opened.empty());
  ASSERT_TRUE(ui->selectRow(page->tableView(), 0, 1)) << ui->lastFailure();
  ui->settle();
  EXPECT_EQ(opened, std::vector<std::string>{"f2002"});
  EXPECT_NE(navigation->topViewController(), page);
}

// A member who is no friend yet: her chat is asked of the server. The page stays until it answers,
// then her chat opens; a member the server finds no chat for is told the request failed.
TEST_F(SelectGroupMemberTest, AMembersChatOpensOnTheServersAnswerOrItsFailureIsTold) {
  givenGroup(1, 0, {M::member(kMe), M::member(2002), M::member(2003)});
  sdk->addPerson(2002);
  std::vector<std::string> opened;
  IMScreens::shared().messageViewController = [&](const std::shared_ptr<IMSConversation>& conversation,
                                                  const plat::Value&) -> plat::ViewControllerPtr {
    opened.push_back(conversation->conversationID());
    return std::make_shared<plat::ViewController>();
  };
  const auto page = open(1);
  // Holds the conversation lookup back, so the time between the tap and the answer can be looked
  // at.
  sdk->holdLookups = true;
  ASSERT_TRUE(ui->selectRow(page->tableView(), 0, indexOf(page, "2002"))) << ui->lastFailure();
  ui->settle();
  EXPECT_TRUE(opened.empty());
  EXPECT_EQ(navigation->topViewController(), page);
  sdk->letLookupsGo();
  ui->settle();
  EXPECT_EQ(opened, std::vector<std::string>{"f2002"});
  EXPECT_NE(navigation->topViewController(), page);

  // The chat now covers the member list, so the list has to come back to the top before its next
  // row is tapped.
  navigation->popToViewController(page, false);
  ui->settle();
  // 2003 was not added as a person, so this lookup ends without a conversation. The count of
  // opened chats must stay at 1.
  ASSERT_TRUE(ui->selectRow(page->tableView(), 0, indexOf(page, "2003"))) << ui->lastFailure();
  ui->settle();
  EXPECT_EQ(opened.size(), 1u);
  EXPECT_EQ(navigation->topViewController(), page);
  EXPECT_EQ(hudTexts(page->view()), std::vector<std::string>{imsdkErrorDescription(
                                        HTTPOperationHelper::errorWithCode("IMSDK/NET_REQUEST_FAIL"))});
}

TEST_F(SelectGroupMemberTest, GroupNoticesReloadOrCloseTheStack) {
  givenGroup(2, 0, {M::member(kMe, 2), M::member(2002)});
  // These notices reload the members, and only when they name the page's own group. One load more,
  // not several, also shows that pages from earlier rounds no longer answer.
  for (const std::int64_t type : {17, 19, 20, 22}) {
    SCOPED_TRACE(type);
    const auto page = open(1);
    const auto before = memberLoads();
    notice(type, kGid + 1);
    EXPECT_EQ(memberLoads(), before);
    notice(type, kGid);
    EXPECT_EQ(memberLoads(), before + 1);
  }
  // After these notices the page cannot stay, so the stack goes back to its single bottom page.
  // The same notice for gid 89 must leave the page on top.
  for (const std::int64_t type : {16, 29, 30}) {
    SCOPED_TRACE(type);
    const auto page = open(1);
    notice(type, kGid + 1);
    EXPECT_EQ(navigation->topViewController(), page);
    notice(type, kGid);
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
  }
}

TEST_F(SelectGroupMemberTest, SearchFindsUidDigitsAtOnceAndNamesOnceTheTableIsBuiltOffTheMainQueue) {
  givenGroup(1, 0, {M::member(kMe), M::member(13812345), M::member(2002), M::member(2003)});
  // The cache knows nobody at first (as before the name table is ready), then the users.
  std::atomic<bool> known{false};
  // Atomic because the lookups run on another thread while the test reads and sets these values on
  // the main one.
  std::atomic<int> lookups{0}, onMain{0};
  // Counts every lookup and notes those made on the main thread, where a synchronous lookup would
  // hold up the interface. Until known is set it finds nobody; after that it finds 2002.
  GroupUserLoaders::shared().userInfoSyncWithUid = [&](std::uint64_t uid) -> std::shared_ptr<UCUser> {
    if (plat::isMainThread()) ++onMain;
    ++lookups;
    if (!known || uid != 2002) return nullptr;
    auto user = std::make_shared<UCUser>();
    user->setUid(uid);
    user->setNickName("Li Lei");
    user->setNickNameFull("lilei");
    user->setNickNameShort("ll");
    return user;
  };
  const auto page = open(1);
  const auto field = page->searchBar()->searchField();
  const auto results = page->searchMemberViewController()->searchResultsTableView();
  // Replaces the search text as a person does: deleting what is there, then typing.
  const auto search = [&](const std::string& text) {
    // The field is emptied and settled before the new text is typed. Empty text gives no results,
    // so a count left from the previous search does not satisfy the next wait.
    while (field->hasText())
      field->deleteBackward();
    ui->settle();
    return text.empty() || ui->type(field, text);
  };
  // Waits for the number of results alone, so a test that cares who was found compares the uris
  // afterwards.
  const auto waitResults = [&](std::size_t n) {
    return support::runMainUntil(support::Pump::Settle, [&] { return page->searchResults().size() == n; });
  };

  // Without names in the table only uid digits match.
  ASSERT_TRUE(search("138")) << ui->lastFailure();
  ASSERT_TRUE(waitResults(1));
  EXPECT_EQ(uris(page->searchResults()), std::vector<std::string>{"13812345"});
  EXPECT_EQ(results->numberOfRows(0), 1);
  ASSERT_TRUE(search(""));
  EXPECT_TRUE(page->searchResults().empty());
  // These letters are the short name of 2002, but the table was built while nobody was known, so
  // nothing is found yet.
  ASSERT_TRUE(search("LL"));
  ui->settle();
  EXPECT_TRUE(page->searchResults().empty());

  // One lookup for each of the four members, although two texts were searched: the table is built
  // once per search session and not for each text.
  EXPECT_EQ(lookups.load(), 4);
  // A new search builds the table again, now with the users.
  known = true;
  // Ends the search session; without this the next text would be looked up in the table without
  // names.
  page->searchMemberViewController()->setActive(false);
  ui->settle();
  // No uid or name contains an x, so this text just starts the build, and the wait is on the table
  // itself.
  ASSERT_TRUE(search("x"));
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] { return page->ucUsers()->size() == 1; }));
  // Four more lookups for the second build, 4 + 4 = 8, though just one of them found a user.
  EXPECT_EQ(lookups.load(), 8);
  EXPECT_EQ(onMain.load(), 0);
  // Short pinyin, upper-case input.
  ASSERT_TRUE(search("L"));
  ASSERT_TRUE(waitResults(1));
  EXPECT_EQ(uris(page->searchResults()), std::vector<std::string>{"2002"});
  // Full pinyin and the display name.
  ASSERT_TRUE(search("lile"));
  // "lile" is part of "lilei" but not of "Li Lei", where a space comes between, so this match
  // needs the full pinyin.
  ASSERT_TRUE(waitResults(1));
  // The space makes the display name the only match: "i l" is found in "Li Lei" when case is
  // ignored, and in neither pinyin form.
  ASSERT_TRUE(search("i l"));
  ASSERT_TRUE(waitResults(1));
  EXPECT_EQ(uris(page->searchResults()), std::vector<std::string>{"2002"});
  // "200" matches the uids of two members, in list order.
  ASSERT_TRUE(search("200"));
  ASSERT_TRUE(waitResults(2));
  EXPECT_EQ(uris(page->searchResults()), (std::vector<std::string>{"2002", "2003"}));
}

}  // namespace
