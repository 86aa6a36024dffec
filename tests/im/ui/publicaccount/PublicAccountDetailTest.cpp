// The detail page of a public account: what it shows followed and not followed, enterprise
// accounts, following and unfollowing, put on top, no-disturb and clearing the history.
#include <gtest/gtest.h>

#include "PublicAccountPagesTestSupport.h"
#include "im/ui/common/PublicAccountCoordinatingController.h"
#include "im/ui/publicaccount/PublicAccountDetailCell.h"
#include "im/ui/publicaccount/PublicAccountDetailCellHandler.h"
#include "im/ui/publicaccount/PublicAccountDetailViewController.h"
#include "im/ui/publicaccount/PublicAccountDetailViewModel.h"
#include "im/ui/shell/IMPersonChange.h"
#include "im/ui/shell/UiNotification.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextMetrics.h"
#include "support/RunMainUntil.h"

namespace {

using namespace std::chrono_literals;
using Page = PublicAccountDetailViewController;

// The id goes into the name, so 9 gives "enterprise 9", the text the uncollecting alert is later
// compared with.
IMSOfficialAccount enterpriseAccount(std::uint64_t pspId, bool collected) {
  return officialAccount(pspId, "enterprise " + std::to_string(pspId), IMSOfficialAccount::kTypeEnterprise,
                         collected);
}

// Each test sets up the fakes, opens one page and drives it by hand. Requests stay held until
// answerAll(), so a test can look at the page between asking and answering, and time moves only
// through time.advance().
class PublicAccountDetailTest : public PublicAccountPagesTest {
 protected:
  PublicAccountDetailTest() {
    // The names the page's actions are checked for: "2653" after a change of put on top, "2654"
    // after a change of no-disturb, "1605" after clearing. Watching starts before a page exists,
    // so nothing posted while it opens is missed.
    for (const char* name : {"1605", "2653", "2654"})
      tokens.push_back(
          plat::NotificationCenter::defaultCenter()->addObserver(name, [this](const plat::Notification& n) {
            // Both lists grow under one lock, so entry i of postedOnMain belongs to entry i of
            // posted. The thread must be asked here, inside the callback, because a stored
            // notification cannot tell later where it was posted.
            std::lock_guard lock(noticesMutex);
            posted.push_back(n);
            postedOnMain.push_back(plat::isMainThread());
          }));
  }
  ~PublicAccountDetailTest() override {
    // The callbacks capture this, so they have to be gone before the mutex and the lists are
    // destroyed. A destructor's body runs before its members are torn down, which makes this the
    // right place.
    for (const auto& token : tokens)
      plat::NotificationCenter::defaultCenter()->removeObserver(token);
  }
  // The page as the coordinator builds it, pushed above a list page (or above its chat).
  std::shared_ptr<Page> open(const IMSOfficialAccount& account, bool fromItsChat = false) {
    // The plain controller at the bottom gives the page something to go back to; it is the
    // "ViewController" entry in the expected stacks.
    navc = ui.showInNavigation(std::make_shared<plat::ViewController>());
    // The chat has to go in before the detail page, so that the stack reads root, chat, detail and
    // going back from the page lands on the chat.
    if (fromItsChat)
      PublicAccountCoordinatingController::sharedInstance()
          .openPublicAccountConversationViewControllerWithConversationId(account.converId, false, navc);
    PublicAccountCoordinatingController::sharedInstance()
        .openPublicAccountDetailViewControllerWithPublicAccount(infoOf(account), navc);
    // The push is run to its end before the top page is read. If another kind of page is on top,
    // the cast leaves page null.
    ui.runAnimations();
    page = std::dynamic_pointer_cast<Page>(navc->topViewController());
    return page;
  }
  // Asks the page as data source and not the table, so the count follows the page's present state
  // without waiting for a reload.
  long rows() { return page->numberOfRows(*page->pspTableView(), 0); }
  // The page is asked for the cell again on every call. A test that calls row() after an action
  // therefore reads what the page would show now, not what an earlier cell was filled with.
  std::shared_ptr<PublicAccountDetailCell> row(long index) {
    return std::dynamic_pointer_cast<PublicAccountDetailCell>(
        page->cellForRow(*page->pspTableView(), plat::IndexPath::forRow(index, 0)));
  }
  // The result is dereferenced unchecked, so use this only for rows to which the page gives a
  // height.
  double height(long index) {
    return *page->heightForRow(*page->pspTableView(), plat::IndexPath::forRow(index, 0));
  }
  // Lists the stack from bottom to top. A chat page is named with its conversation, so one
  // comparison checks the order, the kind of page and which chat it is.
  std::vector<std::string> stack() const {
    std::vector<std::string> names;
    for (const auto& p : navc->viewControllers())
      names.push_back(PublicAccountCoordinatingController::isChatPage(p)
                          ? "chat " + PublicAccountCoordinatingController::conversationOfChatPage(p)
                          : p->className());
    return names;
  }
  // The tag of the last shown alert, or 0 when none is shown.
  long alertTag() const { return window->shownAlerts().empty() ? 0 : window->shownAlerts().back()->tag(); }
  // An empty result covers three cases: no HUD yet, a hidden HUD, and a shown one without details
  // text. Messages put into the HUD's main label do not appear here.
  std::string toast() const {
    return page->hud() && page->hud()->isShown() ? page->hud()->detailsLabelText() : "";
  }
  // Hands out a copy made under the lock, so a test can loop over it while further notices arrive.
  std::vector<plat::Notification> notices() {
    std::lock_guard lock(noticesMutex);
    return posted;
  }
  // The state is set first and the event sent after it, so the page's handler finds the new value
  // in place. Both go to the same cell object; a second row() call could return another one.
  void switchRow(long index, bool on) {
    const auto cell = row(index);
    cell->switchButton()->setOn(on);
    cell->switchButton()->sendActionsForControlEvents(plat::kValueChanged);
  }

