/*
 * Checks what a tap on a notice of the system account does, from the choice sheet through the
 * answer sent to the service to the "operated" mark in the store. Each test builds a notice with
 * its type and body, shows it alone on the page, taps it and presses a sheet button; the cells
 * fake logs the service and store calls and can be told to fail. Answers cross several queues, so
 * settleAnswers must run before results are read. Network state is a shared singleton, which the
 * fixture sets and restores.
 */
#include <algorithm>

#include "ChatCellTestSupport.h"
#include "im/sdk/conversation/IMSSystemMessage.h"
#include "im/ui/chat/SystemMessageCellHandler.h"
#include "im/ui/shell/CommonMethods.h"
#include "im/ui/shell/IMBundleManager.h"
#include "im/ui/shell/IMPersonChange.h"
#include "platform/notify/Reachability.h"
#include "platform/ui/MenuController.h"
#include "uikit/QYVToastHud.h"

namespace {

using Strings = std::vector<std::string>;

std::string text(const std::string& key) {
  return IMBundleManager::localizedText(key);
}

// Fixture with the system account's conversation open and the network reported as WiFi. Group 7 is
// one where the user may decide on join requests, group 5 one where the user is an ordinary
// member.
class SystemMessageCellHandlerTest : public ChatCellTest {
 protected:
  void SetUp() override {
    ChatCellTest::SetUp();
    plat::Reachability::shared()->startMonitoring();
    // A tap looks at the network state first, so it has to be set before any notice is tapped.
    plat::Reachability::shared()->setStatus(plat::Reachability::Status::ReachableViaWiFi);
    sdk->addGroup(7, "Team", 0, 2);
    sdk->addGroup(5, "Class", 0, 1);
    page = open(MessageViewController::controllerWithConversation(
        peerConversation("281474976720002", IMSURITypeSystem)));
  }
  void TearDown() override {
    page.reset();
    // Reachability is shared by the whole process; a test that went offline must not leave later
    // ones offline.
    plat::Reachability::shared()->setStatus(plat::Reachability::Status::ReachableViaWiFi);
    plat::Reachability::shared()->stopMonitoring();
    ChatCellTest::TearDown();
  }

  // A notice of the system account in the page's conversation.
  static std::shared_ptr<IMSSystemMessage> notice(std::int64_t type,
                                                  const std::string& body = R"({"uri": "req-1", "gid": "7"})",
                                                  bool operated = false) {
    // The sender and the conversation id carry the same number, so the notice belongs to the page
    // that SetUp opened.
    auto message = from(281474976720002ULL, std::make_shared<IMSSystemMessage>());
    message->conversationId = "f281474976720002";
    message->content = body;
    // The handler tells notices apart by this number alone; the content only supplies the ids,
    // "uri" for a request and "gid" for a group.
    message->ext.set("notifyType", type);
    // An open request has no "operated" key at all, and reading the absent key counts as false.
    if (operated) message->ext.set("operated", true);
    return message;
  }
  // Shows the notice alone and taps its bubble.
  std::shared_ptr<ChatPlainTextCell> tapNotice(const std::shared_ptr<IMSSystemMessage>& message) {
    // Showing a single message replaces the rows of the case before, so row 0 is the notice under
    // test.
    show(page, {message});
    auto cell = std::dynamic_pointer_cast<ChatPlainTextCell>(cellAt(page, 0));
    // ASSERT cannot be used in a function that returns a value, so the failure is recorded and
    // null returned to the caller.
    EXPECT_TRUE(cell);
    if (!cell) return nullptr;
    EXPECT_TRUE(ui->tap(cell->chatContentView()->longPressView())) << ui->lastFailure();
    return cell;
  }
  // Only an alert with buttons counts as the sheet, so a plain text on screen is not mistaken for
  // a choice.
  bool sheetShown() const {
    const auto alert = ui->currentAlert();
    return alert && !alert->buttons.empty();
  }
  void dismissSheet() {
    if (sheetShown()) ui->pressAlertButton(text("Common_msg_Cancel"));
  }
  // Lets the answer and the store run.
  void settleAnswers() {
    // An answer can hop from the main queue to the low-priority one, where it is stored, and back.
    // Both have to be empty at the same moment; draining just one could stop halfway.
    ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [] {
      return plat::DispatchQueue::main()->pending() == 0 &&
             plat::DispatchQueue::global(plat::DispatchQueue::Priority::Low)->pending() == 0;
    }));
    ui->settle();
  }
  // Texts shown over the whole window, such as the offline hint. Results of an answer appear on
  // the page's own view and are read with hudTexts(page->view()) instead.
  Strings windowToasts() const { return hudTexts(QYVToastHud::applicationWindow()); }

  std::shared_ptr<MessageViewController> page;
};

