/*
 * Drives the page that presents one found group, from its labels and join button to the join
 * request and the server notices that change it. A test plants groups, join answers or errors in
 * groupsSdk, opens the page from a search row on top of a plain home page, then presses controls
 * and reads back the top page, the toasts and the recorded calls. A join answer takes effect once
 * pending work is settled, so what is read before settleAll is the state while the request is
 * under way. Delays are stepped with time.advance, which makes the two-second reload exact to the
 * millisecond.
 */
#include "im/ui/groups/detail/GroupDetailInfoViewController.h"

#include "im/ui/groups/EditInfoViewController.h"
#include "im/ui/groups/lists/MyGroupsTestSupport.h"
#include "im/ui/shell/CommonMethods.h"
#include "platform/notify/Reachability.h"
#include "platform/ui/TextMetrics.h"
#include "support/ShippedTexts.h"

using namespace std::chrono_literals;

namespace {

// Layers a shared network monitor over the groups fixture. The base is set up first and torn down
// last. Each call of open builds a new navigation stack, so after a second page is opened,
// navigation and top() speak of that one, while the first is reached through its own pointer.
class GroupDetailInfoTest : public MyGroupsTest {
 protected:
  void SetUp() override {
    MyGroupsTest::SetUp();
    plat::Reachability::shared()->startMonitoring();
    // Sets the network state by hand, so that a result does not depend on the connection of the
    // machine running the tests.
    plat::Reachability::shared()->setStatus(plat::Reachability::Status::ReachableViaWiFi);
  }
  void TearDown() override {
    // The monitor is a shared instance: without the reset, the status set here would still be
    // there for the next test in the same process.
    plat::Reachability::resetShared();
    MyGroupsTest::TearDown();
  }
  // Builds a row as a group search would hand it over, without making the user a member.
  // Membership comes from groupsSdk->groups, so found(7, 3) shows a closed group to an outsider,
  // and to a member once addGroup(7, ...) has run. The fixed count of 42 is what the label check
  // and the later change to 43 rely on.
  static GroupListItem found(std::uint64_t gid, std::int64_t joinPerm, const std::string& introduction = "") {
    GroupListItem item;
    item.gid = gid;
    item.name = "Group " + std::to_string(gid);
    item.convId = "g" + std::to_string(gid);
    item.joinPerm = joinPerm;
    item.memberNum = 42;
    item.introduction = introduction;
    return item;
  }
  // The page on top of a [home] stack.
  std::shared_ptr<GroupDetailInfoViewController> open(const GroupListItem& item) {
    auto home = std::make_shared<plat::ViewController>();
    home->setTitle("home");
    navigation = showPage(home);
    auto page = GroupDetailInfoViewController::initWithGroupListItem(item);
    navigation->pushViewController(page, false);
    // The push is not animated, so what remains is the page's own pending work, such as reading
    // its membership. Settled here, callers get a page whose button already has its final title.
    settleAll();
    return page;
  }
  std::string top() const {
    const auto page = navigation->topViewController();
    // The home page is a bare ViewController and is told by its title; other pages answer with
    // their class name.
    return page->title() == "home" ? "home" : page->className();
  }
  std::vector<std::string> toasts(const std::shared_ptr<GroupDetailInfoViewController>& page) {
    return hudTexts(page->view());
  }
  // Sends a notice whose payload names a group, since the page tells by that gid whether the
  // notice concerns it.
  void noticeFor(std::int64_t type, std::uint64_t gid) {
    notice(type, plat::Value::dictionary({{"gid", gid}}));
    settleAll();
  }
  // How often the page has read its membership.
  long membershipReads(std::uint64_t gid) const {
    // Compares whole strings, so "group 11" is not counted when asked about group 1.
    return std::count(groupsSdk->calls.begin(), groupsSdk->calls.end(), "group " + std::to_string(gid));
  }
};

// The first row sets membership against a join permission of 3 and membership wins: the button
// offers the chat rather than the refusal. The last row has a permission of 0, which leaves the
// button without a title but with the blue look.
TEST_F(GroupDetailInfoTest, ShowsTheFoundGroupWithTheButtonOfItsMembershipAndPermission) {
  struct Case {
    bool member;
    std::int64_t joinPerm;
    std::string title;
    std::string image;
    std::string colour;
  };
  const std::vector<Case> cases = {
      {true, 3, "GroupDetailInfoViewController_Chat", "general_button_bluebutton_normal.png", "color_7"},
      {false, 1, "GroupChatManageViewController_Join_Group", "general_button_bluebutton_normal.png",
       "color_7"},
      {false, 2, "GroupChatManageViewController_Request_To_Join", "general_button_bluebutton_normal.png",
       "color_7"},
      {false, 3, "GroupChatManageViewController_Deny_Join", "general_button_otherbutton_normal", "color_5"},
      {false, 0, "", "general_button_bluebutton_normal.png", "color_7"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title + " " + std::to_string(c.joinPerm));
    // The cases share gid 7, so the membership added for the first one must go before the
    // outsiders' cases open their pages.
    groupsSdk->groups.clear();
    if (c.member) addGroup(7, "mine");
    auto page = open(found(7, c.joinPerm, "About us"));
    EXPECT_EQ(page->isMyGroup(), c.member);
    EXPECT_EQ(page->nameLabel()->text(), "Group 7");
    EXPECT_EQ(page->numberLebel()->text(), "42");
    EXPECT_EQ(page->contextTextView()->text(), "About us");
    EXPECT_EQ(page->descriptionTitleLabel()->text(), T("GroupChatManageViewController_lb_Title_GroupDesc"));
    EXPECT_EQ(page->avatarView()->accessibilityLabel(), "group 7");
    EXPECT_EQ(page->button()->titleForState(plat::kStateNormal), c.title.empty() ? "" : T(c.title));
    EXPECT_EQ(page->button()->backgroundImageForState(plat::kStateNormal).name(), c.image);
    EXPECT_EQ(page->button()->titleColorForState(plat::kStateNormal),
              IMBundleManager::colorWithKey(c.colour));
    // Holds for the refusing button too: it is grey in look but still takes taps, which is why the
    // next test can press it.
    EXPECT_TRUE(page->button()->isEnabled());
  }
}

// Covers the two presses that send no join request. A member goes straight to the chat; an
// outsider to a group with permission 3 stays on the page, and the recorded calls hold nothing
// beginning with "join".
TEST_F(GroupDetailInfoTest, AMemberOpensTheChatAndAClosedGroupOffersNothing) {
  addGroup(7, "mine");
  auto page = open(found(7, 3));
  ASSERT_TRUE(ui->tap(page->button())) << ui->lastFailure();
  ui->runAnimations();
  EXPECT_EQ(top(), "MessageViewController");

  groupsSdk->groups.clear();
  auto closed = open(found(8, 3));
  ASSERT_TRUE(ui->tap(closed->button()));
  ui->runAnimations();
  EXPECT_EQ(top(), "GroupDetailInfoViewController");
  EXPECT_TRUE(std::none_of(groupsSdk->calls.begin(), groupsSdk->calls.end(),
                           [](const std::string& c) { return c.rfind("join", 0) == 0; }));
}

TEST_F(GroupDetailInfoTest, JoiningAtOnceOpensTheChatAndTheButtonThenOffersTheChat) {
  // Gives the chat a conversation to open. Its id "g9" matches the convId that found(9, 1) builds.
  sdk->addConversation("g9", 1)->setGroupId(9);
  auto page = open(found(9, 1));
  // An answer of 1 to a permission of 1 is the promised outcome, so the chat opens without a hint.
  groupsSdk->joinResult = 1;
  ASSERT_TRUE(ui->tap(page->button()));
  // The trailing space belongs to the recorded text: the note comes after the gid and is empty for
  // a direct join. The call is already recorded before settleAll, so the request leaves with the
  // tap itself.
  EXPECT_NE(std::find(groupsSdk->calls.begin(), groupsSdk->calls.end(), "join 9 "), groupsSdk->calls.end());
  settleAll();
  ui->runAnimations();
  EXPECT_EQ(top(), "MessageViewController");
  EXPECT_TRUE(toasts(page).empty());
  // Back on the page a second press opens the chat instead of failing as a second join.
  EXPECT_TRUE(page->isMyGroup());
  EXPECT_EQ(page->button()->titleForState(plat::kStateNormal), T("GroupDetailInfoViewController_Chat"));
}

// The answer is measured against the join permission. Permission 2 answered 2 is as expected, so
// the hint shows and no reload follows; permission 1 answered 2 shows the same hint but reloads,
// as the page had promised direct entry. Answer 5 has no hint of its own and still reloads.
TEST_F(GroupDetailInfoTest, AnAnswerOtherThanPromisedShowsItsHintAndReloadsTwoSecondsLater) {
  struct Case {
    std::int64_t joinPerm;
    std::uint64_t answer;
    std::string hint;
    bool reloads;
  };
  const std::vector<Case> cases = {
      {1, 2, "AddressBookViewController_wait_for_review", true},
      {1, 3, "GroupChatManageViewController_Deny_Join", true},
      {1, 5, "", true},
      {2, 2, "AddressBookViewController_wait_for_review", false},
      {2, 3, "GroupChatManageViewController_Deny_Join", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.joinPerm) + " answered " + std::to_string(c.answer));
    // Two cases send the same "join 11 let me in", so the earlier record is wiped; otherwise the
    // second search for it would succeed without a new request.
    groupsSdk->calls.clear();
    groupsSdk->joinResult = c.answer;
    auto page = open(found(11, c.joinPerm));
    ASSERT_TRUE(ui->tap(page->button()));
    // With permission 2 the tap opens a note editor first, and the request leaves on its Done
    // button. With permission 1 the tap itself has already sent it.
    if (c.joinPerm == 2) {
      ui->runAnimations();
      auto editor = std::dynamic_pointer_cast<EditInfoViewController>(navigation->topViewController());
      ASSERT_TRUE(editor);
      EXPECT_EQ(editor->titleString(), T("EditInfoViewController_Title_Validation"));
      EXPECT_EQ(editor->inputLimit(), 255u);
      ASSERT_TRUE(ui->type(editor->textView(), "let me in"));
      editor->rightHeaderButtonClick();
      EXPECT_NE(std::find(groupsSdk->calls.begin(), groupsSdk->calls.end(), "join 11 let me in"),
                groupsSdk->calls.end());
    }
    settleAll();
    EXPECT_EQ(toasts(page),
              c.hint.empty() ? std::vector<std::string>{} : std::vector<std::string>{T(c.hint)});
    // Taken after the answer has settled, so reads made on opening or on answering are in the
    // baseline. At 1999 ms the count must be unchanged; one more millisecond brings exactly one
    // read, or none where no reload is due.
    const long reads = membershipReads(11);
    time.advance(1999ms);
    EXPECT_EQ(membershipReads(11), reads);
    time.advance(1ms);
    settleAll();
    EXPECT_EQ(membershipReads(11), reads + (c.reloads ? 1 : 0));
  }
}

