/*
 * Drives the group settings page through a recording groups SDK and a simulated UI, then checks
 * the rows it shows, the calls it sends and the notifications it posts. A test usually fills the
 * SDK with givenGroup, opens the page with openPage, which settles the UI so that pending answers
 * arrive, acts on a row, switch or footer, and reads back the page and the recorded calls. The
 * base fixture leaves start() to the test, while the actions fixture starts the components in
 * SetUp together with an analytics listener. The groups SDK is the shared state: its groups,
 * details, members and error fields decide the answers, calls records the requests, and hold parks
 * answers in held until a test runs or drops them. Calls and analytics pile up within a test, so a
 * count needs a cleared list, a remembered start value or a call text of its own.
 */
#include <string>
#include <vector>

#include <atomic>
#include <fstream>
#include <mutex>
#include <thread>

#include "foundation/categories/ZXUImageScenes.h"
#include "im/sdk/conversation/IMSPictureCoupleFile.h"
#include "im/sdk/conversation/IMSPictureMessage.h"
#include "im/sdk/conversation/IMSSystemMessage.h"
#include "im/sdk/db/IMMessageDB.h"
#include "im/sdk/shared/IMConversationDirectory.h"
#include "im/ui/chatsettings/GroupChatManageViewController.h"
#include "im/ui/chatsettings/GroupShareViewController.h"
#include "im/ui/chatsettings/PersonChatTestSupport.h"
#include "im/ui/common/AvatarCollectionCell.h"
#include "im/ui/common/AvatarCollectionView.h"
#include "im/ui/component/IMGroupQRCodeViewController.h"
#include "im/ui/groups/EditInfoViewController.h"
#include "im/ui/groups/GroupsTestSupport.h"
#include "im/ui/groups/SelectGroupMemberViewController.h"
#include "im/ui/shell/CommonMethods.h"
#include "im/ui/shell/IMPersonChange.h"
#include "im/ui/shell/UiNotification.h"
#include "platform/app/Application.h"
#include "platform/base/ClassFactory.h"
#include "platform/image/ImageObject.h"
#include "platform/net/URLCache.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/notify/Reachability.h"
#include "platform/photos/AssetsLibrary.h"
#include "platform/webimage/WebImageManager.h"
#include "support/ReadingTimeSteps.h"
#include "uikit/QYVLoadFailureView.h"
#include "uikit/media/browser/QYVMultiPhoto.h"
#include "uikit/media/browser/QYVMultiViewAllPhotoController.h"
#include "usercenter/sdk/UCE302ResponseDatabase.h"

using namespace std::chrono_literals;

namespace {

using G = GroupChatManageViewController;
using Sections = std::vector<std::vector<long>>;
// The recorded calls spell this number out, as in "detail 77" or "quit 77", and the conversation
// id is "g77", so a new value here means changing those strings too.
constexpr std::uint64_t kGid = 77;

// Expected texts go through the same lookup by key as the page's texts, so the checks compare with
// whatever wording the loaded bundle gives.
std::string T(const std::string& key) {
  return IMBundleManager::localizedText(key);
}

// Base fixture: it prepares one group with two members, opens the page on it and finds rows by
// tag, since a row's position depends on mode, display type and role.
class GroupChatManageTest : public GroupsTest {
 protected:
  // The group as the user's group list has it, its detail as the server answers and two members.
  void givenGroup(std::int64_t entryRole, std::int64_t grade, std::int64_t invitePolicy = 0,
                  std::int64_t tag = 0, std::int32_t myAddType = 0, std::int64_t joinPerm = 1) {
    // The role is given twice because the page reads it from two places: the list entry carries
    // entryRole, the detail carries grade. Passing 3 and 1 gives an entry that says owner and a
    // detail that says member.
    IMSGroup group;
    group.groupId = kGid;
    group.name = "Readers";
    group.role = entryRole;
    group.tag = tag;
    group.convId = "g77";
    // Replaces the whole list, so a second givenGroup in the same test starts again from one
    // group. openPage takes the front of this list and therefore needs givenGroup to have run.
    groupsSdk->groups = {group};
    // The detail is the server's dictionary and uses its key names. member_num is 2 to agree with
    // the two members below, so the count row reads the same from either source.
    groupsSdk->details[kGid] = plat::Value::dictionary({{"gid", kGid},
                                                        {"gno", "100077"},
                                                        {"gname", "Readers"},
                                                        {"role", grade},
                                                        {"member_num", 2},
                                                        {"owner_uri", "3003"},
                                                        {"request_policy", joinPerm},
                                                        {"invite_policy", invitePolicy}});
    // The first member, 3003, is the owner named by owner_uri. The second is the user, whose role
    // follows grade and whose add type matters for organisation groups.
    groupsSdk->members[kGid] = {RecordingGroupsSDK::member(3003, 3),
                                RecordingGroupsSDK::member(kMe, static_cast<std::int32_t>(grade), myAddType)};
  }
  // Pushes the page above the source page and settles, so by the return the detail, the own record
  // and the member list have been answered, or have failed, unless hold was set before.
  std::shared_ptr<G> openPage(bool readOnly = false, std::int64_t dispType = 0) {
    auto page = G::initWithGroup(groupsSdk->groups.front(), readOnly, dispType);
    showSource();
    navigation->pushViewController(page, false);
    ui->settle();
    return page;
  }
  // Drops the section numbers and keeps the order of iteration, so that a whole layout can be
  // compared with nested lists of tags.
  static Sections sections(const std::shared_ptr<G>& page) {
    Sections all;
    for (const auto& [section, tags] : page->dicTagDisp())
      all.push_back(tags);
    return all;
  }
  // Asks the page itself for the cell, so the row need not be scrolled into view. The result is
  // null when the tag is not displayed or the cell is of another class; the returned cell need not
  // be the one on screen, which is why taps go through switchOf or tapRow.
  std::shared_ptr<ChatSettingCell> row(const std::shared_ptr<G>& page, long tag) {
    for (const auto& [section, tags] : page->dicTagDisp())
      for (std::size_t i = 0; i < tags.size(); ++i)
        if (tags[i] == tag)
          return std::dynamic_pointer_cast<ChatSettingCell>(
              page->cellForRow(*page->tableView(), {section, static_cast<long>(i)}));
    return nullptr;
  }
  // A group notice of the type, as the IM SDK delivers it to its observers.
  void notice(std::int64_t type, plat::Value body) {
    // The body travels as JSON text in the content while the type sits apart in ext under
    // "notifyType", so the page has to read both to know what happened to which group.
    auto message = std::make_shared<IMSSystemMessage>();
    message->content = body.toJSON();
    message->ext = plat::Value::dictionary({{"notifyType", type}});
    std::shared_ptr<IMSMessage> delivered = message;
    // The message goes to the SDK's observers, and settling afterwards lets the page finish its
    // reaction before the test looks at it.
    groupsSdk->notify([delivered](IMSObserver& observer) { observer.onMessageReceived(delivered); });
    ui->settle();
  }
  // Counts loads of group 77 only, including the one made by opening the page. A test interested
  // in reloads clears calls first or compares with an earlier count.
  std::size_t detailLoads() const {
    return std::count(groupsSdk->calls.begin(), groupsSdk->calls.end(), "detail 77");
  }
};

// Runs one table of cases over everything that shapes the page: mode, display type, the two roles,
// invitation policy, organisation tag, add type, join permission and the presence of a QR-code
// component.
TEST_F(GroupChatManageTest, TheRowsFollowModeDisplayTypeRoleAndTheGroupsSettings) {
  // The second section is the same for the member layouts; a QR-code component adds just 522 at
  // its end.
  const std::vector<long> second = {507, 510, 509, 514, 520, 504};
  const std::vector<long> secondQR = {507, 510, 509, 514, 520, 504, 522};
  struct Case {
    const char* name;
    bool readOnly;
    std::int64_t dispType, grade, entryRole, invitePolicy, tag;
    std::int32_t myAddType;
    bool qr;
    std::int64_t joinPerm;
    Sections expected;
    std::optional<std::string> footerTitle;  // none: no footer
    const char* footerImage;
    bool footerEnabled;
  };
  // Builds the five-section layout of display type 0. The third and fourth sections do not vary,
  // so a case gives the first, the second and the last one.
  const auto member = [&](std::vector<long> first, std::vector<long> s1, std::vector<long> last) {
    return Sections{first, s1, {519, 501}, {516, 524, 517}, last};
  };
  // Reading the first rows: an ordinary member under policy 0 gets 505 and 515, policy 1 adds 521,
  // an administrator has 521 even under policy 0, and an entry role of 3 adds 511 there and 523 in
  // the last section. Read-only mode has one layout whatever the display type, and its join
  // permission picks the footer: 1 joins, 2 requests, 3 shows a disabled button.
  const std::vector<Case> cases = {
      {"member, policy 0", false, 0, 1, 1, 0, 0, 0, false, 1, member({505, 515}, second, {513}),
       T("GroupChatManageViewController_lb_Title_Quit"), "general_button_redbutton_normal.png", true},
      {"member, policy 1", false, 0, 1, 1, 1, 0, 0, false, 1, member({505, 515, 521}, second, {513}),
       T("GroupChatManageViewController_lb_Title_Quit"), "general_button_redbutton_normal.png", true},
      {"administrator", false, 0, 2, 2, 0, 0, 0, true, 1, member({505, 515, 521}, secondQR, {513}),
       T("GroupChatManageViewController_lb_Title_Quit"), "general_button_redbutton_normal.png", true},
      {"owner", false, 0, 3, 3, 0, 0, 0, false, 1, member({505, 515, 521, 511}, second, {513, 523}),
       T("GroupChatManageViewController_lb_Title_Dissolve"), "general_button_redbutton_normal.png", true},
      // The owner-only rows follow the group entry's role, the footer the detail's grade.
      {"entry says owner, detail member", false, 0, 1, 3, 0, 0, 0, false, 1,
       member({505, 515, 521, 511}, second, {513, 523}), T("GroupChatManageViewController_lb_Title_Quit"),
       "general_button_redbutton_normal.png", true},
      {"organisation member", false, 0, 1, 1, 0, 4, 1, false, 1, member({505, 515}, second, {513}),
       T("GroupChatManageViewController_lb_Title_Quit"), "general_button_redbutton_normal.png", true},
      {"organisation member by add type 3", false, 0, 3, 3, 0, 4, 3, false, 1,
       member({505, 515, 521, 511}, second, {513, 523}), std::nullopt, nullptr, true},
      {"discussion group", false, 1, 1, 1, 0, 0, 0, true, 1,
       Sections{{515}, {514}, {501, 502, 516, 517}, {507, 510}},
       T("GroupChatManageViewController_lb_Title_Quit"), "general_button_redbutton_normal.png", true},
      {"read-only, anyone joins", true, 0, 3, 3, 1, 0, 0, true, 1,
       Sections{{514, 520}, {507, 508, 509, 510, 513}}, T("GroupChatManageViewController_Join_Group"),
       "general_button_bluebutton_normal.png", true},
      {"read-only, approval", true, 1, 1, 1, 0, 0, 0, false, 2,
       Sections{{514, 520}, {507, 508, 509, 510, 513}}, T("GroupChatManageViewController_Request_To_Join"),
       "general_button_bluebutton_normal.png", true},
      {"read-only, nobody joins", true, 0, 1, 1, 0, 0, 0, false, 3,
       Sections{{514, 520}, {507, 508, 509, 510, 513}}, T("GroupChatManageViewController_Deny_Join"),
       "general_button_otherbutton_pressed.png", false},
      {"another display type", false, 2, 1, 1, 0, 0, 0, false, 1, Sections{}, std::nullopt, nullptr, true},
  };
  // Each case starts the components anew, because the presence of the QR-code component is fixed
  // by what start is given.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The listener class is entered under the QR-code component's name. That is enough for the row
    // to appear, since this test never asks for a picture.
    if (c.qr)
      startWith(R"({"namespace": "rar.od.irodov", "name": "qr-code"})", "TestEventListener");
    else
      start();
    // The entry's role comes first here, while the case lists the detail's grade first; swapping
    // them would go unnoticed except in the case where the two differ.
    givenGroup(c.entryRole, c.grade, c.invitePolicy, c.tag, c.myAddType, c.joinPerm);
    const auto page = openPage(c.readOnly, c.dispType);
    EXPECT_EQ(sections(page), c.expected);
    EXPECT_EQ(page->tableView()->numberOfSections(), static_cast<long>(c.expected.size()));
    const auto footer = page->footerButton();
    // Without a footer title both the button and the table's footer view must be absent, so that
    // no empty strip remains under the rows.
    if (!c.footerTitle) {
      EXPECT_FALSE(footer);
      EXPECT_FALSE(page->tableView()->tableFooterView());
    } else {
      ASSERT_TRUE(footer);
      EXPECT_EQ(page->tableView()->tableFooterView(), footer->superview());
      EXPECT_EQ(footer->titleForState(plat::kStateNormal), *c.footerTitle);
      EXPECT_EQ(footer->backgroundImageForState(plat::kStateNormal).name(), c.footerImage);
      EXPECT_EQ(footer->isEnabled(), c.footerEnabled);
      // The button leaves 10 points on either side: in a table 320 wide it would be 300 wide and
      // start at 10.
      EXPECT_EQ(footer->frame(), (plat::Rect{10, 0, page->tableView()->bounds().size.width - 20, 42}));
    }
    // The page leaves the stack and the UI settles before the component manager is reset, so the
    // old page is off the stack when its components go. The configuration is dropped as well, or
    // the QR-code entry of one case would still count in the next.
    navigation->popToRootViewController(false);
    ui->settle();
    KQPWendel::resetInstance();
    KQPWendel::resetConfiguration();
  }
}

