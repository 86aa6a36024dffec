/*
 * Drives the settings page of a one-to-one conversation against a scripted SDK double and checks
 * rows, footer, dialogs, notifications and analytics. A test calls begin() to start the
 * environment, fills the double's lists and errors, then calls open(), which builds the
 * conversation and pushes the page. Taps go through row tags or the footer button, and settle()
 * lets queued answers arrive before anything is checked. The results are read from the double's
 * call list, the HUD texts, the last alert and the recorded events. The calls made while the page
 * opens are recorded too, so tests that count later calls empty the list first.
 */
#include <string>
#include <vector>

#include "im/sdk/conversation/IMSPictureMessage.h"
#include "im/sdk/conversation/IMSSystemMessage.h"
#include "im/sdk/conversation/IMSURI.h"
#include "im/ui/chatsettings/IMContactFileViewController.h"
#include "im/ui/chatsettings/PersonChatManageViewController.h"
#include "im/ui/chatsettings/PersonChatTestSupport.h"
#include "im/ui/component/IMQRAssistant.h"
#include "im/ui/component/IMSUIHelpers.h"
#include "im/ui/shell/CommonMethods.h"
#include "im/ui/shell/IMPersonChange.h"
#include "im/ui/shell/UiNotification.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/notify/Reachability.h"
#include "platform/ui/AlertView.h"
#include "platform/webimage/WebImageManager.h"
#include "uikit/media/browser/QYVMultiPhoto.h"
#include "uikit/media/browser/QYVMultiViewAllPhotoController.h"

