// The public-account chat's menu bar: its layout, sub-menus, what items do, switching to the
// input bar and the draft in menu mode.
#include <gtest/gtest.h>

#include "platform/ui/TextMetrics.h"

#include "ChatInputTestSupport.h"
#include "im/sdk/conversation/IMSEventMessage.h"
#include "im/sdk/conversation/IMSTextMessage.h"
#include "im/sdk/conversation/service/IMSConversation.h"
#include "platform/base/ClassFactory.h"
#include "platform/notify/Reachability.h"

namespace {

using namespace std::chrono_literals;

// Looks texts up through the bundle manager, so expectations hold in whatever language is active.
std::string t(const std::string& key) {
  return IMBundleManager::localizedText(key);
}

// Opens a public account's chat on a three-button menu covering the different kinds of item: one
// that sends an event, one with a sub-menu and one that opens a page. Tests may change the
// prepared services before opening the chat, since the menu is requested when it opens.
class PublicSrvMenuDecoratorTest : public ChatInputTest {
 protected:
  void SetUp() override {
    ChatInputTest::SetUp();
    PageRecorder::pages().clear();
    plat::ClassFactory::shared().registerClass<PageRecorder>("PageRecorder");
    startWith(R"({"namespace": "t", "name": "pages"})", "PageRecorder");
    // "Both" carries an address as well as a key to show which one wins, and the sub-menu has four
    // entries so that its height and last row can be checked.
    services->menu = plat::Value::fromJSON(R"({"buttons": [
        {"name": "News", "type": "click", "key": "NEWS"},
        {"name": "More", "sub_buttons": [{"name": "Site", "url": "cmp://t.pages/site"},
                                         {"name": "Both", "url": "cmp://t.pages/both", "key": "B", "type": "click"},
                                         {"name": "Ask", "type": "click", "key": "ASK"},
                                         {"name": "Longest entry", "type": "click", "key": "L"}]},
        {"name": "Help", "url": "cmp://t.pages/help"}]})");
  }
  void TearDown() override {
    PageRecorder::pages().clear();
    // Reachability is shared by the whole process, so a test that ended without a network must not
    // leave that state to the next one.
    plat::Reachability::shared()->setStatus(plat::Reachability::Status::ReachableViaWiFi);
    plat::Reachability::shared()->stopMonitoring();
    ChatInputTest::TearDown();
  }
  // Runs the animations before returning, so that frames and hidden flags read by the tests are
  // final.
  std::shared_ptr<PublicSrvMenuDecorator> openMenu() {
    auto input = openInput<PublicSrvMenuDecorator>(peerConversation("281474976720200", 5));
    ui->runAnimations();
    return input;
  }
  double bottomInset() const { return page->tableView()->contentInset().bottom; }
};

TEST_F(PublicSrvMenuDecoratorTest, TheBarLaysOutItsButtonsAndLines) {
  const auto menu = openMenu();
  ASSERT_TRUE(menu->menuView());
  EXPECT_FALSE(menu->menuView()->isHidden());
  EXPECT_TRUE(menu->inputPanel()->isHidden());
  const double W = page->view()->bounds().size.width;
  const double H = page->view()->bounds().size.height;
  EXPECT_EQ(menu->menuView()->frame(), (plat::Rect{{0, H - 44}, {W, 44}}));
  // The first 42 points belong to the keyboard button's side, and the rest is split in three less
  // one point each. With W = 375, w is 333 / 3 - 1 = 110, the buttons start at 42.5, 153 and
  // 263.5, and the lines stand at 42, 153 and 264.
  const double w = (W - 42) / 3 - 1;
  ASSERT_EQ(menu->menuButtons().size(), 3u);
  // The separator lines are recognised by their width of 1. If there are fewer than three,
  // lines.at throws and the test fails instead of reading past the end.
  std::vector<double> lines;
  for (const auto& sub : menu->menuView()->subviews())
    if (sub->frame().size.width == 1) lines.push_back(sub->frame().origin.x);
  for (std::size_t i = 0; i < 3; ++i) {
    const auto index = static_cast<double>(i);
    EXPECT_EQ(menu->menuButtons()[i]->frame(), (plat::Rect{{42.5 + index * (w + 0.5), 0}, {w, 44}}));
    EXPECT_DOUBLE_EQ(lines.at(i), 42 + index * (w + 1));
  }
}