// Follows one page from before its first answer to after it, on an organisation group (tag 4),
// where the name row has no arrow.
TEST_F(GroupChatManageTest, RowsShowTheDetailOnceItArrives) {
  start();
  givenGroup(1, 1, 0, 4);
  // Made without openPage, which would settle the UI and let the answers in before the empty state
  // could be looked at.
  auto page = G::initWithGroup(groupsSdk->groups.front(), false);
  // Built before any answer: the loading HUD is up and the detail is empty.
  EXPECT_EQ(hudTexts(page->view()),
            std::vector<std::string>{T("GroupChatManageViewController_group_info_loading")});
  EXPECT_FALSE(page->groupInfo());
  // A count not had yet is no zero.
  EXPECT_EQ(row(page, 505)->lbCellContent->text(), "");
  // Only this settling lets the answers through; the checks above ran while they were still
  // pending.
  showSource();
  navigation->pushViewController(page, false);
  ui->settle();
  EXPECT_TRUE(hudTexts(page->view()).empty());
  ASSERT_TRUE(page->groupInfo());
  // The ids keep the order of the member list, with the owner first as givenGroup put it.
  EXPECT_EQ(page->memberUids(), (std::vector<std::uint64_t>{3003, kMe}));
  ASSERT_TRUE(page->currentUserMember());
  EXPECT_EQ(page->currentUserMember()->uri, std::to_string(kMe));
  EXPECT_EQ(row(page, 505)->lbCellContent->text(),
            "2 " + T("GroupChatManageViewController_Group_MemberNumber_Unit"));
  EXPECT_EQ(row(page, 507)->lbCellContent->text(), "100077");
  EXPECT_EQ(row(page, 513)->lbCellContent->text(),
            T("CreateGroupViewController_btn_Title_AllowAllPersonJoin"));
  // No arrow on the join permission, as the user is an ordinary member (role 1) and cannot change
  // it.
  EXPECT_EQ(row(page, 513)->cellAccessoryType, kChatSettingAccessoryNone);
  // An organisation group's name shows no arrow.
  EXPECT_EQ(row(page, 514)->lbCellContent->text(), "Readers");
  EXPECT_EQ(row(page, 514)->cellAccessoryType, kChatSettingAccessoryNone);
  EXPECT_EQ(row(page, 519)->cellAccessoryType, kChatSettingAccessorySwitch);
}

// Covers the two ways the loading HUD ends without a detail: an error replaces it with its text
// for a limited time, and silence takes it down after ten seconds.
TEST_F(GroupChatManageTest, TheLoadingHudHidesAfterTenSecondsAtMostAndFailuresShowTheErrorText) {
  start();
  givenGroup(1, 1);
  // Detail and member list fail with the same error, so exactly one text is expected, whichever
  // answer comes last.
  groupsSdk->detailError = HTTPOperationHelper::errorWithCode("IMG/NOT_MEMBER_DENIED");
  groupsSdk->membersError = groupsSdk->detailError;
  auto page = G::initWithGroup(groupsSdk->groups.front(), false);
  showSource();
  navigation->pushViewController(page, false);
  const std::string error = imsdkErrorDescription(*groupsSdk->detailError);
  ui->settle();
  EXPECT_EQ(hudTexts(page->view()), std::vector<std::string>{error});
  // 1.5 s, or longer while the error takes longer to read.
  const double shown = plat::ReadingTime::secondsToShow("\n" + error, 1.5);
  // The clock stops 0.01 s before the end and then goes 0.01 s past it. With a reading time of 1.5
  // s these are the moments 1.49 and 1.51, so both a HUD that goes too early and one that stays
  // too long are caught.
  time.advance(support::seconds(shown - 0.01));
  ui->settle();
  EXPECT_EQ(hudTexts(page->view()), std::vector<std::string>{error});
  time.advance(support::seconds(0.02));
  ui->settle();
  EXPECT_TRUE(hudTexts(page->view()).empty());
  // A failed load leaves the detail and the member list empty; nothing is filled in from the group
  // entry.
  EXPECT_FALSE(page->groupInfo());
  EXPECT_TRUE(page->memberUids().empty());

  // A detail that never comes: the loading HUD goes after 10 s.
  groupsSdk->hold = true;
  // With hold set, the answers are parked, so nothing but the timer can take this HUD down. The
  // page is not pushed: building its view is enough to start the load.
  auto waiting = G::initWithGroup(groupsSdk->groups.front(), true);
  EXPECT_EQ(hudTexts(waiting->view()),
            std::vector<std::string>{T("GroupChatManageViewController_group_info_loading")});
  // 9999 ms plus 1 ms makes exactly ten seconds: the HUD is still there just before the limit and
  // gone when it is reached.
  time.advance(9999ms);
  EXPECT_EQ(hudTexts(waiting->view()).size(), 1u);
  time.advance(1ms);
  EXPECT_TRUE(hudTexts(waiting->view()).empty());
}