namespace {

using P = PersonChatManageViewController;
using Strings = std::vector<std::string>;

// Expected texts come from the same localization table as the page's, so the checks compare keys
// and not one language's wording.
std::string T(const std::string& key) {
  return IMBundleManager::localizedText(key);
}

class PersonChatManageTest : public PersonChatTest {
 protected:
  void SetUp() override {
    PersonChatTest::SetUp();
    // Reachability is a shared object, so its status is set here for each test; the deletion test
    // depends on starting from a reachable network.
    plat::Reachability::shared()->startMonitoring();
    plat::Reachability::shared()->setStatus(plat::Reachability::Status::ReachableViaWiFi);
  }
  void TearDown() override {
    // The fixture lets go of the page while the SDK double and the loaders are still installed;
    // the base class takes them away next.
    page.reset();
    PersonChatTest::TearDown();
  }
  // `properties` is a JSON array of name and value pairs, empty by default. The listener
  // registered here is what makes EventListener keep the analytics events that analytics() reads
  // back, so begin() comes before the actions a test wants to count.
  void begin(const std::string& properties = "[]") {
    start(properties);
    manager()->registerEvent("wendel_data_analytics_event", "t.listener", "wendel_data_analytics_event",
                             true);
    showSource();
  }
  // Opens the settings page of the conversation with `uid`.
  void open(const std::string& uid = "2002") {
    // The conversation id is "f" plus the uid, so uid 2002 gives "f2002", the id that the file
    // page and the clear-history notification are checked against.
    conversation = std::make_shared<IMSConversation>("f" + uid);
    conversation->setContactURI(IMSURI::initWithStringUid(uid));
    page = P::initWithConversation(conversation);
    navigation->pushViewController(page, false);
    ui->settle();
  }
  // Finds a row by its tag through the page's own section map, so a test needs no positions: tag
  // 510 is found in section 2 at index 1. The result is null for an unlisted tag, and callers
  // dereference it at once, so pass only tags that the table holds.
  std::shared_ptr<ChatSettingCell> cell(long tag) {
    for (const auto& [section, tags] : page->dicTagDisp())
      for (std::size_t i = 0; i < tags.size(); ++i)
        if (tags[i] == tag)
          return std::dynamic_pointer_cast<ChatSettingCell>(
              page->tableView()->cellForRow({section, static_cast<long>(i)}));
    return nullptr;
  }
  // Selects the row in the way a user would. A selection that the UI driver refuses is recorded as
  // a failure with the driver's reason, while a tag that the table doesn't list just returns
  // false.
  bool tapRow(long tag) {
    for (const auto& [section, tags] : page->dicTagDisp())
      for (std::size_t i = 0; i < tags.size(); ++i)
        if (tags[i] == tag) {
          const bool tapped = ui->selectRow(page->tableView(), section, static_cast<long>(i));
          if (!tapped) ADD_FAILURE() << ui->lastFailure();
          ui->settle();
          return tapped;
        }
    return false;
  }
  // Presses a row's switch and lets its animation end, when it tells the page.
  void tapSwitch(long tag) {
    // An ASSERT in a helper leaves only the helper, so the test goes on after a failed tap, with
    // the failure recorded.
    ASSERT_TRUE(ui->tap(cell(tag)->cellSwitch)) << ui->lastFailure();
    time.clock().advance(std::chrono::milliseconds(300));
    settle();
  }
  // A fresh double, for the next case of a table.
  void freshFake() {
    // Swapping the double drops its calls, scripted errors and observers at once. Events, toasts
    // and configuration live in singletons and would otherwise leak into the next case. `loads` is
    // not emptied here, so across cases compare its growth and not its whole content.
    fake = std::make_shared<FakePersonChatSDK>();
    PersonChatSDK::setShared(fake);
    EventListener::clear();
    QYVToastHud::resetInstance();
    KQPWendel::resetInstance();
    KQPWendel::resetConfiguration();
  }
  void tapFooter() {
    // Some states have no footer button, so its presence is checked before the tap.
    ASSERT_TRUE(page->footerButton());
    ASSERT_TRUE(ui->tap(page->footerButton())) << ui->lastFailure();
    settle();
  }
  // Returns the parameters of the events with this name, in the order received. Reading doesn't
  // consume them: the list grows until EventListener is cleared, so an expectation names
  // everything since then. Switches report under kTrackSwitchEvent instead of the default name.
  Strings analytics(const std::string& name = P::kTrackEvent) {
    Strings params;
    for (const auto& event : EventListener::received("wendel_data_analytics_event"))
      if (event.param["operate_name"].stringValue() == name)
        params.push_back(event.param["operate_param"].stringValue());
    return params;
  }
  // Looks only at the alert shown last and gives null once that one is dismissed, even if an older
  // one were still visible.
  std::shared_ptr<plat::AlertView> alert() const {
    const auto& alerts = window->shownAlerts();
    return alerts.empty() || !alerts.back()->isVisible() ? nullptr : alerts.back();
  }
  std::vector<std::string> texts() { return hudTexts(page->view()); }
  // A friend notice of the type about `uri`.
  void notice(std::int64_t type, const std::string& uri) {
    // The peer's uri travels as JSON in the content and the type as a number in `ext`. The double
    // hands the message to its registered observers, so the page has to be open already.
    auto message = std::make_shared<IMSSystemMessage>();
    message->content = plat::Value::dictionary({{"uri", uri}}).toJSON();
    message->ext = plat::Value::dictionary({{"notifyType", type}});
    std::shared_ptr<IMSMessage> delivered = message;
    fake->notify([delivered](IMSObserver& observer) { observer.onMessageReceived(delivered); });
    ui->settle();
  }