  std::shared_ptr<Page> page;
  std::shared_ptr<plat::NavigationController> navc;
  std::vector<plat::NotificationCenter::Token> tokens;
  std::mutex noticesMutex;
  std::vector<plat::Notification> posted;
  std::vector<bool> postedOnMain;
};

// The SDK's list of followed accounts is left empty here, and that makes account 7 not followed;
// the tests of followed accounts put it into sdk->subscribed before opening.
TEST_F(PublicAccountDetailTest, AnAccountNotFollowedShowsItsDescriptionAndTheFollowButton) {
  auto account = officialAccount(7, "Library");
  account.content = "Opening hours and new books.";
  open(account);
  EXPECT_EQ(rows(), 1);
  EXPECT_EQ(row(0)->descLabel()->text(), "Opening hours and new books.");
  // The only row is also the last one, and like the last row of a followed account it has no
  // separator line.
  EXPECT_TRUE(row(0)->lineView()->isHidden());
  EXPECT_FALSE(page->subscribedfooterButton()->isHidden());
  EXPECT_TRUE(page->unsubscribedfooterButton()->isHidden());
  EXPECT_EQ(page->subscribedfooterButton()->titleForState(plat::kStateNormal),
            text("PublicAccountDetailViewController_attention"));
  // The text is measured at 14 points in the screen's width less 20, rounded up so that a fraction
  // of a point is not cut off, and given 26 more. A measured height of 33.4, for instance, makes a
  // row of 34 + 26 = 60.
  const plat::Size measured = plat::TextMetrics::boundingSize(account.content, plat::Font::systemFont(14),
                                                              plat::Screen::main().bounds().width() - 20);
  EXPECT_EQ(height(0), std::ceil(measured.height) + 26);
  EXPECT_EQ(page->pspNameLabel()->text(), "Library");
  // Tapping the row does nothing but deselect.
  page->didSelectRow(*page->pspTableView(), plat::IndexPath::forRow(0, 0));
  // Two pages are the root and the detail page itself, so the tap has pushed nothing.
  EXPECT_EQ(navc->viewControllers().size(), 2u);

  // The follower count arrives later and shows when the account allows it.
  EXPECT_TRUE(page->pspAppIdLabel()->isHidden());
  // Releases the follower request made on opening. Until then the label is hidden, so no
  // half-filled text can show.
  pages->answerAll();
  EXPECT_FALSE(page->pspAppIdLabel()->isHidden());
  EXPECT_EQ(page->pspAppIdLabel()->text(),
            plat::formatText(text("PublicAccountAddSearchCell_attention_member_number"), {"12"}));

  // The second open() replaces both page and navc, so the height below is asked of the new page.
  // With no description the row gets 44, the same as the option rows of a followed account.
  auto empty = officialAccount(8);
  open(empty);
  EXPECT_EQ(height(0), 44);
}

TEST_F(PublicAccountDetailTest, AFollowedAccountShowsSixRowsAndTheUnfollowButton) {
  sdk->subscribed = {officialAccount(7)};
  open(officialAccount(7));
  ASSERT_EQ(rows(), 6);
  // The order matters: the tests below reach a row by its index, 0 for put on top, 1 for
  // no-disturb, 2 for the chat and 4 for clearing. A row moved here has to be moved there too.
  const std::vector<std::string> left = {text("PersonChatManageViewController_top_chat"),
                                         text("PublicAccountDetailViewController_receive_message"),
                                         text("PublicAccountDetailCellHandler_look_over_msg"),
                                         text("ChatViewController_toolBarView_RoamingMsg"),
                                         text("PublicAccountDetailViewController_clear_chat_records")};
  // Stops before index 5, because the sixth row is the description, which is checked on its own
  // below.
  for (long i = 0; i < 5; ++i) {
    EXPECT_EQ(row(i)->leftLabel()->text(), left[static_cast<std::size_t>(i)]);
    EXPECT_FALSE(row(i)->lineView()->isHidden());
    EXPECT_EQ(height(i), 44);
  }
  EXPECT_FALSE(row(0)->switchButton()->isHidden());
  EXPECT_FALSE(row(2)->rightArrowImageView()->isHidden());
  // Clearing is a plain action: it has no state to switch and opens no page, so the row shows
  // neither a switch nor an arrow.
  EXPECT_TRUE(row(4)->switchButton()->isHidden() && row(4)->rightArrowImageView()->isHidden());
  EXPECT_TRUE(row(5)->descLabel()->isHidden() == false && row(5)->lineView()->isHidden());
  EXPECT_TRUE(page->subscribedfooterButton()->isHidden());
  EXPECT_FALSE(page->unsubscribedfooterButton()->isHidden());
  EXPECT_EQ(page->unsubscribedfooterButton()->titleForState(plat::kStateNormal),
            text("TASMVwCtrlPeopleHome_btn_Title_CancelFocus"));

  // The account's chat opens from its row.
  page->didSelectRow(*page->pspTableView(), plat::IndexPath::forRow(2, 0));
  ui.runAnimations();
  EXPECT_EQ(stack().back(), "chat a7");
}

TEST_F(PublicAccountDetailTest, FollowingTurnsThePageAndGoesBackToItsChatATenthOfASecondLater) {
  // Opened above its chat, as only then is there a chat page below to go back to.
  open(officialAccount(7), true);
  page->subscribeButtonClicked();
  EXPECT_EQ(toast(), text("PublicAccountDetailViewController_attentioning"));
  // The fake's state has to change before answerAll(), since the page turns to the followed layout
  // while the answer is delivered. The list says what is followed from now on, and accountAnswer
  // is the account the request returns.
  sdk->subscribed = {officialAccount(7)};
  sdk->accountAnswer = officialAccount(7);
  sdk->answerAll();
  EXPECT_EQ(toast(), "");
  EXPECT_EQ(rows(), 6);
  EXPECT_FALSE(page->unsubscribedfooterButton()->isHidden());
  // The rows and buttons have already changed while the page is still on top; only the way back is
  // delayed.
  EXPECT_EQ(stack(),
            (std::vector<std::string>{"ViewController", "chat a7", "PublicAccountDetailViewController"}));
  // 99 ms is one short of the tenth of a second, so all three pages must still be there. The next
  // 1 ms reaches 100 and starts the pop, which runAnimations() then finishes.
  time.advance(99ms);
  EXPECT_EQ(stack().size(), 3u);
  time.advance(1ms);
  ui.runAnimations();
  // Limited to one: the chat below is the one shown, no second one is pushed.
  EXPECT_EQ(stack(), (std::vector<std::string>{"ViewController", "chat a7"}));
}

TEST_F(PublicAccountDetailTest, AFailedFollowShowsTheErrorAndChangesNothing) {
  open(officialAccount(7));
  page->subscribeButtonClicked();
  // The error can be set after the click because the request is still held; it is picked up when
  // the answer is delivered.
  sdk->operationError = HTTPOperationHelper::errorWithCode("IMSDK/NET_REQUEST_FAIL");
  sdk->answerAll();
  EXPECT_EQ(toast(), text("IMSDK/NET_REQUEST_FAIL"));
  // Still the single description row, so the page did not take the account as followed before the
  // SDK had agreed.
  EXPECT_EQ(rows(), 1);
  // Two seconds are enough for the error message to go away by itself.
  time.advance(2s);
  ui.runAnimations();
  EXPECT_EQ(toast(), "");
}

TEST_F(PublicAccountDetailTest, AnEnterpriseAccountIsCollectedAndStaysAfterUncollecting) {
  const auto collected = enterpriseAccount(9, true);
  sdk->subscribed = {collected};
  open(collected);
  // The follower count is asked for an enterprise account as well, and it is the first request the
  // page makes.
  EXPECT_EQ(pages->calls.front(), "follow info 9");
  // The SDK refuses its follower count: no line and no error.
  EXPECT_TRUE(page->pspAppIdLabel()->isHidden());
  EXPECT_EQ(toast(), "");
  // A collected enterprise account gets the same six rows as a followed one; what differs is the
  // wording of the button, the alert and the busy text.
  EXPECT_EQ(rows(), 6);
  EXPECT_EQ(page->unsubscribedfooterButton()->titleForState(plat::kStateNormal),
            text("PublicAccountDetailViewController_cancel_collection"));

  page->unsubscribeButtonClicked();
  const auto alert = ui.currentAlert();
  ASSERT_TRUE(alert);
  EXPECT_EQ(
      alert->message,
      plat::formatText(text("PublicAccountDetailViewController_collection_cancel_can_not_enjoy_service"),
                       {"enterprise 9"}));
  // Button 1 confirms and button 0 cancels, as in the page's other alerts.
  ASSERT_TRUE(ui.pressAlertButton(1));
  EXPECT_EQ(toast(), text("PublicAccountDetailViewController_cancel_collecting"));
  EXPECT_EQ(sdk->calls.back(), "uncollect 9");
  // Uncollecting leaves the account in the SDK's list and only turns isVisible off. The page must
  // go by that flag here; presence in the list alone would still count as collected.
  sdk->subscribed[0].isVisible = false;
  sdk->idAnswer = 9;
  sdk->answerAll();
  EXPECT_EQ(rows(), 1);
  EXPECT_FALSE(page->subscribedfooterButton()->isHidden());
  EXPECT_EQ(page->subscribedfooterButton()->titleForState(plat::kStateNormal),
            text("PublicAccountDetailViewController_collection"));
  // A second is well past the 300 ms after which unfollowing closes the page, so a close scheduled
  // by mistake would have happened by now.
  time.advance(1s);
  ui.runAnimations();
  EXPECT_EQ(navc->topViewController(), page);
  EXPECT_FALSE(page->hasCloseView());
}

TEST_F(PublicAccountDetailTest, UnfollowingClosesThePageWithItsChatOnceAndSwitchesNoDisturbOff) {
  sdk->subscribed = {officialAccount(7, "Radio")};
  // With the chat below, the test can show that both pages go, not just the detail page.
  open(officialAccount(7, "Radio"), true);
  ASSERT_EQ(stack(),
            (std::vector<std::string>{"ViewController", "chat a7", "PublicAccountDetailViewController"}));
  page->unsubscribeButtonClicked();
  const auto alert = ui.currentAlert();
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->title, text("Common_msg_Title"));
  EXPECT_EQ(alertTag(), Page::kUnsubscribeAlertTag);
  EXPECT_EQ(alert->message,
            plat::formatText(text("PublicAccountDetailViewController_attention_cancel_can_not_enjoy_service"),
                             {"Radio"}));
  ASSERT_TRUE(ui.pressAlertButton(1));
  // Unlike uncollecting, unfollowing takes the account out of the list. This is done before the
  // answer so that whatever the page rereads then already finds it gone.
  sdk->subscribed.clear();
  sdk->idAnswer = 7;
  sdk->answerAll();
  // The provider's report and then the server's notice: one close.
  notice(34, 7);
  EXPECT_TRUE(page->hasCloseView());
  // Switching no-disturb off is the last request on record, sent before the page has closed.
  EXPECT_EQ(pages->calls.back(), "mute off a7");
  // The close is due 300 ms after the answer: at 299 all three pages stand, and 1 ms later the
  // chat and the detail page leave together.
  time.advance(299ms);
  EXPECT_EQ(stack().size(), 3u);
  time.advance(1ms);
  ui.runAnimations();
  EXPECT_EQ(stack(), std::vector<std::string>{"ViewController"});
}