// Offline, a group whose detail and members could not load says so above its rows, never as a
// group of no members; members that did load give the count; the network's return loads the
// rest quietly, and the failure goes.
TEST_F(GroupChatManageTest, WhatCouldNotLoadOfflineIsSaidAndLoadsWhenTheNetworkReturns) {
  // The steps build on each other: both loads fail, then the members succeed alone, then the
  // network returns and the detail follows.
  start();
  givenGroup(1, 1);
  // Monitoring starts and the status is set before the page opens, so the page finds itself
  // offline from the beginning and later sees a real change to reachable.
  const auto reachability = plat::Reachability::shared();
  reachability->startMonitoring();
  reachability->setStatus(plat::Reachability::Status::NotReachable);
  groupsSdk->detailError = HTTPOperationHelper::errorWithCode("IMSDK/NET_REQUEST_FAIL");
  groupsSdk->membersError = groupsSdk->detailError;
  auto page = openPage();
  // The failure view is looked for inside the table view, where it shares the space with the rows,
  // so the rows can still be read while it shows.
  const auto failure = QYVLoadFailureView::shownIn(*page->tableView());
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->messageLabel()->text(), T("GroupChatManageViewController_group_info_not_loaded"));
  EXPECT_EQ(failure->retryButton()->currentTitle(), T("GroupChatManageViewController_load_again"));
  EXPECT_EQ(row(page, 505)->lbCellContent->text(), "");

  // The members come from the store; the detail still fails: the count is theirs.
  groupsSdk->membersError.reset();
  // The button's event is sent directly. The detail error is still set, so this retry can succeed
  // for the members only, and the failure view has to stay.
  failure->retryButton()->sendActionsForControlEvents(plat::kTouchUpInside);
  ui->settle();
  EXPECT_EQ(row(page, 505)->lbCellContent->text(),
            "2 " + T("GroupChatManageViewController_Group_MemberNumber_Unit"));
  EXPECT_TRUE(QYVLoadFailureView::shownIn(*page->tableView()));

  groupsSdk->detailError.reset();
  // Opening and retrying have already asked for the detail, so the reload is measured against the
  // count at this point.
  const auto loads = detailLoads();
  reachability->setStatus(plat::Reachability::Status::ReachableViaWiFi);
  ui->settle();
  // Exactly one more load: the network's return must not ask twice, and the retry pressed earlier
  // must not leave a second request behind.
  EXPECT_EQ(detailLoads(), loads + 1);
  EXPECT_FALSE(QYVLoadFailureView::shownIn(*page->tableView()));
  EXPECT_EQ(row(page, 505)->lbCellContent->text(),
            "2 " + T("GroupChatManageViewController_Group_MemberNumber_Unit"));
  EXPECT_EQ(row(page, 507)->lbCellContent->text(), "100077");
  EXPECT_EQ(row(page, 514)->lbCellContent->text(), "Readers");
  EXPECT_TRUE(page->tableView()->tableFooterView());
  // Nothing is asked on a later return: nothing failed.
  reachability->setStatus(plat::Reachability::Status::NotReachable);
  // Going down and up again gives the page a second return of the network. With nothing left to
  // load, the count stays at the one reload made above.
  reachability->setStatus(plat::Reachability::Status::ReachableViaWiFi);
  ui->settle();
  EXPECT_EQ(detailLoads(), loads + 1);
}

// Lets the page go while its requests are still unanswered, then delivers the answers.
TEST_F(GroupChatManageTest, AnswersForAPageThatIsGoneDoNothing) {
  start();
  givenGroup(3, 3);
  // A weak pointer observes the page without keeping it alive, so its expiry shows that no pending
  // callback, observer or timer holds the page strongly.
  std::weak_ptr<G> weak;
  {
    auto page = G::initWithGroup(groupsSdk->groups.front(), false);
    weak = page;
  }
  EXPECT_TRUE(weak.expired());
  ui->settle();  // the three answers arrive
  // Three requests were made for the page and stay recorded after it is gone. There is no fourth,
  // so the answers that came too late started nothing new.
  EXPECT_EQ(groupsSdk->calls,
            (std::vector<std::string>{"detail 77", "member 77 1001", "members 77 0+4294967295"}));
}

// In an organisation group (tag 4) the footer depends on how the user was added, and the page
// takes that from the user's own record, not from the member list.
TEST_F(GroupChatManageTest, TheOrganisationFooterWaitsForTheUsersOwnRecord) {
  start();
  givenGroup(1, 1, 0, 4, 1);
  // Fails the request for the single member and leaves the list request alone, so the list still
  // names the user while the own record is missing.
  groupsSdk->memberError = HTTPOperationHelper::errorWithCode("IMG/MEMBER_NOT_FOUND");
  auto page = openPage();
  // The list names the user as a guest, but without the own record the footer stays absent.
  EXPECT_TRUE(page->currentUserMember());
  EXPECT_FALSE(page->footerButton());
  groupsSdk->memberError.reset();
  // This call makes the page load again. With the error cleared the own record arrives with add
  // type 1, which allows the quit button.
  page->rightHeaderButtonClick(false);
  ui->settle();
  ASSERT_TRUE(page->footerButton());
  EXPECT_EQ(page->footerButton()->titleForState(plat::kStateNormal),
            T("GroupChatManageViewController_lb_Title_Quit"));
}

// Sends the group notices one by one and checks two effects: how often the page reloads its
// detail, and whether it closes with a text.
TEST_F(GroupChatManageTest, GroupNoticesReloadOrCloseThePage) {
  struct Case {
    const char* name;
    std::int64_t type;
    plat::Value extra;                      // more of the body besides "gid"
    std::size_t detailLoads;                // for this group
    std::optional<std::string> closesWith;  // the HUD text when the page goes to the root
  };
  // Builds the "uris" array of a notice body from strings, since the notices carry user ids as
  // text.
  const auto uris = [](std::vector<std::string> list) {
    plat::Value::Array items;
    for (auto& u : list)
      items.emplace_back(u);
    return plat::Value(std::move(items));
  };
  // A removal closes the page only if the user, 1001, is among the uris, and it reloads in both
  // cases. For type 22 a roleLevel of 3 reloads whoever is named, while roleLevel 2 reloads once
  // for each time the user is named: never for 3003 alone, twice when 1001 is listed twice.
  const std::vector<Case> cases = {
      {"dismissed", 16, plat::Value::dictionary(), 0,
       T("GroupChatManageViewController_the_group_dissolve_by_group_lord")},
      {"removed", 29, plat::Value::dictionary(), 0,
       T("GroupChatManageViewController_kicked_out_from_the_group")},
      {"quit", 30, plat::Value::dictionary(), 0, T("GroupChatManageViewController_you_quit_group")},
      {"members added", 17, plat::Value::dictionary(), 1, std::nullopt},
      {"others removed", 19, plat::Value::dictionary({{"uris", uris({"3003"})}}), 1, std::nullopt},
      {"I was removed", 19, plat::Value::dictionary({{"uris", uris({"3003", "1001"})}}), 1,
       T("GroupChatManageViewController_kicked_out_from_the_group")},
      {"a member quit", 20, plat::Value::dictionary({{"uri", "3003"}}), 1, std::nullopt},
      {"a new owner", 22, plat::Value::dictionary({{"roleLevel", 3}, {"uris", uris({"3003"})}}), 1,
       std::nullopt},
      {"others' grade", 22, plat::Value::dictionary({{"roleLevel", 2}, {"uris", uris({"3003"})}}), 0,
       std::nullopt},
      {"my uid twice", 22, plat::Value::dictionary({{"roleLevel", 2}, {"uris", uris({"1001", "1001"})}}), 2,
       std::nullopt},
      {"information changed", 23, plat::Value::dictionary(), 1, std::nullopt},
  };
  start();
  givenGroup(1, 1);
  // Each notice is sent twice, once for group 77 and once for 78. The page shows 77, so the second
  // must neither reload nor close it.
  for (const auto& c : cases) {
    for (const std::uint64_t gid : {kGid, kGid + 1}) {
      SCOPED_TRACE(std::string(c.name) + " gid " + std::to_string(gid));
      auto page = openPage();
      // Opening the page has already loaded the detail; clearing here leaves only the loads caused
      // by the notice.
      groupsSdk->calls.clear();
      auto body = c.extra;
      body.set("gid", gid);
      // The reloads' answers wait, so the closing text stays readable.
      groupsSdk->hold = true;
      notice(c.type, body);
      // The parked answers are dropped, not run, so none of them reaches a page opened for a later
      // case. hold has to go off as well, or the next openPage would never get its detail.
      groupsSdk->hold = false;
      groupsSdk->held.clear();
      const bool same = gid == kGid;
      EXPECT_EQ(detailLoads(), same ? c.detailLoads : 0);
      // Closing means going back to the root, so one controller remains. In the other cases, and
      // for the foreign group, the page must still be on top.
      if (same && c.closesWith) {
        EXPECT_EQ(navigation->viewControllers().size(), 1u);
        EXPECT_EQ(hudTexts(page->view()), std::vector<std::string>{*c.closesWith});
      } else {
        EXPECT_EQ(navigation->topViewController(), page);
      }
    }
  }
  // The group avatar notice names the group by its id.
  auto page = openPage();
  groupsSdk->calls.clear();
  // This notification is posted inside the app and carries the bare group id as its object. The id
  // 78 comes first and must load nothing; 77 then gives the single load.
  plat::NotificationCenter::defaultCenter()->post(G::kGroupIconChangedNotification, plat::Value(kGid + 1));
  ui->settle();
  EXPECT_EQ(detailLoads(), 0u);
  plat::NotificationCenter::defaultCenter()->post(G::kGroupIconChangedNotification, plat::Value(kGid));
  ui->settle();
  EXPECT_EQ(detailLoads(), 1u);
}

}  // namespace