  std::shared_ptr<IMSConversation> conversation;
  std::shared_ptr<P> page;
};

// The rows stay the same and only the footer varies: a friend who is not blacklisted gets the red
// delete button, a stranger or a blacklisted friend the blue add button. Oneself, the file
// assistant and switched-off friend features get none.
TEST_F(PersonChatManageTest, TheRowTableHeightsAndFooterAreTheSameInEveryState) {
  struct Case {
    const char* name;
    std::string uid;
    bool closeFriend, isFriend, blacklisted;
    std::optional<std::string> footer;  // none: no footer
    // Compared only when a footer is expected, so the cases without one can leave it null.
    const char* image;
  };
  const std::vector<Case> cases = {
      {"stranger", "2002", false, false, false, T("PersonChatManageViewController_cell_Title_AddFriend"),
       "general_button_bluebutton_normal.png"},
      {"friend", "2002", false, true, false, T("FriendListViewController_delete_friend"),
       "general_button_redbutton_normal.png"},
      {"blacklisted friend", "2002", false, true, true,
       T("PersonChatManageViewController_cell_Title_AddFriend"), "general_button_bluebutton_normal.png"},
      {"friend features off", "2002", true, true, false, std::nullopt, nullptr},
      {"oneself", std::to_string(kMe), false, false, false, std::nullopt, nullptr},
      {"file assistant", P::kFileAssistantUid, false, false, false, std::nullopt, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    freshFake();
    // With this property set to true the footer disappears even for a friend.
    begin(c.closeFriend ? R"([{"name": "im_close_friend", "value": true}])" : "[]");
    // Both lists must be filled before open(), because the page asks for them while it opens.
    fake->friends = c.isFriend ? std::vector<IMSFriend>{friendOf(c.uid)} : std::vector<IMSFriend>{};
    fake->blackList = c.blacklisted ? Strings{c.uid} : Strings{};
    open(c.uid);
    // Maps each section to its row tags in display order, so the index path {1, 1} used for the
    // height below is row 512.
    EXPECT_EQ(page->dicTagDisp(), (std::map<long, std::vector<long>>{
                                      {0, {500}}, {1, {511, 512}}, {2, {509, 510}}, {3, {507, 505}}}));
    const auto table = page->tableView();
    ASSERT_EQ(table->numberOfSections(), 4);
    EXPECT_EQ(page->heightForRow(*table, {0, 0}), 70);
    EXPECT_EQ(page->heightForRow(*table, {1, 1}), 44);
    EXPECT_EQ(page->heightForFooter(*table, 2), 22);
    // Being blacklisted outweighs the friend list: with both set, the page doesn't count the peer
    // as a friend.
    EXPECT_EQ(page->isMyFriend(), c.isFriend && !c.blacklisted);
    if (!c.footer) {
      EXPECT_FALSE(page->footerButton());
      EXPECT_FALSE(table->tableFooterView());
    } else {
      ASSERT_TRUE(page->footerButton());
      EXPECT_EQ(page->footerButton()->titleForState(plat::kStateNormal), *c.footer);
      EXPECT_EQ(page->footerButton()->backgroundImageForState(plat::kStateNormal).name(), c.image);
      // The button is inset by 10 on both sides, hence the 20 taken off the width: a table 320
      // wide would give a button of 300.
      EXPECT_EQ(page->footerButton()->frame(), (plat::Rect{10, 0, table->bounds().size.width - 20, 42}));
    }
    EXPECT_EQ(cell(511)->lbCellTitle->text(), T("IMContactFileViewController_Title"));
    EXPECT_EQ(cell(505)->cellAccessoryType, kChatSettingAccessoryNone);
    EXPECT_EQ(cell(507)->cellAccessoryType, kChatSettingAccessoryRightArrow);
  }
}

TEST_F(PersonChatManageTest, ThePeerRowLeadsToTheHomePageAndTheFileAssistantsRowToNothing) {
  begin();
  open("2002");
  const auto peer = cell(500);
  EXPECT_EQ(peer->lbCellTitle->text(), "name of 2002");
  EXPECT_EQ(peer->cellAccessoryType, kChatSettingAccessoryRightArrow);
  EXPECT_EQ(peer->cellStyle, 3);
  tapRow(500);
  EXPECT_EQ(EventListener::received("im_click_portrait").size(), 1u);

  // The file page has to receive the conversation's own id; it is popped again so that the next
  // page is pushed from the same level.
  tapRow(511);
  EXPECT_EQ(stackClasses().back(), "IMContactFileViewController");
  const auto files = std::dynamic_pointer_cast<IMContactFileViewController>(navigation->topViewController());
  ASSERT_TRUE(files);
  EXPECT_EQ(files->conversationId, "f2002");
  navigation->popViewController(false);
  ui->settle();
  EXPECT_EQ(analytics(), (Strings{"TA的主页", "来往文件"}));

  // Drops the portrait event and the two analytics entries above, so the checks below count only
  // what the file assistant's page causes.
  EventListener::clear();
  open(P::kFileAssistantUid);
  const auto assistant = cell(500);
  EXPECT_EQ(assistant->lbCellTitle->text(), T("Chat_PopUpMenu_File_Assistant_Title"));
  EXPECT_EQ(assistant->cellAccessoryType, kChatSettingAccessoryNone);
  EXPECT_EQ(assistant->ivCellImage->image().value_or(plat::Image()).name(),
            CircleAvatarView::kAgentPlaceholder);
  // `loads` still holds entries from the first page, so the check filters by this uid. The title
  // comes from the localized text, with no name load.
  EXPECT_EQ(std::count(loads.begin(), loads.end(), "name " + std::string(P::kFileAssistantUid)), 0);
  // Tries both ways to the home page, the row and the avatar. Neither may send the portrait event,
  // and together they leave a single analytics entry.
  tapRow(500);
  page->userfaceDidClickWithIndexPath(*assistant);
  EXPECT_TRUE(EventListener::received("im_click_portrait").empty());
  EXPECT_EQ(analytics(), (Strings{"TA的主页"}));
  EXPECT_EQ(stackClasses().back(), "PersonChatManageViewController");
}

TEST_F(PersonChatManageTest, ABlacklistedPeerIsNeverLookedUpAndCannotBeAdded) {
  begin();
  // The peer is in both lists, so the result shows which one decides.
  fake->blackList = {"2002"};
  fake->friends = {friendOf("2002")};
  open();
  // The blacklist is asked first, and a hit ends the check there: no "friendList" call follows.
  EXPECT_EQ(fake->takeCalls(), (Strings{"blackList"}));
  EXPECT_TRUE(page->isInMyBlack());
  EXPECT_FALSE(page->isMyFriend());
  // The tap is still counted in the analytics, but it ends in the limit text before the page asks
  // for the peer's organisation or the policies.
  tapFooter();
  EXPECT_EQ(texts(), (Strings{T("PersonChatManageViewController_TA_in_blacklist_be_friend_limit")}));
  EXPECT_TRUE(fake->takeCalls().empty());
  EXPECT_EQ(analytics(), (Strings{"加为好友"}));
}

TEST_F(PersonChatManageTest, FriendNoticesAboutThePeerCheckTheRelationAgain) {
  begin();
  open();
  // Throws away the calls made while opening, so the loop sees only those that a notice causes.
  fake->takeCalls();
  fake->friends = {friendOf("2002")};
  for (const std::int64_t type : {5, 12, 13, 39, 42}) {
    SCOPED_TRACE(type);
    // A notice about someone else must cause no request, whatever its type.
    notice(type, "3003");
    EXPECT_TRUE(fake->takeCalls().empty());
    notice(type, "2002");
    // The peer isn't blacklisted, so the blacklist answer is followed by the friend list request.
    EXPECT_EQ(fake->takeCalls(), (Strings{"blackList", "friendList"}));
  }
  EXPECT_TRUE(page->isMyFriend());
  EXPECT_EQ(page->footerButton()->titleForState(plat::kStateNormal),
            T("FriendListViewController_delete_friend"));
  // Type 16 is not among the types that trigger a check, even when the notice names the peer.
  notice(16, "2002");
  EXPECT_TRUE(fake->takeCalls().empty());
}

TEST_F(PersonChatManageTest, AddingAFriendFollowsTheApprovalRule) {
  struct Case {
    const char* name;
    // Compared with the double's own organisation, which stays 7: a peer in 7 is added directly, a
    // peer in 8 needs approval.
    std::uint64_t peerOrg;
    std::vector<IMSOrgPolicy> policies;
    bool approve;
  };
  const std::vector<Case> cases = {
      {"same organisation", 7, {}, false},
      {"other organisation", 8, {}, true},
      {"policy", 7, {IMSOrgPolicy{"friend_without_approval", "1"}}, true},
      {"policy off", 7, {IMSOrgPolicy{"friend_without_approval", "0"}}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    freshFake();
    begin();
    fake->peerOrg = c.peerOrg;
    fake->policies = c.policies;
    open();
    fake->takeCalls();
    tapFooter();
    if (c.approve) {
      const auto shown = alert();
      ASSERT_TRUE(shown);
      EXPECT_EQ(shown->title(), T("SubGroupManageViewController_add_friend_title"));
      EXPECT_EQ(shown->alertViewStyle(), plat::AlertView::Style::PlainTextInput);
      EXPECT_EQ(shown->textFieldAtIndex(0)->placeholder(),
                T("SubGroupManageViewController_add_friend_placeholder"));
      // The typed text becomes the request's note, so the recorded call ends in "note=hello";
      // without approval the note stays empty.
      ASSERT_TRUE(ui->type(shown->textFieldAtIndex(0), "hello"));
      ASSERT_TRUE(ui->pressAlertButton(T("Common_msg_Confirm")));
      settle();
    } else {
      EXPECT_FALSE(alert());
    }
    // Both lookups come before the request, since their answers decide whether the dialog is
    // shown.
    EXPECT_EQ(fake->takeCalls(), (Strings{"userInfo 2002", "orgPolicy",
                                          std::string("addFriend 2002 note=") + (c.approve ? "hello" : "")}));
    EXPECT_EQ(texts(), (Strings{T(c.approve ? "SubgroupManagerViewController_friend_request_sent"
                                            : "SubGroupManageViewController_add_friend_success")}));
    // The page reloads 1.5 s later; the friendship itself arrives by notice.
    // Every reload loads the peer's name again.
    const auto before = loads.size();
    // 1400 ms lies just before the delay's end and 200 ms more, 1600 in total, just after it. The
    // pair shows that the reload neither comes early nor fails to come.
    time.clock().advance(std::chrono::milliseconds(1400));
    settle();
    EXPECT_EQ(loads.size(), before);
    time.clock().advance(std::chrono::milliseconds(200));
    settle();
    EXPECT_GT(loads.size(), before);
    EXPECT_FALSE(page->isMyFriend());
  }
}

TEST_F(PersonChatManageTest, AddFriendFailuresShowTheirText) {
  begin();
  // Fails the organisation lookup, so the chain stops before the request is sent.
  fake->userError = error("IMSDK/NET_REQUEST_FAIL");
  open();
  tapFooter();
  EXPECT_EQ(texts(), (Strings{imsdkErrorDescription(*fake->userError)}));
  // Takes the first toast away so that it can't be mistaken for the next one. The lookup error is
  // then cleared as well, or the second tap would never reach the failing write.
  QYVToastHud::instance()->hide(false, page->view());
  fake->userError.reset();
  fake->writeError = error("IMSDK/FRIEND_ADD_SELF");
  tapFooter();
  EXPECT_EQ(texts().back(), imsdkErrorDescription(*fake->writeError));
}

TEST_F(PersonChatManageTest, DeletingAFriendAsksNeedsTheNetworkAndNeverAdds) {
  begin();
  fake->friends = {friendOf("2002")};
  open();
  fake->takeCalls();

  // Without a network the tap must not even bring up the question. The status is restored right
  // after, as the remaining steps need it.
  plat::Reachability::shared()->setStatus(plat::Reachability::Status::NotReachable);
  tapFooter();
  EXPECT_FALSE(alert());
  plat::Reachability::shared()->setStatus(plat::Reachability::Status::ReachableViaWiFi);

  tapFooter();
  ASSERT_TRUE(alert());
  EXPECT_EQ(alert()->tag(), P::kAlertDeleteFriend);
  ASSERT_TRUE(ui->pressAlertButton(T("Common_msg_Cancel")));
  // Cancelling leaves the friendship alone: no request was recorded by the offline tap or by this
  // one.
  EXPECT_TRUE(fake->takeCalls().empty());

  // The friendship ends elsewhere while the question is open: confirming adds no one.
  tapFooter();
  fake->friends.clear();
  // The notice makes the page read the emptied friend list, so its state changes beneath the open
  // alert. The calls of that check are dropped next.
  notice(5, "2002");
  fake->takeCalls();
  ASSERT_TRUE(ui->pressAlertButton(T("Common_msg_Confirm")));
  settle();
  // The footer now means adding, yet the old question's Confirm button must neither remove nor add
  // anyone.
  EXPECT_TRUE(fake->takeCalls().empty());
  EXPECT_EQ(page->footerButton()->titleForState(plat::kStateNormal),
            T("PersonChatManageViewController_cell_Title_AddFriend"));

  fake->friends = {friendOf("2002")};
  // Makes the peer a friend again, so that the next tap asks about deletion.
  notice(42, "2002");
  fake->takeCalls();
  tapFooter();
  ASSERT_TRUE(ui->pressAlertButton(T("Common_msg_Confirm")));
  settle();
  EXPECT_EQ(fake->takeCalls(), (Strings{"removeFriend 2002"}));
  // The double's removeFriend leaves `friends` as it is, and no new friend list request was
  // recorded. The page therefore drops the friendship itself on success.
  EXPECT_FALSE(page->isMyFriend());
  EXPECT_EQ(texts().back(), T("PersonChatManageViewController_delete_friend_success"));
  EXPECT_EQ(page->footerButton()->backgroundImageForState(plat::kStateNormal).name(),
            "general_button_bluebutton_normal.png");
  // Every tap counts, not only the deletion that went through: offline, cancelled, overtaken by
  // the notice, and confirmed.
  EXPECT_EQ(analytics(), Strings(4, "删除好友"));
}

TEST_F(PersonChatManageTest, PutOnTopWritesStickTimeSavesAndPosts) {
  begin();
  open();
  std::vector<std::string> posted;
  // The block writes to a local vector by reference, so the observer has to be removed before the
  // test returns.
  const auto token = plat::NotificationCenter::defaultCenter()->addObserver(
      "2653", [&](const plat::Notification& n) { posted.push_back(n.name); });
  fake->takeCalls();
  // Taken before the tap to bound the stored time from below. The strict comparison holds because
  // tapSwitch() moves the clock on by 300 ms.
  const double before = plat::Clock::current().secondsSince1970();
  tapSwitch(509);
  const auto ext = conversation->ext();
  ASSERT_TRUE(ext && (*ext)["stickTime"].isNumber());
  EXPECT_GT((*ext)["stickTime"].doubleValue(), before);
  EXPECT_LE((*ext)["stickTime"].doubleValue(), plat::Clock::current().secondsSince1970());
  EXPECT_TRUE(cell(509)->bIsCheckOn);
  tapSwitch(509);
  // Unpinning removes the key altogether instead of storing a zero.
  EXPECT_FALSE(conversation->ext()->contains("stickTime"));
  EXPECT_FALSE(cell(509)->bIsCheckOn);
  // One save and one notification for each flip, off as well as on.
  EXPECT_EQ(fake->takeCalls(), (Strings{"saveConfig", "saveConfig"}));
  EXPECT_EQ(posted.size(), 2u);
  EXPECT_EQ(analytics(P::kTrackSwitchEvent), (Strings{"置顶聊天－关到开", "置顶聊天－开到关"}));
  plat::NotificationCenter::defaultCenter()->removeObserver(token);
}

TEST_F(PersonChatManageTest, APinTheStoreRefusesFlipsBackAndSaysSo) {
  begin();
  open();
  std::vector<std::string> posted;
  const auto token = plat::NotificationCenter::defaultCenter()->addObserver(
      "2653", [&](const plat::Notification& n) { posted.push_back(n.name); });
  fake->refuseConfig = true;
  tapSwitch(509);
  // The extension may be absent or may exist without the key; both mean that the conversation
  // isn't pinned.
  EXPECT_FALSE(conversation->ext() && conversation->ext()->contains("stickTime"));
  EXPECT_FALSE(cell(509)->bIsCheckOn);
  // Listeners of "2653" must not hear of a pin that wasn't stored.
  EXPECT_TRUE(posted.empty());
  // The expected text is the key constant itself and isn't passed through T().
  EXPECT_EQ(hudTexts(page->view()), (Strings{IMPersonChange::kNotSavedKey}));
  plat::NotificationCenter::defaultCenter()->removeObserver(token);
}

TEST_F(PersonChatManageTest, NoDisturbFollowsTheServersAnswer) {
  begin();
  open();
  std::vector<std::shared_ptr<IMSConversation>> posted;
  const auto token =
      plat::NotificationCenter::defaultCenter()->addObserver("2654", [&](const plat::Notification& n) {
        // The notification's object has to be a UiNotification that carries the same conversation
        // instance, which is compared by pointer below.
        if (const auto notice = n.object.as<UiNotification>()) posted.push_back(notice->exConversation());
      });
  fake->takeCalls();
  tapSwitch(510);
  EXPECT_EQ(fake->takeCalls(), (Strings{"mute on"}));
  EXPECT_TRUE(conversation->isMuteNotification());
  EXPECT_TRUE(cell(510)->bIsCheckOn);
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(posted.front(), conversation);
  EXPECT_FALSE(QYVToastHud::instance()->isLoadingViewShown());
  EXPECT_TRUE(texts().empty());

  // With a write error the double leaves the conversation's mute flag alone, so the conversation
  // stays muted.
  fake->writeError = error("IMSDK/NET_REQUEST_FAIL");
  tapSwitch(510);
  EXPECT_EQ(fake->takeCalls(), (Strings{"mute off"}));
  // The refused change leaves the switch on, with no second notification and no toast.
  EXPECT_TRUE(cell(510)->bIsCheckOn);
  EXPECT_EQ(posted.size(), 1u);
  EXPECT_TRUE(texts().empty());
  // The analytics record the flip the user made, so the refused one appears too.
  EXPECT_EQ(analytics(P::kTrackSwitchEvent), (Strings{"消息免打扰－关到开", "消息免打扰－开到关"}));
  plat::NotificationCenter::defaultCenter()->removeObserver(token);
}

TEST_F(PersonChatManageTest, ClearingHistoryTellsSuccessOnlyWhenBothStepsWent) {
  struct Case {
    const char* name;
    // The scripted results of the two store steps; one failure is enough to make the whole
    // clearing count as failed.
    bool read, deleted;
  };
  for (const auto& c :
       std::vector<Case>{{"both", true, true}, {"read fails", false, true}, {"delete fails", true, false}}) {
    SCOPED_TRACE(c.name);
    freshFake();
    begin();
    open();
    fake->readOk = c.read;
    fake->deleteOk = c.deleted;
    std::vector<plat::Value> posted;
    const auto token =
        plat::NotificationCenter::defaultCenter()->addObserver("1602", [&](const plat::Notification& n) {
          if (const auto notice = n.object.as<UiNotification>()) posted.push_back(notice->exData());
        });
    tapRow(505);
    ASSERT_TRUE(alert());
    EXPECT_EQ(alert()->tag(), P::kAlertClearHistory);
    ASSERT_TRUE(ui->pressAlertButton(T("Common_msg_Confirm")));
    // Waits for the result toast itself, in the failing cases too, so the checks below don't run
    // before the outcome is known.
    ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] { return !texts().empty(); }));
    if (c.read && c.deleted) {
      ASSERT_EQ(posted.size(), 1u);
      EXPECT_EQ(posted.front()["conversationId"].stringValue(), "f2002");
      EXPECT_EQ(texts(), (Strings{T("PublicAccountDetailViewController_clear_chat_records_success")}));
    } else {
      // Listeners must not be told that the history is gone when either step failed; the user sees
      // the network error text instead.
      EXPECT_TRUE(posted.empty());
      EXPECT_EQ(texts(), (Strings{imsdkErrorDescription(error("IMSDK/NET_REQUEST_FAIL"))}));
    }
    EXPECT_EQ(analytics(), (Strings{"清空聊天记录"}));
    plat::NotificationCenter::defaultCenter()->removeObserver(token);
  }
}