// Two ways a join comes to nothing. Done on an empty note leaves the editor open with no request
// recorded; a server error on a direct join shows its description and leaves the page where it is.
TEST_F(GroupDetailInfoTest, AnEmptyNoteSendsNothingAndAFailedJoinShowsTheErrorText) {
  auto page = open(found(12, 2));
  ASSERT_TRUE(ui->tap(page->button()));
  ui->runAnimations();
  auto editor = std::dynamic_pointer_cast<EditInfoViewController>(navigation->topViewController());
  ASSERT_TRUE(editor);
  editor->rightHeaderButtonClick();
  settleAll();
  EXPECT_EQ(navigation->topViewController(), editor);
  EXPECT_TRUE(std::none_of(groupsSdk->calls.begin(), groupsSdk->calls.end(),
                           [](const std::string& c) { return c.rfind("join", 0) == 0; }));

  groupsSdk->serverError = HTTPOperationHelper::errorWithCode("IMG/NOT_MEMBER_DENIED");
  auto other = open(found(13, 1));
  ASSERT_TRUE(ui->tap(other->button()));
  settleAll();
  EXPECT_EQ(toasts(other), std::vector<std::string>{imsdkErrorDescription(
                               HTTPOperationHelper::errorWithCode("IMG/NOT_MEMBER_DENIED"))});
  EXPECT_EQ(top(), "GroupDetailInfoViewController");
}