namespace {

// Checks that the back button both leaves the page and leaves one analytics record.
TEST_F(GroupChatManageTest, BackIsRecordedAndPageViewsAreLogged) {
  start();
  // The listener receives events only after this registration; it has to come before the tap, or
  // the list read below would be empty.
  manager()->registerEvent("wendel_data_analytics_event", "t.listener", "wendel_data_analytics_event", true);
  givenGroup(1, 1);
  auto page = openPage();
  EXPECT_EQ(page->navigationItem().title(), T("GroupChatManageViewController_lb_Title_Group_Setting"));
  ASSERT_TRUE(ui->tap(page->navigationItem().leftBarButtonItem())) << ui->lastFailure();
  ui->settle();
  std::vector<std::string> params;
  // Other analytics events may arrive too, so only those whose operate_name is the page's own are
  // kept.
  for (const auto& event : EventListener::received("wendel_data_analytics_event"))
    if (event.param["operate_name"].stringValue() == G::kTrackEvent)
      params.push_back(event.param["operate_param"].stringValue());
  // The recorded parameter is a fixed Chinese word, not a localized text, so it is compared as a
  // literal.
  EXPECT_EQ(params, std::vector<std::string>{"返回"});
  EXPECT_EQ(stackClasses(), (std::vector<std::string>{"home", "source"}));
}

// --- the actions ---

class GroupChatManageActionsTest : public GroupChatManageTest {
 protected:
  // The base set-up runs first, then the components start, so tests of this fixture do not call
  // start() themselves. extraComponents is virtual, and gtest calls SetUp on the finished object,
  // so a derived fixture's list is the one used.
  void SetUp() override {
    GroupChatManageTest::SetUp();
    startWithAll(extraComponents());
    manager()->registerEvent("wendel_data_analytics_event", "t.listener", "wendel_data_analytics_event",
                             true);
  }
  void TearDown() override {
    // Reachability is shared by the whole process. Without the reset, a status set by online()
    // would still hold in the next test.
    plat::Reachability::resetShared();
    GroupChatManageTest::TearDown();
  }
  // Pairs of component description and class name to start besides the usual ones; by default
  // there are none.
  virtual std::vector<std::pair<std::string, std::string>> extraComponents() const { return {}; }
  // The editors send only when the network is up.
  static void online() {
    // Monitoring starts before the status is set, in the same order as in the offline test above.
    plat::Reachability::shared()->startMonitoring();
    plat::Reachability::shared()->setStatus(plat::Reachability::Status::ReachableViaWiFi);
  }
  // Turns a tag into its present place in the table, or nothing if this layout has no such row.
  // Places shift with role and mode, so look the tag up again after opening another page.
  std::optional<plat::IndexPath> indexOf(const std::shared_ptr<G>& page, long tag) {
    for (const auto& [section, tags] : page->dicTagDisp())
      for (std::size_t i = 0; i < tags.size(); ++i)
        if (tags[i] == tag) return plat::IndexPath{section, static_cast<long>(i)};
    return std::nullopt;
  }
  bool tapRow(const std::shared_ptr<G>& page, long tag) {
    const auto at = indexOf(page, tag);
    // A missing row returns false without a message of its own; the ASSERT_TRUE around the call
    // reports it. A row that is there but cannot be selected adds the UI's reason.
    if (!at) return false;
    const bool tapped = ui->selectRow(page->tableView(), at->section, at->row);
    if (!tapped) ADD_FAILURE() << ui->lastFailure();
    ui->settle();
    return tapped;
  }
  std::shared_ptr<CustomUISwitch> switchOf(const std::shared_ptr<G>& page, long tag) {
    const auto at = indexOf(page, tag);
    if (!at) return nullptr;
    // The cell is taken from the table after scrolling, unlike in row(), because a tap needs the
    // switch that is really on screen.
    page->tableView()->scrollToRow(*at, plat::TableView::ScrollPosition::Middle, false);
    ui->settle();
    const auto cell = std::dynamic_pointer_cast<ChatSettingCell>(page->tableView()->cellForRow(*at));
    return cell ? cell->cellSwitch : nullptr;
  }
  // A tap on the switch as a person makes it: the cell hears of it once the switch has settled.
  bool flip(const std::shared_ptr<CustomUISwitch>& control) {
    const bool tapped = ui->tap(control);
    if (!tapped) ADD_FAILURE() << ui->lastFailure();
    // The cell hears of the change with a delay, and the clock of the test moves only when told
    // to. Without this step the request checked after a flip would not have been sent.
    time.advance(200ms);
    ui->settle();
    return tapped;
  }
  // The footer sits below the rows: scroll it into view and tap it.
  bool tapFooter(const std::shared_ptr<G>& page) {
    const auto table = page->tableView();
    // The offset that shows the end of the content. Content 900 high in a table 600 high gives
    // 300; content of 400 would give -200, which max turns into 0.
    const double bottom = std::max(0.0, table->contentSize().height - table->bounds().size.height);
    table->setContentOffset({0, bottom}, false);
    ui->settle();
    const bool tapped = ui->tap(page->footerButton());
    if (!tapped) ADD_FAILURE() << ui->lastFailure();
    ui->settle();
    return tapped;
  }
  // Parameters of the page's own analytics events in the order received, for the whole test so
  // far. Nothing clears them between loops.
  std::vector<std::string> analytics() {
    std::vector<std::string> params;
    for (const auto& event : EventListener::received("wendel_data_analytics_event"))
      if (event.param["operate_name"].stringValue() == G::kTrackEvent)
        params.push_back(event.param["operate_param"].stringValue());
    return params;
  }
  // Compares the whole recorded text, arguments included, so "quit 77" does not count a call for
  // another group.
  std::size_t count(const std::string& call) const {
    return std::count(groupsSdk->calls.begin(), groupsSdk->calls.end(), call);
  }
};

// Opens three pages from one owner's page. The member list and the transfer page are the same
// class and differ by type: 1 lists, 2 picks a new owner.
TEST_F(GroupChatManageActionsTest, RowsPushTheSharedFilesTheMemberListAndTheTransferPage) {
  givenGroup(3, 3);
  auto page = openPage();
  ASSERT_TRUE(tapRow(page, G::kTagSharedFiles));
  auto files = std::dynamic_pointer_cast<GroupShareViewController>(navigation->topViewController());
  ASSERT_TRUE(files);
  ASSERT_TRUE(files->group());
  EXPECT_EQ(files->group()->group().groupId, kGid);
  // The pushed page has to go before the next tapRow, since the settings page must be on top for
  // its rows to be tapped.
  navigation->popViewController(false);
  ui->settle();

  ASSERT_TRUE(tapRow(page, G::kTagMemberCount));
  auto members = std::dynamic_pointer_cast<SelectGroupMemberViewController>(navigation->topViewController());
  ASSERT_TRUE(members);
  EXPECT_EQ(members->type(), 1);
  navigation->popViewController(false);
  ui->settle();

  ASSERT_TRUE(tapRow(page, G::kTagTransfer));
  auto transfer = std::dynamic_pointer_cast<SelectGroupMemberViewController>(navigation->topViewController());
  ASSERT_TRUE(transfer);
  EXPECT_EQ(transfer->type(), 2);
  // Two entries for three taps: opening the transfer page records nothing.
  EXPECT_EQ(analytics(), (std::vector<std::string>{"群共享", "查看群成员"}));
}

// The strip's last item lists the members, for a member who may invite nobody too: it shows no
// add mark.
TEST_F(GroupChatManageActionsTest, TheMemberStripsLastItemOpensTheMemberList) {
  // Role 1 under policy 0 is the member who may not invite, so the item found below cannot be
  // there for inviting.
  givenGroup(1, 1, 0);
  auto page = openPage();
  const auto at = indexOf(page, G::kTagAvatarStrip);
  ASSERT_TRUE(at);
  const auto row = page->tableView()->cellForRow(*at);
  // The strip is set as the cell's background view, not as a subview of its content. A missing
  // cell gives null here and fails the next check instead of crashing.
  const auto strip = std::dynamic_pointer_cast<AvatarCollectionView>(row ? row->backgroundView() : nullptr);
  ASSERT_TRUE(strip);
  std::shared_ptr<AvatarCollectionCell> members;
  // The item is recognised by its reserved uid, not by its position, so the search still works
  // when the number of avatars changes.
  for (const auto& cell : strip->collectionView()->visibleCells())
    if (auto item = std::dynamic_pointer_cast<AvatarCollectionCell>(cell);
        item && item->uid() == AvatarCollectionCell::kMembersUid)
      members = item;
  ASSERT_TRUE(members);
  ASSERT_TRUE(ui->tap(members->avatar())) << ui->lastFailure();
  ui->settle();
  const auto list =
      std::dynamic_pointer_cast<SelectGroupMemberViewController>(navigation->topViewController());
  ASSERT_TRUE(list);
  EXPECT_EQ(list->type(), 1);
}

// Runs the same dialogue for an ordinary member, who quits, and for the owner, who dissolves the
// group. Cancelling is tried first, to show that the request waits for the confirmation.
TEST_F(GroupChatManageActionsTest, QuittingAndDismissingConfirmThenCallWithTheGroupIdAndPopToTheRoot) {
  struct Case {
    std::int64_t grade;
    long tag;
    const char* call;
    const char* event;
  };
  for (const auto& c :
       {Case{1, G::kAlertQuit, "quit 77", "退出群"}, Case{3, G::kAlertDismiss, "dismiss 77", "解散群"}}) {
    SCOPED_TRACE(c.call);
    // The second case starts with the first one's event already recorded, so the growth is
    // compared: exactly one more event, and it is the last.
    const std::size_t before = analytics().size();
    givenGroup(c.grade, c.grade);
    auto page = openPage();
    ASSERT_TRUE(page->footerButton());
    ASSERT_TRUE(tapFooter(page));
    auto alert = ui->currentAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->buttons, (std::vector<std::string>{T("Common_msg_Cancel"), T("Common_msg_Confirm")}));
    // Button 0 is Cancel. The count of zero proves that neither the footer tap nor the cancelling
    // sent the call.
    ASSERT_TRUE(ui->pressAlertButton(0));
    ui->settle();
    EXPECT_EQ(count(c.call), 0u);

    ASSERT_TRUE(tapFooter(page));
    ASSERT_TRUE(ui->pressAlertButton(1));
    // The page goes to the root after the service has answered, so the wait is for the stack to
    // shrink to one controller.
    ASSERT_TRUE(support::runMainUntil(support::Pump::Settle,
                                      [&] { return navigation->viewControllers().size() == 1; }));
    EXPECT_EQ(count(c.call), 1u);
    EXPECT_EQ(analytics().size(), before + 1);
    EXPECT_EQ(analytics().back(), c.event);
  }
}

TEST_F(GroupChatManageActionsTest, AnEarlyQuitNamesTheGroupEntryBeforeTheDetailArrives) {
  givenGroup(1, 1);
  // Set before the page opens, so the detail is parked and groupInfo stays empty during the whole
  // quit.
  groupsSdk->hold = true;
  auto page = openPage();
  ASSERT_FALSE(page->groupInfo());
  // Runs the footer's action directly. The alert then has only the group entry to take a name
  // from, and "Readers" is what that entry holds.
  page->actionBtnCell();
  ui->settle();
  auto alert = ui->currentAlert();
  ASSERT_TRUE(alert);
  EXPECT_NE(alert->message.find("Readers"), std::string::npos) << alert->message;
  ASSERT_TRUE(ui->pressAlertButton(1));
  // A call is recorded when it is made, not when it is answered, so it counts although the answer
  // is still parked.
  EXPECT_EQ(count("quit 77"), 1u);
}