TEST_F(PersonChatManageTest, ThePictureGridListsNewestFirstFromSafeAddressesOnly) {
  begin();
  const std::string local = sandbox.path("pics/a.jpg");
  // Only this file is written. The path "gone.jpg" is named below but never created, so the page
  // has to notice that it's missing.
  writeFile(local, "jpeg");
  const auto picture = [](std::uint64_t time, const std::string& path, const std::string& url) {
    auto message = std::make_shared<IMSPictureMessage>();
    message->time = time;
    auto& pair = *message->pictureCoupleFile;
    pair.originPicture = std::make_shared<IMSPictureFile>(message.get());
    pair.originPicture->localPath = path;
    pair.originPicture->url = url;
    pair.thumbPicture = std::make_shared<IMSPictureFile>(message.get());
    // The thumbnail address is the original's plus "&thumb", which lets the checks tell which of
    // the two a photo uses.
    pair.thumbPicture->url = url.empty() ? "" : url + "&thumb";
    return message;
  };
  // Given out of order, as times 100, 300 and 200, so the expected order can only come from
  // sorting.
  fake->pictures = {picture(messageTime(plat::Date{100}), local, "https://cs.example/a"),
                    picture(messageTime(plat::Date{300}), sandbox.path("gone.jpg"), "https://cs.example/c"),
                    picture(messageTime(plat::Date{200}), "", "file:///etc/passwd")};
  open();
  tapRow(512);
  EXPECT_EQ(navigation->topViewController()->className(), "QYVMultiViewAllPhotoController");
  EXPECT_EQ(page->allPhotoController()->title(), T("PersonChatManageViewController_AllPictures_title"));
  Strings real, thumbs;
  for (const auto& photo : page->realPicArray())
    real.push_back(photo->photoURL().value_or(""));
  for (const auto& photo : page->thumPicArray())
    thumbs.push_back(photo->photoURL().value_or(""));
  // Time 300 comes first and falls back to its https address because its local file is missing.
  // Time 200 is left out, as its only address is a file: URL. Time 100 comes last and uses its
  // existing local file.
  EXPECT_EQ(real, (Strings{"https://cs.example/c", "file://" + local}));
  // Thumbnails keep the same order and the same omission, so an index means the same picture in
  // both arrays.
  EXPECT_EQ(thumbs, (Strings{"https://cs.example/c&thumb", "https://cs.example/a&thumb"}));
}