TEST_F(PublicSrvMenuDecoratorTest, ASubMenuOpensAndASecondTapClosesIt) {
  const auto menu = openMenu();
  const auto more = menu->menuButtons()[1];
  ASSERT_TRUE(ui->tap(more)) << ui->lastFailure();
  ASSERT_EQ(menu->visiblePopTipViews().size(), 1u);
  EXPECT_TRUE(more->isSelected());
  // Four entries of 44 points each.
  EXPECT_EQ(menu->subMenuTable()->frame().size.height, 176);
  const auto last = menu->subMenuTable()->cellForRow(plat::IndexPath::forRow(3, 0));
  // The last row hides its line, as no row follows it.
  EXPECT_TRUE(last->contentView()->viewWithTag(ChatInputDecorator::kQuickReplyLineTag)->isHidden());
  ASSERT_TRUE(ui->tap(more));
  EXPECT_TRUE(menu->visiblePopTipViews().empty());
  EXPECT_FALSE(more->isSelected());

  // A row with both an address and a key opens the address only.
  ASSERT_TRUE(ui->tap(more));
  // Row 1 is "Both". Choosing it also closes the sub-menu, as the last check shows.
  ASSERT_TRUE(ui->selectRow(menu->subMenuTable(), 0, 1)) << ui->lastFailure();
  EXPECT_EQ(PageRecorder::pages(), (std::vector<std::string>{"cmp://t.pages/both"}));
  EXPECT_TRUE(strategy->of("event").empty());
  EXPECT_TRUE(menu->visiblePopTipViews().empty());
}

TEST_F(PublicSrvMenuDecoratorTest, AClickItemSendsAnEventWithAWaitingHintOrTellsThereIsNoNetwork) {
  const auto menu = openMenu();
  ASSERT_TRUE(ui->tap(menu->menuButtons()[2]));
  EXPECT_EQ(PageRecorder::pages(), (std::vector<std::string>{"cmp://t.pages/help"}));

  plat::Reachability::shared()->startMonitoring();
  plat::Reachability::shared()->setStatus(plat::Reachability::Status::ReachableViaWiFi);
  // "News" has a key and no address, so the tap sends a click event and brings up the waiting
  // hint.
  ASSERT_TRUE(ui->tap(menu->menuButtons()[0])) << ui->lastFailure();
  EXPECT_EQ(strategy->of("event"), (std::vector<std::string>{"event click NEWS"}));
  EXPECT_FALSE(menu->waitingView()->isHidden());
  // Its whole text fits: nothing of "正在获取数据…" is cut.
  const auto hint = std::dynamic_pointer_cast<plat::Label>(menu->waitingView()->subviews().back());
  ASSERT_TRUE(hint);
  EXPECT_LE(plat::TextMetrics::width(hint->text(), hint->font()), hint->bounds().width());
  EXPECT_LE(hint->frame().maxX(), menu->waitingView()->bounds().width());
  // Nobody answers here, so the hint goes when its two seconds are over.
  time.advance(2s);
  ui->settle();
  EXPECT_TRUE(menu->waitingView()->isHidden());

  plat::Reachability::shared()->setStatus(plat::Reachability::Status::NotReachable);
  ASSERT_TRUE(ui->tap(menu->menuButtons()[0]));
  // The count stays at 1: without a network the tap sends no event and shows a message in place of
  // the waiting hint.
  EXPECT_EQ(strategy->of("event").size(), 1u);
  EXPECT_TRUE(menu->waitingView()->isHidden());
  EXPECT_EQ(hudTexts(page->view()),
            (std::vector<std::string>{t("PublicSrvMenuDecorator_Network_Disconnect")}));

  // A button whose title names no item does nothing.
  menu->menuButtons()[0]->setTitle("Renamed");
  menu->menuBtnClicked(menu->menuButtons()[0]);
  EXPECT_EQ(menu->currentSelectMenuIndex(), -1);
  EXPECT_EQ(strategy->of("event").size(), 1u);
}

// The hint waits for the account's answer, not for its time: the answer (or the event failing to
// go) takes it away at once, and an earlier tap's time-out leaves a later tap's hint alone.
TEST_F(PublicSrvMenuDecoratorTest, TheWaitingHintGoesWhenTheAccountAnswersOrTheEventFails) {
  const auto menu = openMenu();
  plat::Reachability::shared()->startMonitoring();
  plat::Reachability::shared()->setStatus(plat::Reachability::Status::ReachableViaWiFi);
  const auto conversation = menu->conversation();
  ASSERT_TRUE(ui->tap(menu->menuButtons()[0])) << ui->lastFailure();
  ASSERT_FALSE(menu->waitingView()->isHidden());
  // Well short of the two-second limit, so the hint's disappearance below is due to the answer and
  // not to its time-out.
  time.advance(500ms);
  auto answer = IMSTextMessage::messageWithText("today's news");
  // The answer carries this conversation's id and comes from the account itself.
  answer->conversationId = conversation->conversationID();
  answer->sender = std::make_shared<IMSURI>("281474976720200");
  conversation->postMessageReceive(answer);
  ui->settle();
  EXPECT_TRUE(menu->waitingView()->isHidden());

  // A failed event: gone at once; the second tap's 2 s then pass while a third tap waits.
  ASSERT_TRUE(ui->tap(menu->menuButtons()[0]));
  ASSERT_FALSE(menu->waitingView()->isHidden());
  auto event = IMSEventMessage::messageWithName("click", "NEWS");
  event->conversationId = conversation->conversationID();
  // The status is set before posting, so observers already see a failed event when it reaches
  // them.
  event->status = IMSMessageStatusFailed;
  conversation->postMessageSend(event);
  ui->settle();
  EXPECT_TRUE(menu->waitingView()->isHidden());
  // Counting from the second tap, the third comes at 1 s and the next check at 2.1 s. By then the
  // second tap's two seconds are over, but the third has waited 1.1 s and must keep its hint. The
  // last 900 ms complete the third tap's own two seconds.
  time.advance(1s);
  ASSERT_TRUE(ui->tap(menu->menuButtons()[0]));
  time.advance(1100ms);  // the second tap's time is up
  ui->settle();
  EXPECT_FALSE(menu->waitingView()->isHidden());
  time.advance(900ms);  // with no answer the hint goes after its 2 s
  ui->settle();
  EXPECT_TRUE(menu->waitingView()->isHidden());
}