// The policy starts at 0, the first flip sends 1 and the second sends 0: the value sent is the
// opposite of what the page holds, so the page must remember what was accepted.
TEST_F(GroupChatManageActionsTest, TheInvitationSwitchSendsTheOtherPolicyAndKeepsWhatWasSent) {
  givenGroup(3, 3, 0);
  auto page = openPage();
  auto control = switchOf(page, G::kTagInvitation);
  ASSERT_TRUE(control);
  EXPECT_FALSE(control->isOn());
  ASSERT_TRUE(flip(control));
  EXPECT_EQ(count(R"(modify 77 {"invite_policy":1})"), 1u);
  ASSERT_TRUE(page->groupInfo());
  // The page's own detail has changed without a new load; the next flip depends on this value.
  EXPECT_EQ(page->groupInfo()->invitePolicy, 1);
  // Fetched again, as the table may have put another cell in the row after the change.
  control = switchOf(page, G::kTagInvitation);
  EXPECT_TRUE(control->isOn());

  // The next tap sends the other value; a refusal puts the switch back and says why.
  groupsSdk->operationError = HTTPOperationHelper::errorWithCode("IMG/NOT_MEMBER_DENIED");
  // The switch is on and the flip turns it off, but the request is refused. It must therefore read
  // on again afterwards, and the text of the error is shown.
  ASSERT_TRUE(flip(control));
  EXPECT_EQ(count(R"(modify 77 {"invite_policy":0})"), 1u);
  EXPECT_TRUE(control->isOn());
  EXPECT_EQ(hudTexts(page->view()),
            std::vector<std::string>{imsdkErrorDescription(*groupsSdk->operationError)});
}

TEST_F(GroupChatManageActionsTest, AFailedNoDisturbChangePutsTheSwitchBackSilently) {
  givenGroup(1, 1);
  // A conversation the IM service cannot reach: the change fails.
  sdk->addConversation("g77", 1)->setGroupId(kGid);
  auto page = openPage();
  auto control = switchOf(page, G::kTagNoDisturb);
  ASSERT_TRUE(control);
  EXPECT_FALSE(control->isOn());
  // Tapping is accepted and the change is tried; only its failure puts the switch back. No text is
  // shown and no analytics event is recorded, as events here stand for completed changes.
  ASSERT_TRUE(flip(control));
  EXPECT_FALSE(control->isOn());
  EXPECT_TRUE(hudTexts(page->view()).empty());
  EXPECT_TRUE(analytics().empty());
}

TEST_F(GroupChatManageActionsTest, TheJoinPermissionSheetOffersThreePermissionsToManagersOnly) {
  givenGroup(1, 1);
  auto member = openPage();
  // The row can be selected by an ordinary member too, so the tap itself succeeds; what is missing
  // is the sheet.
  ASSERT_TRUE(tapRow(member, G::kTagJoinPermission));
  EXPECT_FALSE(ui->currentAlert());
  navigation->popViewController(false);
  ui->settle();

  // Role 2, an administrator, is the lowest role tried here that gets the sheet.
  givenGroup(2, 2);
  auto page = openPage();
  ASSERT_TRUE(tapRow(page, G::kTagJoinPermission));
  auto sheet = ui->currentAlert();
  ASSERT_TRUE(sheet);
  EXPECT_EQ(sheet->title, T("GroupChatManageViewController_lb_Title_Authentication"));
  EXPECT_EQ(sheet->buttons,
            (std::vector<std::string>{T("CreateGroupViewController_btn_Title_AllowAllPersonJoin"),
                                      T("CreateGroupViewController_btn_Title_NeedAuthentication"),
                                      T("CreateGroupViewController_btn_Title_NotAllowedJoin"),
                                      T("Common_msg_Cancel")}));
  // Button 1 asks for authentication and sends joinperm 2: the buttons count from 0, the
  // permissions from 1.
  ASSERT_TRUE(ui->pressAlertButton(1));
  ui->settle();
  EXPECT_EQ(count(R"(modify 77 {"joinperm":2})"), 1u);
}

// Each editor is checked for its title, length limit and kind. The name row appears twice because
// a discussion group (display type 1) has its own title and allows 18 instead of 64.
TEST_F(GroupChatManageActionsTest, TheEditorsCarryTheirLimitsKindsAndRolesAndTheirSuccessUpdatesThePage) {
  struct Case {
    long tag;
    std::int64_t dispType;
    const char* title;
    std::uint64_t limit;
    std::int64_t type;
  };
  const std::vector<Case> cases = {
      {G::kTagNotice, 0, "GroupChatManageViewController_lb_Title_GroupAnnouncements", 255, 2},
      {G::kTagIntroduction, 0, "EditInfoViewController_Group_Introduction", 255, 4},
      {G::kTagName, 0, "GroupChatManageViewController_lb_Title_GroupName", 64, 1},
      {G::kTagName, 1, "GroupChatManageViewController_discussion_group_name_edit", 18, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    givenGroup(3, 3);
    auto page = openPage(false, c.dispType);
    ASSERT_TRUE(tapRow(page, c.tag));
    auto editor = std::dynamic_pointer_cast<EditInfoViewController>(navigation->topViewController());
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->titleString(), T(c.title));
    EXPECT_EQ(editor->inputLimit(), c.limit);
    EXPECT_EQ(editor->type(), c.type);
    // The role is compared for the notice and the introduction only; for the name editor this test
    // expects nothing about it.
    if (c.tag != G::kTagName) {
      EXPECT_EQ(editor->role(), 3);
    }
    navigation->popToRootViewController(false);
    ui->settle();
  }

  // An ordinary member reads the introduction with role 1's read-only editor only in read-only
  // mode; the notice editor takes the group entry's role.
  givenGroup(1, 1);
  auto member = openPage();
  ASSERT_TRUE(tapRow(member, G::kTagNotice));
  auto editor = std::dynamic_pointer_cast<EditInfoViewController>(navigation->topViewController());
  ASSERT_TRUE(editor);
  EXPECT_EQ(editor->role(), 1);
}

TEST_F(GroupChatManageActionsTest, ANewNameIsSentThenShownAndAnnounced) {
  givenGroup(3, 3);
  auto page = openPage();
  // Has to come before the editor sends: without a reachable network no modify call would be
  // recorded.
  online();
  std::vector<std::string> announced;
  // The observer writes to a local list by reference, so it is removed at the end of the test,
  // before that list goes away.
  auto token = plat::NotificationCenter::defaultCenter()->addObserver(
      G::kGroupDetailChangedNotification, [&](const plat::Notification&) { announced.push_back("2634"); });
  ASSERT_TRUE(tapRow(page, G::kTagName));
  auto editor = std::dynamic_pointer_cast<EditInfoViewController>(navigation->topViewController());
  ASSERT_TRUE(editor);
  // Captures the editor variable by reference. When the variable is given the introduction editor
  // further down, the same lambda returns that editor's buttons.
  const auto items = [&] { return editor->navigationItem().rightBarButtonItems(); };
  ASSERT_FALSE(items().empty());
  // The field already holds "Readers" and the typed text is added to it, so the request carries
  // "Readers Club".
  ASSERT_TRUE(ui->type(editor->textField(), " Club"));
  ASSERT_TRUE(ui->tap(items()[0])) << ui->lastFailure();
  ui->settle();
  EXPECT_EQ(count(R"(modify 77 {"gname":"Readers Club"})"), 1u);
  ASSERT_TRUE(page->groupInfo());
  // The new name comes from what was sent, not from a reload: the SDK's stored detail still says
  // "Readers".
  EXPECT_EQ(page->groupInfo()->name, "Readers Club");
  EXPECT_EQ(row(page, G::kTagName)->lbCellContent->text(), "Readers Club");
  EXPECT_EQ(announced, std::vector<std::string>{"2634"});
  EXPECT_EQ(navigation->topViewController(), page);

  // A refusal leaves the page as it was and says why.
  groupsSdk->operationError = HTTPOperationHelper::errorWithCode("IMG/NOT_MEMBER_DENIED");
  ASSERT_TRUE(tapRow(page, G::kTagIntroduction));
  editor = std::dynamic_pointer_cast<EditInfoViewController>(navigation->topViewController());
  ASSERT_TRUE(editor);
  // The first press opens the editing, the second sends.
  ASSERT_TRUE(ui->tap(items()[0])) << ui->lastFailure();
  ui->settle();
  ASSERT_TRUE(ui->type(editor->textView(), "About us"));
  ASSERT_TRUE(ui->tap(items()[0])) << ui->lastFailure();
  ui->settle();
  // The request went out; the refusal shows in what follows: the page's introduction is still
  // empty, the error text is up and no second announcement was made.
  EXPECT_EQ(count(R"(modify 77 {"introduction":"About us"})"), 1u);
  EXPECT_EQ(page->groupInfo()->introduction, "");
  EXPECT_EQ(hudTexts(page->view()),
            std::vector<std::string>{imsdkErrorDescription(*groupsSdk->operationError)});
  EXPECT_EQ(announced.size(), 1u);
  plat::NotificationCenter::defaultCenter()->removeObserver(token);
}

// Pinning is kept in the conversation's ext as "stickTime". One flip stores it, the next takes it
// away.
TEST_F(GroupChatManageActionsTest, PutOnTopTwiceStoresThenRemovesTheStickTimeAndAnnouncesEachChange) {
  givenGroup(1, 1);
  const auto conversation = sdk->addConversation("g77", 1);
  conversation->setGroupId(kGid);
  auto page = openPage();
  int announced = 0;
  auto token =
      plat::NotificationCenter::defaultCenter()->addObserver("2653", [&](const plat::Notification& n) {
        // The notification's object is a UiNotification whose type code repeats the notification's
        // name as a number.
        EXPECT_EQ(n.object.as<UiNotification>()->dwTypeCode, 2653u);
        ++announced;
      });
  auto control = switchOf(page, G::kTagPutOnTop);
  ASSERT_TRUE(control);
  EXPECT_FALSE(control->isOn());
  ASSERT_TRUE(flip(control));
  ASSERT_TRUE(conversation->ext());
  // Only the kind of the value is checked, as the time itself depends on the clock.
  EXPECT_TRUE((*conversation->ext())["stickTime"].isNumber());
  EXPECT_TRUE(control->isOn());
  EXPECT_EQ(announced, 1);
  ASSERT_TRUE(flip(control));
  // The key has to be gone altogether; a stickTime of zero would fail here.
  EXPECT_FALSE(conversation->ext()->contains("stickTime"));
  EXPECT_FALSE(control->isOn());
  EXPECT_EQ(announced, 2);
  plat::NotificationCenter::defaultCenter()->removeObserver(token);
}