// The page filters notices by gid and then reads membership afresh instead of inferring it from
// the notice type, so the same type can turn the button either way.
TEST_F(GroupDetailInfoTest, NoticesOfItsGroupRecheckMembershipAndADismissalClosesThePage) {
  auto page = open(found(20, 1));
  ASSERT_FALSE(page->isMyGroup());
  addGroup(20, "now mine");
  // Group 20 is already among the user's groups here, so a page that ignored the gid would become
  // a member's page on this notice.
  noticeFor(17, 21);  // another group
  EXPECT_FALSE(page->isMyGroup());
  for (const std::int64_t type : {17, 19, 20, 23}) {
    // Each type is tried in both directions, out of the group and back in, so the result cannot be
    // left over from the type before.
    groupsSdk->groups.clear();
    noticeFor(type, 20);
    EXPECT_FALSE(page->isMyGroup()) << type;
    addGroup(20, "now mine");
    noticeFor(type, 20);
    EXPECT_TRUE(page->isMyGroup()) << type;
    EXPECT_EQ(page->button()->titleForState(plat::kStateNormal), T("GroupDetailInfoViewController_Chat"));
  }
  // What the page shows follows the group as it stands, not the search's row it opened with.
  groupsSdk->details[20] = plat::Value::dictionary(
      {{"gid", 20}, {"member_num", 43}, {"introduction", "Now on Fridays"}, {"request_policy", 1}});
  // The page opened with 42 members and no introduction; the details set above replace both on the
  // next recheck.
  noticeFor(17, 20);
  EXPECT_EQ(page->numberLebel()->text(), "43");
  EXPECT_EQ(page->contextTextView()->text(), "Now on Fridays");
  noticeFor(16, 21);
  EXPECT_EQ(top(), "GroupDetailInfoViewController");
  noticeFor(16, 20);
  ui->runAnimations();
  EXPECT_EQ(top(), "home");
}