TEST_F(PublicSrvMenuDecoratorTest, SwitchingMovesTheTableInsetByTheGrownBar) {
  const auto menu = openMenu();
  const double start = bottomInset();
  // To the keyboard: the bar is still 44 high, nothing moves.
  ASSERT_TRUE(ui->tap(menu->keyboardButton()));
  ui->runAnimations();
  EXPECT_FALSE(menu->inputPanel()->isHidden());
  EXPECT_TRUE(menu->menuView()->isHidden());
  EXPECT_EQ(bottomInset(), start);
  // The bar grows to 80 points as the text gets longer.
  auto frame = menu->customToolPanel()->frame();
  frame.size.height = 80;
  menu->customToolPanel()->setFrame(frame);
  // The top edge moves up by 80 - 44 = 36 points, passed as a negative change, and the table's
  // inset grows by the same 36 so that the last messages stay above the bar.
  menu->chatInputViewTopChange(-36);
  EXPECT_EQ(bottomInset(), start + 36);
  // Back to the menu bar, which is 44 high, so the extra 36 points are taken off again. The next
  // switch returns to the input bar, which has kept its height of 80, and adds them back.
  menu->switchChatInput();
  ui->runAnimations();
  EXPECT_EQ(bottomInset(), start);
  menu->switchChatInput();
  ui->runAnimations();
  EXPECT_EQ(bottomInset(), start + 36);
  // Texts go out whole, without typing notices.
  menu->chatInputViewSendMsg(std::string(300, 'a'));
  // All 300 characters go out as one message and are not split.
  EXPECT_EQ(strategy->of("text").size(), 1u);
}

TEST_F(PublicSrvMenuDecoratorTest, TheDraftShowsOnceWhetherTheMenuIsStoredOrComesLater) {
  auto conversation = peerConversation("281474976720200", 5);
  conversation->setExt(plat::Value::dictionary({{"draft_text", "draft"}}));
  auto menu = openInput<PublicSrvMenuDecorator>(conversation);
  // The stored menu is already in use at this point, and the draft must appear once, not as
  // "draftdraft".
  menu->didEndLoadData();
  EXPECT_EQ(fieldText(*menu), "draft");

  // The service now holds its reply back in pendingMenu, so the chat starts with the ordinary
  // input bar until the test delivers the menu.
  services->menuLater = true;
  menu = openInput<PublicSrvMenuDecorator>(conversation);
  ASSERT_TRUE(ui->type(field(*menu), "typed"));
  menu->didEndLoadData();
  // In the ordinary input bar the draft is added after what was typed before loading ended.
  EXPECT_EQ(fieldText(*menu), "typeddraft");
  ASSERT_TRUE(services->pendingMenu);
  // Delivers the menu late, which switches the open chat to menu mode.
  services->pendingMenu();
  ui->runAnimations();
  // The menu-mode bar replaces what was typed with the stored draft.
  EXPECT_EQ(fieldText(*menu), "draft");
  menu->viewWillDisappear(false);
  // Leaving the page keeps the draft as it was: neither the typed text nor a second copy has been
  // added to it.
  EXPECT_EQ((*conversation->ext())["draft_text"].stringValue(), "draft");
}

TEST_F(PublicSrvMenuDecoratorTest, WithoutAMenuTheInputBarStays) {
  // The menu prepared in SetUp is still in place, so the error alone is what keeps the chat on its
  // input bar.
  services->menuError = plat::Error("IMSDK", 1);
  const auto menu = openMenu();
  // The menu view is not created at all, rather than created and hidden.
  EXPECT_FALSE(menu->menuView());
  EXPECT_FALSE(menu->inputPanel()->isHidden());
}

}  // namespace