// The store refuses the pin: the switch goes back off, the conversation keeps what is stored,
// nothing is announced, and the page says the change was not saved.
TEST_F(GroupChatManageActionsTest, APinTheStoreRefusesFlipsBackAndSaysSo) {
  givenGroup(1, 1);
  const auto conversation = sdk->addConversation("g77", 1);
  conversation->setGroupId(kGid);
  auto page = openPage();
  int announced = 0;
  auto token = plat::NotificationCenter::defaultCenter()->addObserver(
      "2653", [&](const plat::Notification&) { ++announced; });
  // Set after the page has opened, so the refusal concerns the pin alone and not the page's own
  // start.
  sdk->refuseConfig = true;
  auto control = switchOf(page, G::kTagPutOnTop);
  ASSERT_TRUE(control);
  ASSERT_TRUE(flip(control));
  // Holds both when the conversation has no ext and when it has one without a numeric stickTime;
  // either means that nothing was pinned.
  EXPECT_FALSE(conversation->ext() && (*conversation->ext())["stickTime"].isNumber());
  EXPECT_FALSE(control->isOn());
  EXPECT_EQ(announced, 0);
  EXPECT_EQ(hudTexts(page->view()), (std::vector<std::string>{IMPersonChange::kNotSavedKey}));
  plat::NotificationCenter::defaultCenter()->removeObserver(token);
}

TEST_F(GroupChatManageActionsTest, AClearingThatCannotDeleteSaysSoAndAnnouncesNothing) {
  givenGroup(1, 1);
  // No message store behind the conversation: the deletion fails.
  sdk->addConversation("g77", 1)->setGroupId(kGid);
  auto page = openPage();
  int announced = 0;
  auto token = plat::NotificationCenter::defaultCenter()->addObserver(
      "1603", [&](const plat::Notification&) { ++announced; });
  ASSERT_TRUE(tapRow(page, G::kTagClearHistory));
  auto alert = ui->currentAlert();
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->message, T("GroupChatManageViewController_alert_Msg_SureClearChats"));
  // Button 1 confirms. The deletion does not end within this call, so the result is awaited
  // through the HUD text.
  ASSERT_TRUE(ui->pressAlertButton(1));
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] {
    return hudTexts(page->view()) ==
           std::vector<std::string>{T("GroupChatManageViewController_clear_chat_records_failed")};
  }));
  // Other parts of the app take 1603 as the word that the history is gone, so a failed deletion
  // must not post it, nor record an event.
  EXPECT_EQ(announced, 0);
  EXPECT_TRUE(analytics().empty());
  plat::NotificationCenter::defaultCenter()->removeObserver(token);
}

// Present members stay selected in the picker and cannot be taken out. The page is back on top,
// with a waiting text, while the invitation is still unanswered.
TEST_F(GroupChatManageActionsTest, AddingMembersFixesTheMembersAndShowsThePageBeforeTheAnswer) {
  givenGroup(3, 3);
  auto page = openPage();
  ui->settle();
  ASSERT_TRUE(tapRow(page, G::kTagAddMembers));
  auto picker = std::dynamic_pointer_cast<IMCommonSelectPage>(navigation->topViewController());
  ASSERT_TRUE(picker);
  // The picker takes a function for this, so its presence is checked before it is called; an empty
  // std::function would throw.
  ASSERT_TRUE(picker->isForceSelectedUid);
  EXPECT_TRUE(picker->isForceSelectedUid(3003));
  EXPECT_TRUE(picker->isForceSelectedUid(kMe));
  EXPECT_FALSE(picker->isForceSelectedUid(5));

  // Parks the answer to the invitation, so the state between request and answer can be looked at.
  groupsSdk->hold = true;
  picker->onMultiSelectFinished({5, 6});
  ui->settle();
  EXPECT_EQ(navigation->topViewController(), page);
  EXPECT_EQ(count("invite 77 5,6"), 1u);
  EXPECT_EQ(hudTexts(page->view()),
            std::vector<std::string>{T("AddFriendMainViewController_alert_Title_waiting")});
  // hold goes off before the answers run, so a request made by one of them is not parked into the
  // list that the loop is walking through.
  groupsSdk->hold = false;
  for (auto& answer : groupsSdk->held)
    answer();
  groupsSdk->held.clear();
  ui->settle();
  EXPECT_EQ(hudTexts(page->view()),
            std::vector<std::string>{T("GroupChatManageViewController_add_group_member_invite_sent")});
}

// The QR-code component: it encodes any content as a plain picture.
class PlainQRCodes : public KQPComponentBase {
 public:
  void afterInit() override {
    // Registers the component for the encoding event under its own id. Without this the manager
    // would have no one to hand the event to.
    KQPWendel::instance()->registerEvent("qrcode_encode_sync", getId(), "qrcode_encode_sync", true);
  }
  using KQPComponentBase::receiveEvent;
  plat::Value receiveEvent(const plat::Value&, const std::string& name, const plat::Value&) override {
    // Other events get an empty value, so the component answers for nothing but encoding.
    if (name != "qrcode_encode_sync") return {};
    // 2 × 2 pixels at 4 bytes each need 16 bytes. The picture is the same for any content, as the
    // tests only need some image to be there.
    const auto image = plat::Image::fromPixels(2, 2, plat::Data(16, 0x7f));
    return plat::Value::dictionary({{"result", true}, {"image", plat::ImageObject::value(image)}});
  }
};

// Adds a working QR-code component to the actions fixture, so that the QR row shows and its
// picture can be made.
class GroupChatManageWithQRTest : public GroupChatManageActionsTest {
 protected:
  void SetUp() override {
    // The class must be known by name before the base SetUp runs, because that is where the
    // components listed below are started from their class names.
    plat::ClassFactory::shared().registerClass<PlainQRCodes>("PlainQRCodes");
    GroupChatManageActionsTest::SetUp();
  }
  std::vector<std::pair<std::string, std::string>> extraComponents() const override {
    return {{R"({"namespace": "rar.od.irodov", "name": "qr-code"})", "PlainQRCodes"}};
  }
};

// The QR page can be reached in two ways, by choosing the row and by tapping its picture. Both are
// tried, with a pop in between so that the second starts from the settings page.
TEST_F(GroupChatManageWithQRTest, TheQRCodeRowAndImageOpenTheGroupQRPageAndHistoryItsPage) {
  givenGroup(1, 1);
  sdk->addGroup(kGid, "Readers");
  auto page = openPage();
  ASSERT_TRUE(tapRow(page, G::kTagQRCode));
  EXPECT_TRUE(std::dynamic_pointer_cast<IMGroupQRCodeViewController>(navigation->topViewController()));
  navigation->popViewController(false);
  ui->settle();
  const auto qr = row(page, G::kTagQRCode);
  ASSERT_TRUE(qr);
  // The tap on the picture reaches the page through this delegate method, not through the table's
  // selection, and the page tells from the cell which row it was.
  page->userfaceDidClickWithIndexPath(*qr);
  ui->settle();
  EXPECT_TRUE(std::dynamic_pointer_cast<IMGroupQRCodeViewController>(navigation->topViewController()));
  navigation->popViewController(false);
  ui->settle();

  // The history row opens the roaming-message page of the group's conversation.
  page->tableView()->scrollToRow(*indexOf(page, G::kTagHistory), plat::TableView::ScrollPosition::Middle,
                                 false);
  ui->settle();
  ASSERT_TRUE(tapRow(page, G::kTagHistory));
  EXPECT_NE(navigation->topViewController(), page);
  // Only the history row leaves a record; opening the QR page twice added none.
  EXPECT_EQ(analytics(), std::vector<std::string>{"历史消息"});
}

// The service's answer to a join is a number, and the page turns 1, 2 and 3 into joined, waiting
// for review and refused.
TEST_F(GroupChatManageActionsTest, JoiningInReadOnlyModeShowsWhatTheServiceAnswered) {
  struct Case {
    std::uint64_t answer;
    const char* text;
  };
  for (const auto& c : {Case{1, "SearchGroupResultViewController_join_group_success"},
                        Case{2, "AddressBookViewController_wait_for_review"},
                        Case{3, "AddressBookViewController_join_group_refuse"}}) {
    SCOPED_TRACE(c.text);
    givenGroup(1, 1, 0, 0, 0, 1);
    groupsSdk->joinResult = c.answer;
    // Read-only mode gives the footer that joins instead of the one that quits.
    auto page = openPage(true);
    // A group the user is not in.
    groupsSdk->groups.clear();
    page->actionBtnCell();
    ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] {
      return hudTexts(page->view()) == std::vector<std::string>{T(c.text)};
    }));
  }

  // Two quick taps on the footer's join: one request, the button taken until the answer.
  {
    givenGroup(1, 1, 0, 0, 0, 1);
    auto page = openPage(true);
    groupsSdk->groups.clear();
    // Leaves out the loads made by opening the page, so the list holds what the taps caused.
    groupsSdk->calls.clear();
    groupsSdk->hold = true;
    const auto footer = page->footerButton();
    ASSERT_TRUE(footer);
    // Both events are sent with no settling in between and with the answer parked, as in a quick
    // double tap: the second arrives while the first request is under way.
    footer->sendActionsForControlEvents(plat::kTouchUpInside);
    footer->sendActionsForControlEvents(plat::kTouchUpInside);
    // rfind with position 0 matches only at the start of the text, so this counts the calls
    // beginning with "join" whatever arguments follow.
    EXPECT_EQ(std::count_if(groupsSdk->calls.begin(), groupsSdk->calls.end(),
                            [](const std::string& call) { return call.rfind("join", 0) == 0; }),
              1);
    EXPECT_FALSE(footer->isEnabled());
    groupsSdk->hold = false;
    for (auto& answer : groupsSdk->held)
      answer();
    groupsSdk->held.clear();
    ui->settle();
    // The answer gives the button back, so a later try is possible.
    EXPECT_TRUE(footer->isEnabled());
  }

  // Permission 2 asks for the message first.
  givenGroup(1, 1, 0, 0, 0, 2);
  auto page = openPage(true);
  // The same action as above, but with permission 2 it opens an editor for the message to the
  // group's managers instead of joining at once.
  page->actionBtnCell();
  ui->settle();
  auto editor = std::dynamic_pointer_cast<EditInfoViewController>(navigation->topViewController());
  ASSERT_TRUE(editor);
  EXPECT_EQ(editor->titleString(), T("EditInfoViewController_Title_Validation"));
  EXPECT_EQ(editor->type(), EditInfoViewController::kTypeFreeText);
  EXPECT_EQ(editor->inputLimit(), 255u);
}