TEST_F(SystemMessageCellHandlerTest, FriendAndGroupRequestsOfferAChoiceAndOtherNoticesDoNothing) {
  // Of the types tried, 6 (friend request), 24 (group invitation) and 21 (join request) open the
  // sheet; for the others a tap has no effect while online.
  const std::vector<std::pair<std::int64_t, bool>> cases = {
      {6, true}, {24, true}, {21, true}, {15, false}, {16, false}, {27, false}, {5, false}, {28, false}};
  for (const auto& [type, sheet] : cases) {
    SCOPED_TRACE(type);
    tapNotice(notice(type));
    EXPECT_EQ(sheetShown(), sheet);
    if (sheet) {
      EXPECT_EQ(ui->currentAlert()->buttons,
                (Strings{text("SysMsgViewController_ac_Btn_Agree"),
                         text("SysMsgViewController_ac_Btn_Refuse"), text("Common_msg_Cancel")}));
      // Neither answer is drawn as a warning.
      EXPECT_EQ(ui->window().shownAlerts().back()->destructiveButtonIndex(), -1);
      ASSERT_TRUE(ui->pressAlertButton(text("Common_msg_Cancel")));
    }
  }
  // Let queued work finish first; a call still waiting in a queue would otherwise go unnoticed by
  // the check for an empty log.
  settleAnswers();
  EXPECT_TRUE(cells->calls().empty());
  EXPECT_EQ(page->cellHandler()->cellHeightForMessage(notice(6)),
            ChatPlainTextCell::cellHeightForMsg(notice(6)));
}

// The network check comes before the check for a settled request, so even the operated notice
// gives the hint. Type 16, which offers no choice online, gives it too, while type 5 stays silent.
TEST_F(SystemMessageCellHandlerTest, OfflineAFriendOrGroupNoticeOnlyShowsTheHintEvenWhenSettled) {
  plat::Reachability::shared()->setStatus(plat::Reachability::Status::NotReachable);
  const std::vector<std::pair<std::shared_ptr<IMSSystemMessage>, bool>> cases = {
      {notice(6), true},
      {notice(6, R"({"uri": "req-1"})", true), true},
      {notice(16), true},
      {notice(24), true},
      {notice(5), false}};
  for (const auto& [message, hint] : cases) {
    SCOPED_TRACE(message->notifyType());
    // Hints of earlier cases may still be queued, so each case is judged by the growth of the
    // queue, by one or by none, and not by its size.
    const auto before = QYVToastHud::toastQueueSize();
    tapNotice(message);
    EXPECT_FALSE(sheetShown());
    EXPECT_EQ(QYVToastHud::toastQueueSize(), before + (hint ? 1 : 0));
    if (hint) {
      EXPECT_EQ(windowToasts(), Strings{text("Common_msg_Network_DisConnect")});
    }
  }
  EXPECT_TRUE(cells->calls().empty());
}

TEST_F(SystemMessageCellHandlerTest, AgreeingOrRefusingSettlesTheRequestForGood) {
  struct Case {
    std::int64_t type;
    std::string body;
    bool agree;
    std::string call;
  };
  // Each request type is answered both ways, and the log shows which ids travel: a friend request
  // sends its uri, an invitation its gid, a join request both. The invitation's gid appears once
  // as the string "7" and once as the number 7, and both must reach the service as 7.
  const std::vector<Case> cases = {
      {6, R"({"uri": "req-1"})", true, "friend req-1 agree group 0"},
      {6, R"({"uri": "req-2"})", false, "friend req-2 refuse group 0"},
      {24, R"({"gid": "7"})", true, "invitation 7 agree"},
      {24, R"({"gid": 7})", false, "invitation 7 refuse"},
      {21, R"({"uri": "req-3", "gid": "7"})", true, "member 7 req-3 agree"},
      {21, R"({"uri": "req-4", "gid": "7"})", false, "member 7 req-4 refuse"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.call);
    const auto message = notice(c.type, c.body);
    tapNotice(message);
    ASSERT_TRUE(sheetShown());
    ASSERT_TRUE(ui->pressAlertButton(
        text(c.agree ? "SysMsgViewController_ac_Btn_Agree" : "SysMsgViewController_ac_Btn_Refuse")));
    // An accepted friend request is stored on a background queue.
    ASSERT_TRUE(support::runMainUntil(support::Pump::Settle,
                                      [&] { return cells->calls().back() == "store operated=yes"; }));
    settleAnswers();
    // The log grows over all cases, so only its last two entries belong to this one. Their order
    // matters: the service is answered first and the request is marked in the store after that.
    const auto calls = cells->calls();
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[calls.size() - 2], c.call);
    EXPECT_EQ(calls.back(), "store operated=yes");
    EXPECT_TRUE(message->ext["operated"].boolValue());
    // A settled request offers no choice any more.
    tapNotice(message);
    // The second tap goes to the same message object, whose mark alone now suppresses the sheet.
    EXPECT_FALSE(sheetShown());
  }
}