TEST_F(PersonChatManageTest, TheLongPressSheetOffersTheQRCodeOnlyForAKnownCodeImage) {
  begin();
  // Registers a listener for the decode event, whose reply the test scripts below with
  // EventListener::answer.
  manager()->registerEvent("qrcode_decode_sync", "t.listener", "qrcode_decode_sync", true);
  const auto picture = [](std::uint64_t time, const std::string& url) {
    auto message = std::make_shared<IMSPictureMessage>();
    message->time = time;
    auto& pair = *message->pictureCoupleFile;
    pair.originPicture = std::make_shared<IMSPictureFile>(message.get());
    pair.originPicture->url = url;
    pair.thumbPicture = std::make_shared<IMSPictureFile>(message.get());
    pair.thumbPicture->url = url + "&thumb";
    return message;
  };
  // Newest first puts the code picture, time 200, at index 0 and the unknown one at index 1.
  fake->pictures = {picture(messageTime(plat::Date{200}), "https://cs.example/code"),
                    picture(messageTime(plat::Date{100}), "https://cs.example/unknown")};
  open();
  tapRow(512);
  page->allPhotoController()->presentMultiPhotoVC(0);
  ui->settle();
  // The browser has the first picture's thumbnail in memory.
  plat::WebImageManager::sharedManager()->storeImage(plat::Image::fromPixels(4, 4, plat::Data(4 * 4 * 4, 90)),
                                                     "https://cs.example/code&thumb", false);
  // Opens the sheet for one picture, reads its button titles in order and cancels it, so that the
  // next call starts without an open sheet.
  const auto sheetButtons = [&](long index) {
    page->longPressForQYVMultiPhotoController(index);
    ui->settle();
    Strings buttons;
    const auto sheet = window->shownAlerts().back();
    for (std::size_t i = 0; i < sheet->numberOfButtons(); ++i)
      buttons.push_back(sheet->buttonTitleAtIndex(static_cast<long>(i)));
    sheet->dismissWithClickedButtonIndex(sheet->cancelButtonIndex(), false);
    ui->settle();
    return buttons;
  };
  const Strings plain = {T("Common_msg_Cancel"), T("PictureCellHandler_Sava_to_Image"),
                         T("PictureCellHandler_Open_in_Safari")};
  Strings withCode = plain;
  // The QR entry is appended after the usual buttons, so their positions don't move.
  withCode.push_back(T("PictureCellHandler_Extract_QR_Code"));

  EventListener::answer("qrcode_decode_sync", plat::Value::dictionary({{"result", true}}));
  EXPECT_EQ(sheetButtons(0), withCode);
  // No image is known for the second picture, so nothing is decoded.
  EXPECT_EQ(sheetButtons(1), plain);
  EventListener::answer("qrcode_decode_sync", plat::Value::dictionary({{"result", false}}));
  // The same cached image with a negative decode answer gets no QR entry, so having an image is
  // not enough.
  EXPECT_EQ(sheetButtons(0), plain);
}

TEST_F(PersonChatManageTest, TheRoamingRowOpensTheRoamingPage) {
  begin();
  open();
  // Row 507 must both push the page and leave one analytics entry.
  tapRow(507);
  // The stand-in environment's roaming host is https, so the page is built and pushed.
  EXPECT_EQ(stackClasses().back(), "RoamMsgWebViewController");
  EXPECT_EQ(analytics(), (Strings{"历史消息"}));
}

}  // namespace