// The IM service's no-disturb answer, given on a thread of its own as the service may.
class AnsweringDirectory : public IMConversationDirectory {
 public:
  void postNoDisturb(const std::string&, bool noDisturb, Success success, Failure) override {
    // Written on the calling thread before the other one starts, so the list needs no lock.
    requests.push_back(noDisturb);
    // The answer runs on the new thread, and join makes the call return only after it has been
    // given. A page that touched its views directly in the callback would do so off the main
    // thread.
    std::thread([success] { success(plat::Value::dictionary()); }).join();
  }
  std::vector<bool> requests;
};

// A message store that deletes whatever it is asked to.
class ClearingDB : public IMMessageDB {
 public:
  bool conv_deleteAllMessage(const std::string& convId, std::uint32_t) override {
    // Deletions come from a background queue, as the clearing test shows, so the list is guarded
    // while it is written.
    std::lock_guard lock(mutex);
    deleted.push_back(convId);
    // True reports success, which sends the page down its success path.
    return true;
  }
  std::mutex mutex;
  std::vector<std::string> deleted;
};

TEST_F(GroupChatManageActionsTest, NoDisturbSucceedsBothWaysAnnouncingAndRecordingEachChange) {
  givenGroup(1, 1);
  auto conversation = sdk->addConversation("g77", 1);
  conversation->setGroupId(kGid);
  auto directory = std::make_shared<AnsweringDirectory>();
  IMSConversation::Collaborators collaborators;
  // Only the directory is supplied. It has to be in place before the flip, since the change is
  // sent through it.
  collaborators.directory = directory;
  conversation->setCollaborators(collaborators);
  auto page = openPage();
  // Keeps the thread of each announcement. The list has no lock because the announcements are
  // expected on the main thread, and that is checked below.
  std::vector<std::thread::id> announced;
  auto token = plat::NotificationCenter::defaultCenter()->addObserver(
      G::kMuteChangedNotification,
      [&](const plat::Notification&) { announced.push_back(std::this_thread::get_id()); });
  auto control = switchOf(page, G::kTagNoDisturb);
  ASSERT_TRUE(control);

  ASSERT_TRUE(flip(control));
  // The answer is passed on to the main queue, so the announcement comes after flip has returned
  // and has to be waited for.
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] { return announced.size() == 1; }));
  EXPECT_TRUE(conversation->isMuteNotification());
  EXPECT_TRUE(control->isOn());
  EXPECT_TRUE(hudTexts(page->view()).empty());

  ASSERT_TRUE(flip(control));
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] { return announced.size() == 2; }));
  EXPECT_FALSE(conversation->isMuteNotification());
  EXPECT_FALSE(control->isOn());
  // The first flip asked for true, the second for false, and neither was sent twice.
  EXPECT_EQ(directory->requests, (std::vector<bool>{true, false}));
  // The page hears the answer on the main queue, whatever thread the service answered on.
  for (const auto& thread : announced)
    EXPECT_EQ(thread, std::this_thread::get_id());
  // The event names the direction of the change: off to on first, then on to off.
  EXPECT_EQ(analytics(), (std::vector<std::string>{"消息免打扰-关到开", "消息免打扰-开到关"}));
  plat::NotificationCenter::defaultCenter()->removeObserver(token);
}

// Two threads take part: the announcement is made from the background queue, the text is shown on
// the main one.
TEST_F(GroupChatManageActionsTest, ClearingAnnouncesFromTheBackgroundQueueThenSaysSoOnMain) {
  givenGroup(1, 1);
  auto conversation = sdk->addConversation("g77", 1);
  conversation->setGroupId(kGid);
  auto db = std::make_shared<ClearingDB>();
  IMSConversation::Collaborators collaborators;
  collaborators.db = db;
  conversation->setCollaborators(collaborators);
  auto page = openPage();
  // The observer runs on the background queue while the test reads its results on the main thread,
  // so both lists are used under this lock.
  std::mutex mutex;
  std::vector<std::thread::id> announced;
  std::vector<std::string> ids;
  auto token =
      plat::NotificationCenter::defaultCenter()->addObserver("1603", [&](const plat::Notification& n) {
        std::lock_guard lock(mutex);
        announced.push_back(std::this_thread::get_id());
        // An object of another type leaves an empty id, which the comparison with "g77" below then
        // reports.
        const auto notice = std::dynamic_pointer_cast<UiNotification>(n.object.asObject());
        ids.push_back(notice ? notice->exData()["conversationId"].stringValue() : "");
      });
  ASSERT_TRUE(tapRow(page, G::kTagClearHistory));
  ASSERT_TRUE(ui->pressAlertButton(1));
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] {
    return hudTexts(page->view()) ==
           std::vector<std::string>{T("PublicAccountDetailViewController_clear_chat_records_success")};
  }));
  {
    // The block ends the lock before the row is chosen again; held any longer, it would block an
    // observer called meanwhile.
    std::lock_guard lock(mutex);
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_NE(announced[0], std::this_thread::get_id());
    EXPECT_EQ(ids, (std::vector<std::string>{"g77"}));
  }
  EXPECT_EQ(db->deleted, (std::vector<std::string>{"g77"}));
  EXPECT_EQ(analytics(), (std::vector<std::string>{"清空聊天记录"}));
  // The notice only tells: a row can be chosen again while it reads.
  ASSERT_TRUE(tapRow(page, G::kTagClearHistory)) << ui->lastFailure();
  // Button 0 cancels, so the history is not cleared a second time.
  EXPECT_TRUE(ui->pressAlertButton(0));
  plat::NotificationCenter::defaultCenter()->removeObserver(token);
}

// The chat row looks at what lies below the page: if the chat of this conversation is there it
// goes back to it, otherwise it pushes a new one.
TEST_F(GroupChatManageActionsTest, OpenChatGoesBackToTheChatBelowOrPushesOne) {
  givenGroup(1, 1);
  sdk->addConversation("g77", 1)->setGroupId(kGid);
  // Opened from elsewhere: a new chat page of the group's conversation (a discussion group's
  // page has the row).
  auto page = openPage(false, 1);
  ASSERT_TRUE(tapRow(page, G::kTagOpenChat));
  ui->settle();
  // The chat page is represented by a placeholder that keeps the class name asked for and the
  // arguments, so these can be checked without building the chat.
  const auto chat = std::dynamic_pointer_cast<IMPlaceholderViewController>(navigation->topViewController());
  ASSERT_TRUE(chat);
  EXPECT_EQ(chat->className(), "MessageViewController");
  EXPECT_EQ(chat->arguments()["conversation"].stringValue(), "g77");

  // Opened from that chat: back to it.
  auto again = G::initWithGroup(groupsSdk->groups.front(), false, 1);
  navigation->pushViewController(again, false);
  ui->settle();
  ASSERT_TRUE(tapRow(again, G::kTagOpenChat));
  ui->settle();
  // Compares the controller itself, so a second chat page of the same conversation would fail.
  EXPECT_EQ(navigation->topViewController(), chat);
}

TEST_F(GroupChatManageActionsTest, AllPicturesAreOldestFirstAndOnlyWebAddressesLeaveTheApp) {
  givenGroup(1, 1);
  sdk->addConversation("g77", 1)->setGroupId(kGid);
  auto pictures = std::make_shared<FakePersonChatSDK>();
  // Replaces the shared SDK that supplies the pictures; the last line of the test takes the
  // replacement out again.
  PersonChatSDK::setShared(pictures);
  const auto picture = [](std::uint64_t time, const std::string& url) {
    auto message = std::make_shared<IMSPictureMessage>();
    message->time = time;
    auto& pair = *message->pictureCoupleFile;
    // The files refer to their message by a raw pointer. The message owns the pair, so they stay
    // valid as long as the message does.
    pair.originPicture = std::make_shared<IMSPictureFile>(message.get());
    pair.originPicture->url = url;
    pair.thumbPicture = std::make_shared<IMSPictureFile>(message.get());
    pair.thumbPicture->url = url + "&thumb";
    return message;
  };
  // Given as 300, 100, 200, so neither the given order nor its reverse would pass: sorted by time
  // the result must be a, b, c.
  pictures->pictures = {picture(300, "https://cs.example/c"), picture(100, "https://cs.example/a"),
                        picture(200, "https://cs.example/b")};
  auto page = openPage();
  ASSERT_TRUE(tapRow(page, G::kTagAllPictures));
  ASSERT_TRUE(page->allPhotoController());
  EXPECT_EQ(navigation->topViewController(), page->allPhotoController());
  EXPECT_EQ(page->allPhotoController()->title(), T("PersonChatManageViewController_AllPictures_title"));
  std::vector<std::string> real, thumbs;
  for (const auto& photo : page->realPicArray())
    real.push_back(photo->photoURL().value_or(""));
  // The thumbnails form a second list and must be in the same order, as one index is used for a
  // picture and its thumbnail.
  for (const auto& photo : page->thumPicArray())
    thumbs.push_back(photo->photoURL().value_or(""));
  EXPECT_EQ(real, (std::vector<std::string>{"https://cs.example/a", "https://cs.example/b",
                                            "https://cs.example/c"}));
  EXPECT_EQ(thumbs, (std::vector<std::string>{"https://cs.example/a&thumb", "https://cs.example/b&thumb",
                                              "https://cs.example/c&thumb"}));

  // No image at hand: no QR-code entry; "open" hands the web address to the system.
  page->allPhotoController()->presentMultiPhotoVC(0);
  ui->settle();
  // Index 0 is the oldest picture, so the address opened below has to end in "a", although "c" was
  // given first.
  page->longPressForQYVMultiPhotoController(0);
  ui->settle();
  const auto sheet = window->shownAlerts().back();
  // Three buttons in all, with the opening one at index 2. A QR-code entry would make a fourth,
  // but it needs a loaded image to look into.
  ASSERT_EQ(sheet->numberOfButtons(), 3);
  EXPECT_EQ(sheet->buttonTitleAtIndex(2), T("PictureCellHandler_Open_in_Safari"));
  ASSERT_TRUE(ui->pressAlertButton(T("PictureCellHandler_Open_in_Safari")));
  ui->settle();
  EXPECT_EQ(plat::Application::shared().openedURLs(), std::vector<std::string>{"https://cs.example/a"});
  PersonChatSDK::setShared(nullptr);
}