// The answer went to the service, so the row shows it; the store refusing its mark would show it
// unanswered after a restart, so the person is told it was not saved.
TEST_F(SystemMessageCellHandlerTest, AnAnswerWhoseMarkTheStoreRefusesSaysItWasNotSaved) {
  // The service still accepts the answer here; only the write of the mark to the store fails.
  cells->refuseUpdates = true;
  const std::vector<std::pair<std::int64_t, std::string>> cases = {
      {6, R"({"uri": "req-1"})"}, {24, R"({"gid": "7"})"}, {21, R"({"uri": "req-3", "gid": "7"})"}};
  for (const auto& [type, body] : cases) {
    SCOPED_TRACE(type);
    // A new page for each case, because the wait below ends as soon as any text is on the page and
    // would be satisfied by the text of the case before.
    page = open(MessageViewController::controllerWithConversation(
        peerConversation("281474976720002", IMSURITypeSystem)));
    const auto message = notice(type, body);
    tapNotice(message);
    ASSERT_TRUE(sheetShown());
    ASSERT_TRUE(ui->pressAlertButton(text("SysMsgViewController_ac_Btn_Agree")));
    ASSERT_TRUE(
        support::runMainUntil(support::Pump::Settle, [&] { return !hudTexts(page->view()).empty(); }));
    EXPECT_EQ(hudTexts(page->view()), (Strings{IMPersonChange::kNotSavedKey}));
    // The mark stays on the message in memory in spite of the failed write, so the request is not
    // offered for a second answer in this session.
    EXPECT_TRUE(message->ext["operated"].boolValue());
  }
}

TEST_F(SystemMessageCellHandlerTest, ARequestThatNoLongerExistsIsSettledAndItsTextShown) {
  // The code must match the type of request. "IMG/REQUEST_NOT_FOUND" settles a join request (21)
  // but leaves an invitation (24) open, since an invitation is gone only with
  // "IMG/INVITATION_NOT_FOUND".
  const std::vector<std::tuple<std::int64_t, std::string, bool>> cases = {
      {6, "IMF/REQUEST_NOT_FOUND", true},
      {24, "IMG/INVITATION_NOT_FOUND", true},
      {21, "IMG/REQUEST_NOT_FOUND", true},
      // Any other failure leaves the request open.
      {6, "IMF/SERVER_BUSY", false},
      {24, "IMG/REQUEST_NOT_FOUND", false},
  };
  for (const auto& [type, code, settled] : cases) {
    SCOPED_TRACE(code);
    cells->approvalError = code;
    const auto message = notice(type);
    tapNotice(message);
    ASSERT_TRUE(ui->pressAlertButton(text("SysMsgViewController_ac_Btn_Refuse")));
    settleAnswers();
    EXPECT_EQ(message->ext["operated"].boolValue(), settled);
    // The user sees the description of the error in settled and open cases alike.
    EXPECT_EQ(hudTexts(page->view()),
              Strings{imsdkErrorDescription(HTTPOperationHelper::errorWithCode(code))});
    // The text hides by itself and frees the bubble.
    time.advance(std::chrono::seconds(2));
    ui->settle();
    ui->runAnimations();
    tapNotice(message);
    // What decides is whether the request was settled: an open one offers the sheet again, so the
    // user can retry.
    EXPECT_EQ(sheetShown(), !settled);
    // A sheet left open would lie over the next case's notice and take its tap.
    dismissSheet();
  }
}

TEST_F(SystemMessageCellHandlerTest, AJoinRequestAsksTheServiceUnlessTheUserIsAnOrdinaryMember) {
  // An ordinary member of group 5: no choice.
  tapNotice(notice(21, R"({"uri": "req-1", "gid": "5"})"));
  EXPECT_FALSE(sheetShown());

  // No local copy of group 8 (not synchronised yet): the service decides.
  const auto unsynced = notice(21, R"({"uri": "req-2", "gid": "8"})");
  // A missing local group is not a refusal: the user's standing is unknown, so the sheet is
  // offered and the service has the last word.
  tapNotice(unsynced);
  ASSERT_TRUE(ui->pressAlertButton(text("SysMsgViewController_ac_Btn_Agree")));
  settleAnswers();
  // The whole log is compared, which also proves that the tap on group 5's notice sent nothing.
  EXPECT_EQ(cells->calls(), (Strings{"member 8 req-2 agree", "store operated=yes"}));

  // The service reports the group gone: the dissolved text, and the request is settled.
  cells->approvalError = "IMG/GROUP_NOT_FOUND";
  const auto dissolved = notice(21, R"({"uri": "req-3", "gid": "9"})");
  tapNotice(dissolved);
  ASSERT_TRUE(ui->pressAlertButton(text("SysMsgViewController_ac_Btn_Refuse")));
  settleAnswers();
  // Group 9 is unknown locally as well, so the request does go out. A group that no longer exists
  // can never be joined, hence the request is closed although the answer failed.
  EXPECT_TRUE(dissolved->ext["operated"].boolValue());
  EXPECT_EQ(hudTexts(page->view()), Strings{text("SystemMessageCellHandler_group_already_dissolve")});
}