TEST_F(PublicAccountDetailTest, CancellingTheUnfollowAlertDoesNothing) {
  sdk->subscribed = {officialAccount(7)};
  open(officialAccount(7));
  page->unsubscribeButtonClicked();
  const auto alert = ui.currentAlert();
  ASSERT_TRUE(alert);
  ASSERT_TRUE(ui.pressAlertButton(0));
  // The whole list is searched, so an unfollow request would be found wherever it stood among the
  // others.
  for (const auto& call : sdk->calls)
    EXPECT_FALSE(call.starts_with("unsubscribe"));
  EXPECT_EQ(toast(), "");
  EXPECT_EQ(rows(), 6);
}

TEST_F(PublicAccountDetailTest, PutOnTopWritesOrRemovesTheTimeAndTellsTheRecentList) {
  sdk->subscribed = {officialAccount(7)};
  open(officialAccount(7));
  // The wall clock is fixed because the time of pinning is what gets stored; the value read back
  // must be exactly 1,700,000,000 seconds.
  time.clock().setWallTime(std::chrono::system_clock::time_point(std::chrono::seconds(1'700'000'000)));
  switchRow(0, true);
  // The pointer is kept for both halves of the test. The second check reads the same object, so
  // the page has to change the stored conversation and not a copy of its own.
  const auto conversation = stateful->getConversation("a7");
  ASSERT_TRUE(conversation->ext());
  EXPECT_DOUBLE_EQ((*conversation->ext())["stickTime"].doubleValue(), 1'700'000'000);
  EXPECT_EQ(pages->calls.back(), "save a7");
  EXPECT_TRUE(row(0)->switchButton()->isOn());
  switchRow(0, false);
  // Taking the chat off the top leaves no time at all rather than a zero. The dictionary itself
  // must still exist, as it is dereferenced without a check.
  EXPECT_TRUE((*conversation->ext())["stickTime"].isNull());
  const auto seen = notices();
  ASSERT_EQ(seen.size(), 2u);
  // One notice for each switch, both alike: status 200 and no extra data, so they do not say
  // whether the chat was pinned or released. Inside the loop ui is the notification and hides the
  // fixture's member of that name.
  for (const auto& n : seen) {
    EXPECT_EQ(n.name, "2653");
    const auto ui = n.object.as<UiNotification>();
    ASSERT_TRUE(ui);
    EXPECT_EQ(ui->dwStatusCode, 200);
    EXPECT_TRUE(ui->exData().isNull());
  }
}

TEST_F(PublicAccountDetailTest, APinTheStoreRefusesFlipsBackAndSaysSo) {
  sdk->subscribed = {officialAccount(7)};
  open(officialAccount(7));
  // Set before the switch is touched, because the saving happens within the switch action and not
  // in a held answer.
  pages->refuseConfig = true;
  switchRow(0, true);
  const auto conversation = stateful->getConversation("a7");
  // Either outcome counts as not pinned: no dictionary at all, or one whose stickTime is not a
  // number.
  EXPECT_FALSE(conversation->ext() && (*conversation->ext())["stickTime"].isNumber());
  EXPECT_FALSE(row(0)->switchButton()->isOn());
  EXPECT_TRUE(notices().empty());
  std::vector<std::string> told;
  // Gathers the text of every HUD on the view, from the details label or else the main label.
  // Comparing the whole list proves that the refusal is told once and nothing else is shown.
  for (const auto& hud : plat::ProgressHUD::allHUDsForView(page->view()))
    told.push_back(hud->detailsLabelText().empty() ? hud->labelText() : hud->detailsLabelText());
  EXPECT_EQ(told, (std::vector<std::string>{text(IMPersonChange::kNotSavedKey)}));
}

TEST_F(PublicAccountDetailTest, NoDisturbIsBusyUntilTheAnswerAndFlipsBackOnFailure) {
  sdk->subscribed = {officialAccount(7)};
  open(officialAccount(7));
  // Delivers the follower count first, so the next answerAll() has only the no-disturb request
  // left to answer.
  pages->answerAll();
  switchRow(1, true);
  EXPECT_TRUE(page->viewModel()->isSettingNoDisturb());
  // The HUDs are held here so that the same object can be checked again after the answer, even if
  // the view has let go of it by then.
  const auto busy = plat::ProgressHUD::allHUDsForView(page->view());
  ASSERT_FALSE(busy.empty());
  EXPECT_TRUE(busy.back()->isShown());
  pages->answerAll();
  EXPECT_FALSE(busy.back()->isShown());
  EXPECT_TRUE(page->viewModel()->isNoDisturb());
  EXPECT_TRUE(row(1)->switchButton()->isOn());
  const auto seen = notices();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].name, "2654");
  EXPECT_EQ(seen[0].object.as<UiNotification>()->exConversation(), stateful->getConversation("a7"));

  // No-disturb is on at this point. Asking for off and failing must therefore bring the switch
  // back to on, show the error and post nothing, so the count of notices stays at 1.
  pages->muteError = HTTPOperationHelper::errorWithCode("IMSDK/NET_REQUEST_FAIL");
  switchRow(1, false);
  pages->answerAll();
  EXPECT_FALSE(page->viewModel()->isSettingNoDisturb());
  EXPECT_TRUE(row(1)->switchButton()->isOn());
  EXPECT_EQ(toast(), text("IMSDK/NET_REQUEST_FAIL"));
  EXPECT_EQ(notices().size(), 1u);
}

TEST_F(PublicAccountDetailTest, NoDisturbWithoutAConversationFailsAtOnce) {
  auto account = officialAccount(7);
  // Without a conversation id there is nothing to mute, so the page has to refuse by itself. That
  // is why no answerAll() comes before the checks.
  account.converId = "";
  sdk->subscribed = {account};
  open(account);
  switchRow(1, true);
  EXPECT_FALSE(page->viewModel()->isSettingNoDisturb());
  EXPECT_FALSE(page->viewModel()->isNoDisturb());
  EXPECT_EQ(toast(), text(PublicAccountDetailViewModel::kNoConversationCode));
  for (const auto& call : pages->calls)
    EXPECT_FALSE(call.starts_with("mute"));
}

TEST_F(PublicAccountDetailTest, AMuteNoticeForItsConversationRereadsTheFlag) {
  sdk->subscribed = {officialAccount(7)};
  open(officialAccount(7));
  // Changes the stored conversation behind the page's back. The notice for "g5" must not make the
  // page look, so its own flag is still false; the one for "a7" does, and the flag and the switch
  // follow.
  stateful->getConversation("a7")->setIsMuteNotification(true);
  provider()->onMessageReceived(
      officialAccountNotice(41, plat::Value::dictionary({{"convid", "g5"}, {"no_disturb", 1}})));
  EXPECT_FALSE(page->viewModel()->isNoDisturb());
  provider()->onMessageReceived(
      officialAccountNotice(41, plat::Value::dictionary({{"convid", "a7"}, {"no_disturb", 1}})));
  EXPECT_TRUE(page->viewModel()->isNoDisturb());
  EXPECT_TRUE(row(1)->switchButton()->isOn());
}

TEST_F(PublicAccountDetailTest, ClearingAsksFirstThenDeletesAndTellsTheOtherPagesOnTheMainQueue) {
  sdk->subscribed = {officialAccount(7)};
  open(officialAccount(7));
  page->didSelectRow(*page->pspTableView(), plat::IndexPath::forRow(4, 0));
  auto alert = ui.currentAlert();
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->message, text("PublicAccountDetailViewController_are_you_sure_to_clear_chat_records"));
  EXPECT_EQ(alertTag(), Page::kClearHistoryAlertTag);
  EXPECT_EQ(alert->buttons,
            (std::vector<std::string>{text("Common_msg_Cancel"), text("Common_msg_Confirm")}));
  ASSERT_TRUE(ui.pressAlertButton(0));
  // Work queued by mistake gets its chance to run here; without this the next check could pass
  // merely because it came too early.
  plat::RunLoop::runUntilIdle();
  EXPECT_TRUE(notices().empty());
  // The follower request from opening is the only call that may stand last; a read or a delete
  // would mean that cancelling had cleared something.
  EXPECT_TRUE(pages->callsSoFar().empty() || pages->callsSoFar().back().starts_with("follow"));

  page->didSelectRow(*page->pspTableView(), plat::IndexPath::forRow(4, 0));
  ASSERT_TRUE(ui.pressAlertButton(1));
  // The deletion does not finish within the button press, so the main loop is run until the notice
  // arrives. A single check right after the press would come too soon.
  ASSERT_TRUE(support::runMainUntil([&] { return !notices().empty(); }));
  const auto calls = pages->callsSoFar();
  // The guard is needed for the index below: with fewer than two calls, the unsigned size minus 2
  // would wrap around to a huge number.
  ASSERT_GE(calls.size(), 2u);
  // Counted from the end, because opening the page has already put its own call in front. The
  // conversation is marked read before its messages are deleted.
  EXPECT_EQ(calls[calls.size() - 2], "read a7");
  EXPECT_EQ(calls.back(), "delete a7");
  const auto seen = notices();
  EXPECT_EQ(seen[0].name, "1605");
  {
    // postedOnMain is read directly and so needs the lock. The block ends before the main loop
    // runs again; a notice delivered there would wait for this same lock on the same thread and
    // hang.
    std::lock_guard lock(noticesMutex);
    ASSERT_FALSE(postedOnMain.empty());
    EXPECT_TRUE(postedOnMain[0]);
  }
  EXPECT_EQ(seen[0].object.as<UiNotification>()->exData(),
            plat::Value::dictionary({{"conversationId", "a7"}}));
  // The success message may still be waiting on the main queue when the notice is seen, so the
  // queue is emptied before the toast is read.
  plat::RunLoop::runUntilIdle();
  EXPECT_EQ(toast(), text("PublicAccountDetailViewController_clear_chat_records_success"));
}

TEST_F(PublicAccountDetailTest, TheServersNewCopyOfTheAccountRefreshesTheHeader) {
  sdk->subscribed = {officialAccount(7, "Old name")};
  open(officialAccount(7, "Old name"));
  // Only the SDK's copy changes, and the notice carries just the id. The new name can reach the
  // header only if the page fetches the account again.
  sdk->subscribed[0].name = "New name";
  notice(35, 7);
  EXPECT_EQ(page->pspNameLabel()->text(), "New name");
}

}  // namespace