// The avatar's address stays the same after an upload, so old copies kept under it would go on
// showing the former picture. Three caches are filled first and checked afterwards.
TEST_F(GroupChatManageActionsTest, ANewAvatarIsUploadedScaledAndEveryCachedCopyGoesStale) {
  givenGroup(3, 3);
  // The key for all three caches. It has to be the very address the page works out for this group,
  // or the page would clear other entries.
  const std::string address = groupsSdk->groupAvatarUrl(groupsSdk->groups.front());
  // The copies a former download left: the URL cache's answer, a redirect and the image.
  plat::CachedURLResponse cached;
  cached.response.url = address;
  cached.response.statusCode = 200;
  // The Date is there on purpose: its value must return as Expires.
  cached.response.headers = {{"Date", "Mon, 28 Dec 2026 03:00:00 GMT"}, {"Content-Type", "image/png"}};
  cached.data = plat::Data{1, 2, 3};
  plat::URLCache::sharedURLCache()->storeCachedResponse(cached, plat::URLRequest(address));
  plat::HTTPURLResponse redirect;
  redirect.url = address;
  redirect.statusCode = 302;
  redirect.headers = {{"Location", "http://127.0.0.1:9/cdn/77.png"}, {"Cache-Control", "max-age=600"}};
  UCE302ResponseDatabase::shareDatabase()->storeCachedResponse(redirect, address);
  // Makes sure the redirect was really stored, otherwise its absence at the end would prove
  // nothing.
  ASSERT_TRUE(UCE302ResponseDatabase::shareDatabase()->modelFromRequest(address));
  plat::WebImageManager::sharedManager()->storeImage(plat::Image::fromPixels(2, 2, plat::Data(16, 7)),
                                                     address, false);

  auto page = openPage();
  // Called on the spot to give a constant. A layout without the avatar row gives -1, -1, which
  // finds no cell.
  const auto at = [&] {
    for (const auto& [section, tags] : page->dicTagDisp())
      for (std::size_t i = 0; i < tags.size(); ++i)
        if (tags[i] == G::kTagAvatar) return plat::IndexPath{section, static_cast<long>(i)};
    return plat::IndexPath{-1, -1};
  }();
  page->tableView()->scrollToRow(at, plat::TableView::ScrollPosition::Middle, false);
  ui->settle();
  const auto cell = std::dynamic_pointer_cast<ChatSettingCell>(page->tableView()->cellForRow(at));
  ASSERT_TRUE(cell);
  // An owner's tap on the avatar opens the picker; for an ordinary member the same call does
  // nothing, as the last test shows.
  page->userfaceDidClickWithIndexPath(*cell);
  ui->settle();
  const auto picker = std::dynamic_pointer_cast<QYVImagePickerController>(navigation->topViewController());
  ASSERT_TRUE(picker);
  EXPECT_EQ(picker->maximumSelection(), 1u);

  const std::string path = sandbox.path("photos/me.png");
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  // 3000 pixels wide, so that scaling has something to do, yet only 24000 bytes before encoding
  // and thus far from the size at which the page takes the full-screen picture.
  const auto png = plat::Image::fromPixels(3000, 2, plat::Data(3000 * 2 * 4, 0x40)).encodePNG();
  {
    // The stream closes at the end of the block, so the file is complete before the asset is read.
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  }
  QYVAssetList assets = {std::make_shared<plat::Asset>(plat::AssetType::Photo, "assets-library://me", path)};
  int announced = 0;
  auto token = plat::NotificationCenter::defaultCenter()->addObserver(
      G::kGroupDetailChangedNotification, [&](const plat::Notification&) { ++announced; });
  // Hands over the choice directly, as the picker would after the user's selection.
  page->didSelectAssets(picker.get(), assets);
  ui->settle();
  EXPECT_EQ(navigation->topViewController(), page);
  // The upload ends after the page is back on top, so the announcement marks the moment when the
  // result can be checked.
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] { return announced == 1; }));
  ASSERT_EQ(groupsSdk->avatars.size(), 1u);
  // Scaled for IM (scene 2), not the picture as it was taken.
  const auto expected = zxu_scaleImageForScenes(plat::Image::fromFile(path), G::kAvatarScene);
  EXPECT_EQ(groupsSdk->avatars[0].pixelWidth(), expected.pixelWidth());
  EXPECT_EQ(groupsSdk->avatars[0].pixelHeight(), expected.pixelHeight());
  EXPECT_EQ(hudTexts(page->view()), std::vector<std::string>{T("GroupChatManageViewController_up_success")});

  const auto rewritten =
      plat::URLCache::sharedURLCache()->cachedResponseForRequest(plat::URLRequest(address));
  // The cached answer is kept but made to expire: max-age becomes 1, Expires takes the old Date
  // and Date itself goes, while status, type and data stay. The next request then has to ask the
  // server again.
  ASSERT_TRUE(rewritten);
  EXPECT_EQ(rewritten->httpVersion, "HTTP/1.1");
  EXPECT_EQ(rewritten->response.statusCode, 200);
  EXPECT_EQ(rewritten->response.valueForHTTPHeaderField("Cache-Control"), "max-age=1");
  EXPECT_EQ(rewritten->response.valueForHTTPHeaderField("Expires"), "Mon, 28 Dec 2026 03:00:00 GMT");
  EXPECT_EQ(rewritten->response.headers.count("Date"), 0u);
  EXPECT_EQ(rewritten->response.valueForHTTPHeaderField("Content-Type"), "image/png");
  EXPECT_EQ(rewritten->data, (plat::Data{1, 2, 3}));
  // The redirect and the image in memory are removed outright, unlike the cached answer, which was
  // only rewritten.
  EXPECT_FALSE(UCE302ResponseDatabase::shareDatabase()->modelFromRequest(address));
  EXPECT_TRUE(plat::WebImageManager::sharedManager()->imageFromMemoryCacheForKey(address).isEmpty());
  plat::NotificationCenter::defaultCenter()->removeObserver(token);
}

// From kLargePicture upward the page uploads the asset's full-screen version instead of its full
// resolution. The test tells them apart by the size of what was uploaded.
TEST_F(GroupChatManageActionsTest, APictureOfTwoMebibytesOrMoreIsTakenAtFullScreenSize) {
  givenGroup(3, 3);
  auto page = openPage();
  // Noise does not compress: 1600 × 800 pixels make a file above 2 MiB.
  plat::Data pixels(1600 * 800 * 4);
  std::uint32_t seed = 7;
  for (auto& byte : pixels) {
    // A generator with a fixed seed, so the picture is the same on each run. The unsigned product
    // wraps at 32 bits, and the top byte is used because the low bits repeat after few steps. The
    // first step gives 7 · 1664525 + 1013904223 = 1025555898, whose top byte is 61.
    seed = seed * 1664525u + 1013904223u;
    byte = static_cast<std::uint8_t>(seed >> 24);
  }
  const auto png = plat::Image::fromPixels(1600, 800, pixels).encodePNG();
  // Stops here if the file came out too small, since the page would then rightly take the other
  // path.
  ASSERT_GE(png.size(), static_cast<std::size_t>(G::kLargePicture));
  const std::string path = sandbox.path("photos/large.png");
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  }
  const auto asset = std::make_shared<plat::Asset>(plat::AssetType::Photo, "assets-library://large", path);
  QYVAssetList assets = {asset};
  // No picker is needed for this call; the page works from the assets alone.
  page->didSelectAssets(nullptr, assets);
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] { return groupsSdk->avatars.size() == 1; }));
  const auto fullScreen =
      zxu_scaleImageForScenes(asset->defaultRepresentation().fullScreenImage(), G::kAvatarScene);
  const auto fullSize =
      zxu_scaleImageForScenes(asset->defaultRepresentation().fullResolutionImage(), G::kAvatarScene);
  // If both versions scaled to the same width, the comparison below could not tell which one was
  // uploaded.
  ASSERT_NE(fullScreen.pixelWidth(), fullSize.pixelWidth());
  EXPECT_EQ(groupsSdk->avatars[0].pixelWidth(), fullScreen.pixelWidth());
  EXPECT_EQ(groupsSdk->avatars[0].pixelHeight(), fullScreen.pixelHeight());
}

// The counterpart of the avatar test: the row is there for role 1 too, but a tap on the picture
// must open no picker.
TEST_F(GroupChatManageActionsTest, AnOrdinaryMembersAvatarTapChangesNothing) {
  givenGroup(1, 1);
  auto page = openPage();
  const auto cell = row(page, G::kTagAvatar);
  ASSERT_TRUE(cell);
  page->userfaceDidClickWithIndexPath(*cell);
  ui->settle();
  // The page is still on top, so nothing was pushed.
  EXPECT_EQ(navigation->topViewController(), page);
}

}  // namespace