// A settled request says how it ended under its text, at once in the open page and when shown
// again; an open one says nothing more.
TEST_F(SystemMessageCellHandlerTest, ASettledRequestSaysHowItEnded) {
  // Looks the cell up on every call, because an update of the row may put another cell or another
  // text in its place.
  const auto shownText = [&] {
    const auto cell = std::dynamic_pointer_cast<ChatPlainTextCell>(cellAt(page, 0));
    return cell ? cell->contentLabel()->text() : std::string("no cell");
  };
  const auto endsWith = [](const std::string& shown, const std::string& mark) {
    return shown.ends_with(mark);
  };
  struct Case {
    std::int64_t type;
    const char* button;
    std::string error;
    std::string mark;
  };
  // Agreeing and refusing leave different marks. When the service no longer knows the request, the
  // mark is neutral: the user pressed Agree, but someone else's decision counted, so "passed"
  // would be a claim the page cannot make.
  const std::vector<Case> cases = {
      {21, "SysMsgViewController_ac_Btn_Agree", "", text("NewFriendCell_already_pass")},
      {21, "SysMsgViewController_ac_Btn_Refuse", "", text("NewFriendCell_already_refuse")},
      {24, "SysMsgViewController_ac_Btn_Agree", "", text("NewFriendCell_already_pass")},
      {6, "SysMsgViewController_ac_Btn_Refuse", "", text("NewFriendCell_already_refuse")},
      // Answered by another manager meanwhile: the service no longer knows it.
      {21, "SysMsgViewController_ac_Btn_Agree", "IMG/REQUEST_NOT_FOUND",
       text("SystemMessageCellHandler_request_settled")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.type) + " " + c.button + " " + c.error);
    cells->approvalError = c.error;
    const auto message = notice(c.type);
    tapNotice(message);
    // Taken while the sheet is still open, as the baseline: if the text already ended in the mark,
    // the checks after the answer would prove nothing.
    const std::string open = shownText();
    EXPECT_FALSE(endsWith(open, c.mark)) << open;
    ASSERT_TRUE(ui->pressAlertButton(text(c.button)));
    settleAnswers();
    // No show in between: the open page has to refresh the row by itself. The second check below
    // builds the row again from the message and so proves that the ending is kept there.
    EXPECT_TRUE(endsWith(shownText(), c.mark)) << shownText();
    show(page, {message});
    EXPECT_TRUE(endsWith(shownText(), c.mark)) << shownText();
    // Let the texts and animations of this answer finish before the next notice is tapped.
    ui->runAnimations();
    settleAnswers();
  }
}

TEST_F(SystemMessageCellHandlerTest, ANoticeHasNoMenuAndShowsTheAssistantsAvatar) {
  const auto cell = tapNotice(notice(16));
  ASSERT_TRUE(cell);
  // The notice uses the identifier of ordinary text cells, so what is special about it, the
  // missing menu and the avatar, has to be set on the cell each time it is filled.
  EXPECT_EQ(cell->reuseIdentifier(), "ChatTextCell");
  ASSERT_TRUE(ui->longPress(cell->chatContentView()->longPressView()));
  EXPECT_FALSE(plat::MenuController::sharedMenuController().isMenuVisible());
  ASSERT_TRUE(cell->chatContentView()->avatarImageView()->image());
  EXPECT_EQ(cell->chatContentView()->avatarImageView()->image()->name(), CircleAvatarView::kAgentPlaceholder);
  // A reused cell stays without the menu.
  show(page, {});
  // The empty table before this sent the cell to the reuse queue; the comparison below makes sure
  // that the same object came back.
  show(page, {notice(16)});
  const auto reused = std::dynamic_pointer_cast<ChatPlainTextCell>(cellAt(page, 0));
  ASSERT_EQ(reused, cell);
  ASSERT_TRUE(ui->longPress(reused->chatContentView()->longPressView()));
  EXPECT_FALSE(plat::MenuController::sharedMenuController().isMenuVisible());
}

}  // namespace