// The text view's height is the measured text height held between 55 points and maxTextViewHeight.
// The three pages take one case each: below the floor, between the bounds and above the limit.
TEST_F(GroupDetailInfoTest, TheIntroductionGrowsPastFiftyFivePointsUpToItsLimit) {
  auto shortPage = open(found(30, 1, "short"));
  EXPECT_EQ(shortPage->contextTextView()->frame().height(), 55);

  const double width = shortPage->view()->bounds().width();
  // The subtracted heights add up to 416, so a view 568 points high would leave 152 for the
  // introduction.
  EXPECT_EQ(shortPage->maxTextViewHeight(),
            shortPage->view()->bounds().height() - 64 - 225 - 42 - 20 - 20 - 45);
  const auto font = IMBundleManager::fontWithKey("character_5");
  std::string medium = "line";
  // Adds words until the text first measures more than 55 points, so it lies just past the floor
  // whatever the font's metrics. The width is 10 points less than the view's, which has to agree
  // with the page's own measuring.
  while (plat::TextMetrics::boundingSize(medium, font, width - 10).height <= 55)
    medium += " more words";
  auto mediumPage = open(found(31, 1, medium));
  const double measured = plat::TextMetrics::boundingSize(medium, font, width - 10).height;
  // Guards the next check: if the text reached the limit, the height would be the limit and not
  // the measured value.
  ASSERT_LT(measured, mediumPage->maxTextViewHeight());
  EXPECT_EQ(mediumPage->contextTextView()->frame().height(), measured);

  std::string tall;
  // 400 times 11 characters gives 4400, meant to exceed the limit so that the height stops at it.
  for (int i = 0; i < 400; ++i)
    tall += "many words ";
  auto tallPage = open(found(32, 1, tall));
  EXPECT_EQ(tallPage->contextTextView()->frame().height(), tallPage->maxTextViewHeight());
}

}  // namespace

// One intent, one request: a quick second tap on the button, or on the note's Done, while the
// first is on its way, asks nothing more; the next tap once answered is a request of its own.
TEST_F(GroupDetailInfoTest, TwoQuickTapsMakeOneJoinRequest) {
  // Loads the real texts, as this test compares button, title and toast with literal wording and
  // not through T().
  campus::test::copyShippedTexts(resources);
  resetResources();
  // Counts afresh from the recorded calls at each use, so the same lambda serves before and after
  // an answer.
  const auto joins = [&] {
    return std::count_if(groupsSdk->calls.begin(), groupsSdk->calls.end(),
                         [](const std::string& c) { return c.rfind("join", 0) == 0; });
  };
  groupsSdk->joinResult = 3;
  auto page = open(found(21, 1));
  const auto button = page->button();
  // Both events are sent with nothing settled between them, so the second one meets a request
  // still on its way. The button is then disabled and one join is recorded; after the answer it is
  // enabled, and a third event makes the count 2.
  button->sendActionsForControlEvents(plat::kTouchUpInside);
  button->sendActionsForControlEvents(plat::kTouchUpInside);
  EXPECT_FALSE(button->isEnabled());
  EXPECT_EQ(joins(), 1);
  settleAll();
  EXPECT_TRUE(button->isEnabled());
  button->sendActionsForControlEvents(plat::kTouchUpInside);
  settleAll();
  EXPECT_EQ(joins(), 2);

  groupsSdk->joinResult = 2;
  auto asking = open(found(22, 2));
  EXPECT_EQ(asking->button()->titleForState(plat::kStateNormal), "申请加入");
  ASSERT_TRUE(ui->tap(asking->button()));
  // Sent before the push animation has run, while the editor is still coming in.
  asking->button()->sendActionsForControlEvents(plat::kTouchUpInside);
  ui->runAnimations();
  // Counts editors in the whole stack, because a second one pushed over the first would not show
  // from the top page alone.
  std::size_t editors = 0;
  for (const auto& controller : navigation->viewControllers())
    editors += std::dynamic_pointer_cast<EditInfoViewController>(controller) ? 1 : 0;
  EXPECT_EQ(editors, 1u);
  auto editor = std::dynamic_pointer_cast<EditInfoViewController>(navigation->topViewController());
  ASSERT_TRUE(editor);
  EXPECT_EQ(editor->titleString(), "验证信息");
  ASSERT_TRUE(ui->type(editor->textView(), "let me in"));
  editor->rightHeaderButtonClick();
  // The second Done comes before the first is answered; the exact request text must still be
  // recorded once.
  editor->rightHeaderButtonClick();
  settleAll();
  ui->runAnimations();
  EXPECT_EQ(std::count(groupsSdk->calls.begin(), groupsSdk->calls.end(), "join 22 let me in"), 1);
  EXPECT_EQ(toasts(asking), std::vector<std::string>{"申请已发送，请等待管理员审核"});
}
