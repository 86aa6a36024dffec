/*
 * Runs the actions of a message cell's menu on an open chat page and checks what they leave
 * behind: the page's rows, the calls in the SDK double's journal, the messages sent, the alerts
 * and the toasts. A test puts rows on the page, finds a message's cell by its pointer, calls the
 * action and then pumps the clock and the main queue before it looks at results. Two recorders
 * stand in the path: one is the component that receives cloud-disk pages, the other heads the
 * page's decorators and logs what the recent list is told. Opening another chat in the middle of a
 * test replaces the page, the recorder and the conversation id together.
 */
#include <algorithm>
#include <functional>

#include "ChatCellTestSupport.h"
#include "container/KQPPageUri.h"
#include "im/sdk/conversation/IMSConversationContext.h"
#include "im/sdk/conversation/IMSFileMessage.h"
#include "im/sdk/conversation/IMSPictureMessage.h"
#include "im/sdk/conversation/IMSTextMessage.h"
#include "im/ui/cells/IMSMessage+Cell.h"
#include "im/ui/component/IMScreens.h"
#include "im/ui/shell/IMBundleManager.h"
#include "im/ui/shell/IMPersonChange.h"
#include "platform/base/ClassFactory.h"
#include "platform/ui/Pasteboard.h"
#include "support/ShippedTexts.h"
#include "uikit/QYVToastHud.h"
#include "uikit/smiley/QYVSmileyManager.h"
#include "usercenter/sdk/UCEUserAvtarManager.h"

using namespace std::chrono_literals;

namespace {

using Strings = std::vector<std::string>;

// The cloud-disk component: records the pages asked of it and answers with `answer`.
class NetDiskPages : public EventListener {
 public:
  std::string className() const override { return "NetDiskPages"; }
  void goPage(const plat::Value& /*param*/, const std::shared_ptr<KQPPageUri>& uri,
              KQPGoPageResult result) override {
    // The address is logged before the answer goes out, and a page without an address still
    // counts, as an empty string.
    pages().push_back(uri->getPageUrl().value_or(""));
    if (result) result(answer());
  }
  static Strings& pages() {
    // Static, because the component is registered by class and the tests hold no instance of it;
    // the contents outlive a test, so SetUp clears them.
    static Strings opened;
    return opened;
  }
  static plat::Value& answer() {
    static plat::Value value;
    return value;
  }
};

// The head of the page's decorators in the test: records what the recent list is told, and on
// which thread, then passes it inward.
class RecentRecorder : public MessageDecorator {
 public:
  // A call from another thread does not fail here. It is logged with a longer prefix, so a test
  // that compares the list exactly, say with "recent 1", fails and shows the reason.
  void notifyRecentChange(const IMSMessage::Ptr& message) override {
    // The recent list redraws on what it is told: only from the main thread.
    note((plat::DispatchQueue::main()->isCurrent() ? "recent " : "off the main thread: recent ") +
         std::to_string(message->msgId));
    MessageDecorator::notifyRecentChange(message);
  }
  // Logged and not passed inward, unlike notifyRecentChange.
  void checkRecentLastMessage(const IMSMessage::Ptr& message) override {
    note("check " + std::to_string(message->msgId));
  }
  // Returns a copy made under the lock, so a test can compare it while notices may still arrive.
  Strings notices() {
    std::lock_guard lock(mutex);
    return journal;
  }

 private:
  void note(const std::string& what) {
    std::lock_guard lock(mutex);
    journal.push_back(what);
  }
  std::mutex mutex;
  Strings journal;
};

// The fixture keeps one open chat, wrapped by a recorder. Messages made by textMessage belong to
// whichever chat was opened last.
class CellHandlerMenuTest : public ChatCellTest {
 public:
  void SetUp() override {
    ChatCellTest::SetUp();
    NetDiskPages::pages().clear();
    NetDiskPages::answer() = plat::Value();
    plat::Pasteboard::reset();
    // The name registered here has to match the one given to startWith below, which ties the
    // netdisk component to this class.
    plat::ClassFactory::shared().registerClass<NetDiskPages>("NetDiskPages");
    startWith(R"({"namespace": "rar.od.irodov", "name": "netdisk"})", "NetDiskPages");
    manager()->registerEvent("im_click_placeOrder", "t.listener", "im_click_placeOrder", true);
    // Conversation "g7" in the group parts of the tests is this group, and user 3003 is both the
    // forward target and a group sender.
    sdk->addGroup(7, "Team");
    person(3003);
    MessageViewController::registerScreens();
    openChat(person());
  }
  // The fixture's own references to the page go before the base class sets the shared SDK back to
  // null, so they cannot keep the page alive beyond it.
  void TearDown() override {
    NetDiskPages::pages().clear();
    recorder.reset();
    page.reset();
    plat::Pasteboard::reset();
    ChatCellTest::TearDown();
  }

  // The assertion leaves only this function when it fails, and the calling test runs on. A second
  // call gives a fresh recorder with no notices.
  void openChat(const std::shared_ptr<IMSConversation>& conversation) {
    page = open(MessageViewController::controllerWithConversation(conversation));
    ASSERT_TRUE(page);
    conversationId = conversation->conversationID();
    recorder = std::make_shared<RecentRecorder>();
    recorder->setController(page);
    // The current head has to be read before the recorder takes its place. In the other order the
    // recorder would become its own predecessor, and passing a notice inward would never end.
    recorder->setPreviousDecorator(page->imDecoratorController());
    page->setImDecoratorController(recorder);
  }
  // A text message of the page's conversation; id 0 takes the next one.
  std::shared_ptr<IMSTextMessage> textMessage(std::uint64_t sender, const std::string& text = "hi") {
    auto message = from(sender, std::make_shared<IMSTextMessage>());
    message->conversationId = conversationId;
    // Both ids get the same number, and the first message of a test gets 1 because the counter is
    // raised before use.
    message->dbId = message->msgId = ++ids;
    message->status = IMSMessageStatusDone;
    message->text = text;
    // The content is composed from the same text, so tests can compare either field; forwarding is
    // checked on the content.
    message->content = IMSMessage::composeContent("text/plain", text);
    return message;
  }
  // Matches the very object and not its id, and skips tips, which hold no message pointer. The
  // answer is null once the row has gone, so look the cell up again after each change of the rows.
  std::shared_ptr<MessageCell> cellOf(const IMSMessage::Ptr& message) {
    for (long row = 0; row < static_cast<long>(page->arrChatMsg.size()); ++row)
      if (const auto* m = std::get_if<IMSMessage::Ptr>(&page->arrChatMsg[row]); m && *m == message)
        return std::dynamic_pointer_cast<MessageCell>(cellAt(page, row));
    return nullptr;
  }
  // The page's rows: "tip" or the message id.
  Strings rowNames() const {
    Strings names;
    for (const auto& row : page->arrChatMsg) {
      const auto* m = std::get_if<IMSMessage::Ptr>(&row);
      names.push_back(m ? std::to_string((*m)->msgId) : "tip");
    }
    return names;
  }
  // Lets the background work and what it hands to the main queue finish.
  void finishBackground() {
    time.clock().settle();
    ui->settle();
    time.clock().settle();
    ui->settle();
  }
  // Toasts on the application window, which are separate from those on the page's own view.
  Strings windowToasts() const { return hudTexts(QYVToastHud::applicationWindow()); }

  std::shared_ptr<MessageViewController> page;
  std::shared_ptr<RecentRecorder> recorder;
  // The last id given out. Pictures and some file messages draw from it too, so ids stay distinct
  // within a test.
  std::uint64_t ids = 0;
  std::string conversationId;
};

// ---- delete and resend

TEST_F(CellHandlerMenuTest, DeletingARowTakesItsLoneTipAndTellsTheRecentListOnlyOfTheNewLastMessage) {
  // One chat layout and what deleting a single message from it must leave. The expected side
  // follows the sender: Right for a message of one's own, Left for someone else's.
  struct Case {
    const char* name;
    Strings rows;  // "tip", "mine" or "theirs"; ids count from 1 over the messages
    std::uint64_t deleted;
    Strings left;
    Strings notices;
    plat::TableView::RowAnimation side;
  };
  using A = plat::TableView::RowAnimation;
  // A tip goes only when no message is left beneath it. With tip, 1, tip, 2, deleting 2 removes
  // the second tip as well, leaves tip, 1 and announces message 1 as the new last one. With tip,
  // 1, 2, deleting 1 keeps the tip because 2 still stands under it, and nothing is announced since
  // the last message is the same. When no message remains there is none to announce, so the
  // deleted one is checked instead.
  const std::vector<Case> cases = {
      {"the only message", {"tip", "mine"}, 1, {}, {"check 1"}, A::Right},
      {"a message that another follows", {"tip", "theirs", "mine"}, 1, {"tip", "2"}, {}, A::Left},
      {"the last, under a message", {"tip", "mine", "theirs"}, 2, {"tip", "1"}, {"recent 1"}, A::Left},
      {"the last, under its own tip",
       {"tip", "theirs", "tip", "mine"},
       2,
       {"tip", "1"},
       {"recent 1"},
       A::Right},
      {"the second row under a message, not a tip", {"theirs", "mine"}, 2, {"1"}, {"recent 1"}, A::Right},
      {"a message between tips",
       {"tip", "mine", "tip", "theirs", "tip", "mine"},
       2,
       {"tip", "1", "tip", "3"},
       {},
       A::Left},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case counts its ids from 1 again and opens a new chat, so the notices of the case
    // before do not mix in.
    ids = 0;
    openChat(person());
    IMChatRows rows;
    for (const auto& kind : c.rows)
      if (kind == "tip")
        rows.emplace_back(std::string("10:00"));
      else
        rows.emplace_back(IMSMessage::Ptr(textMessage(kind == "mine" ? kMe : 2002)));
    show(page, rows);
    IMSMessage::Ptr target;
    for (const auto& row : page->arrChatMsg)
      if (const auto* m = std::get_if<IMSMessage::Ptr>(&row); m && (*m)->msgId == c.deleted) target = *m;
    const auto cell = cellOf(target);
    ASSERT_TRUE(cell);
    cell->menuItemDelete();
    // This has to come before the background work is pumped; afterwards the row is gone and the
    // order could no longer be seen.
    EXPECT_EQ(rowNames().size(), c.rows.size()) << "the row went before the store took the delete";
    finishBackground();
    EXPECT_EQ(rowNames(), c.left);
    // The page's row list and the table are checked apart, because the two have to stay in step
    // for a row animation to work.
    EXPECT_EQ(page->tableView()->numberOfRows(0), static_cast<long>(c.left.size()));
    EXPECT_EQ(page->tableView()->lastRowAnimation(), c.side);
    // calls() returns a copy, so both ends of the search must come from this one variable.
    const auto calls = cells->calls();
    EXPECT_NE(std::find_if(calls.begin(), calls.end(),
                           [&](const std::string& call) {
                             // An entry reads "delete 2 on " and then the queue's label. The " on
                             // " keeps id 1 from matching 10, and a label containing "main" does
                             // not count, so the delete must have run off the main queue.
                             return call.rfind("delete " + std::to_string(c.deleted) + " on ", 0) == 0 &&
                                    call.find("main") == std::string::npos;
                           }),
              calls.end());
    EXPECT_EQ(recorder->notices(), c.notices);
  }
}

// Resending is a delete followed by a delayed send: the store's delete takes the row and its tip
// away first, and the send comes 300 ms later.
TEST_F(CellHandlerMenuTest, ResendBringsTheSameObjectBackAfterAThirdOfASecond) {
  const auto failed = textMessage(kMe, "again");
  failed->status = IMSMessageStatusFailed;
  show(page, {std::string("10:00"), IMSMessage::Ptr(failed)});
  ASSERT_TRUE(cellOf(failed));
  cellOf(failed)->resendButtonDidClick();
  finishBackground();
  EXPECT_TRUE(rowNames().empty());
  EXPECT_EQ(page->tableView()->lastRowAnimation(), plat::TableView::RowAnimation::Right);
  // rfind from position 0 tests only the start of the entry, so the queue's label does not matter
  // here.
  EXPECT_EQ(cells->calls().back().rfind("delete 1 on ", 0), 0u);
  drainSerialQueue();
  EXPECT_TRUE(sdk->sentMessages().empty());
  // The delay is pinned from both sides: nothing is sent at 299 ms and one message at 300 ms.
  time.advance(299ms);
  drainSerialQueue();
  EXPECT_TRUE(sdk->sentMessages().empty());
  time.advance(1ms);
  drainSerialQueue();
  ASSERT_EQ(sdk->sentMessages().size(), 1u);
  // Compares pointers: the failed message itself goes out again, where a forward sends a copy.
  EXPECT_EQ(sdk->sentMessages()[0].message, failed);
  EXPECT_EQ(sdk->sentMessages()[0].convId, "f2002");
}

// A second tap on the failed mark while the first resend's delete is not answered sends nothing
// more; once a refused resend is answered the line can be tried again.
TEST_F(CellHandlerMenuTest, ALineBeingResentTakesNoSecondResend) {
  const auto failed = textMessage(kMe, "again");
  failed->status = IMSMessageStatusFailed;
  show(page, {std::string("10:00"), IMSMessage::Ptr(failed)});
  // Counts the deletes asked for message 1 over the whole test, refused ones included, since the
  // double logs before it answers.
  const auto countDeletes = [&] {
    const auto calls = cells->calls();
    return std::count_if(calls.begin(), calls.end(),
                         [](const std::string& call) { return call.rfind("delete 1 on ", 0) == 0; });
  };
  cells->refuseDeletes = true;
  // Both taps come before any queue is pumped, so the second one meets a resend that is still
  // waiting for its answer.
  cellOf(failed)->resendButtonDidClick();
  cellOf(failed)->resendButtonDidClick();
  finishBackground();
  EXPECT_EQ(countDeletes(), 1);
  cells->refuseDeletes = false;
  // The refused delete left the row in place, which is why its cell can still be found and tapped.
  cellOf(failed)->resendButtonDidClick();
  cellOf(failed)->resendButtonDidClick();
  finishBackground();
  time.advance(1s);
  drainSerialQueue();
  // One refused delete from the first pair of taps and one accepted from the second.
  EXPECT_EQ(countDeletes(), 2);
  ASSERT_EQ(sdk->sentMessages().size(), 1u);
  EXPECT_EQ(sdk->sentMessages()[0].message, failed);
}

// The store refuses the delete: the message stays in the chat (and a resend sends no copy that a
// restart would show beside it), the recent list hears nothing, and the person is told.
TEST_F(CellHandlerMenuTest, ADeleteOrResendTheStoreRefusesLeavesTheRowAndSaysSo) {
  cells->refuseDeletes = true;
  const auto kept = textMessage(kMe, "keep me");
  const auto failed = textMessage(kMe, "again");
  failed->status = IMSMessageStatusFailed;
  show(page, {std::string("10:00"), IMSMessage::Ptr(kept), IMSMessage::Ptr(failed)});
  // The delete is settled before the resend starts, so each refusal is handled by itself.
  cellOf(kept)->menuItemDelete();
  finishBackground();
  cellOf(failed)->resendButtonDidClick();
  finishBackground();
  // One second is well past the 300 ms delay of a resend, so a send that was still scheduled would
  // show up by now.
  time.advance(1s);
  drainSerialQueue();
  EXPECT_EQ(rowNames(), (Strings{"tip", "1", "2"}));
  EXPECT_TRUE(sdk->sentMessages().empty());
  EXPECT_TRUE(recorder->notices().empty());
  // Two refusals, yet the list must hold exactly one text.
  EXPECT_EQ(hudTexts(page->view()), (Strings{IMPersonChange::kNotSavedKey}));
}

// ---- forward

TEST_F(CellHandlerMenuTest, ForwardingPicksOneTargetAndSendsACopyThere) {
  // The shared message is the second made, so its id is 2, the number the notice at the end names.
  const auto first = textMessage(2002, "one"), shared = textMessage(2002, "pass it on");
  show(page, {std::string("10:00"), IMSMessage::Ptr(first), IMSMessage::Ptr(shared)});
  cellOf(shared)->menuItemForward();
  // The picker is looked up only after the push animation has run.
  ui->runAnimations();
  const auto picker = std::dynamic_pointer_cast<IMCommonSelectPage>(navigation->topViewController());
  ASSERT_TRUE(picker);
  EXPECT_EQ(picker->options(), 35u);
  EXPECT_EQ(picker->userCellStyle(), 0);
  EXPECT_EQ(picker->titleText(), "AddrBookTransmitViewController_select_transmit_member");

  // Cancelling the confirmation does nothing.
  picker->onUserCellClickBlock(3003);
  // The alert does not have to be up when the tap returns, so the test pumps until it is.
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] { return ui->currentAlert().has_value(); }));
  EXPECT_EQ(ui->currentAlert()->title, "CellHandler_make_sure_send_to");
  EXPECT_EQ(ui->currentAlert()->message, "user3003");
  ASSERT_TRUE(ui->pressAlertButton("Common_msg_Cancel"));
  ui->runAnimations();
  drainSerialQueue();
  EXPECT_TRUE(sdk->sentMessages().empty());
  // Cancelling leaves the picker on top, and the same picker takes the next tap.
  EXPECT_EQ(navigation->topViewController(), picker);

  picker->onUserCellClickBlock(3003);
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] { return ui->currentAlert().has_value(); }));
  ASSERT_TRUE(ui->pressAlertButton("Common_msg_Confirm"));
  ui->runAnimations();
  drainSerialQueue();
  // The picker and the source chat leave the stack.
  const auto stack = navigation->viewControllers();
  ASSERT_EQ(stack.size(), 2u);
  EXPECT_EQ(stack[0], home);
  const auto target = std::dynamic_pointer_cast<MessageViewController>(stack[1]);
  ASSERT_TRUE(target);
  EXPECT_EQ(IMScreens::shared().conversationIdOfMessageViewController(target), "f3003");
  EXPECT_TRUE(target->hidesBottomBarWhenPushed());
  // The target gets a copy; the source keeps its own message as it was.
  ASSERT_EQ(sdk->sentMessages().size(), 1u);
  const auto sent = sdk->sentMessages()[0];
  EXPECT_EQ(sent.convId, "f3003");
  // A different object with the same content. The copy goes to another conversation, so sending
  // the shared object itself would change the source chat's message; the checks below hold its
  // conversation and sender to their old values.
  EXPECT_NE(sent.message, shared);
  EXPECT_EQ(sent.message->content, shared->content);
  EXPECT_EQ(shared->conversationId, "f2002");
  EXPECT_EQ(shared->sender->uriString(), "2002");
  EXPECT_EQ(rowNames(), (Strings{"tip", "1", "2"}));
  // The recent list was told of the source's last message first.
  EXPECT_EQ(recorder->notices(), (Strings{"recent 2"}));
}

TEST_F(CellHandlerMenuTest, AnOrdinaryMemberCannotForwardAFileIntoADepartmentGroup) {
  // The groups differ in the third argument, 4 against 0, and that decides between refusal and
  // sending; the last argument is 1 for both.
  sdk->addGroup(8, "Department", 4, 1);
  sdk->addGroup(9, "Class", 0, 1);
  auto file = fileMessage("f2002", "d1", "notes.pdf");
  // fileMessage leaves the message type alone, so it is set here.
  file->messageType = IMSMessageTypeFile;
  file->content = IMSMessage::composeContent("text/plain", "notes");  // any readable content
  show(page, {IMSMessage::Ptr(file)});
  const auto& make = IMScreens::shared().commonSelectViewController;
  ASSERT_TRUE(make);
  // The forward is asked of the cell's delegate directly and not through the menu item.
  const auto handler = std::dynamic_pointer_cast<CellHandler>(cellOf(file)->delegate());
  ASSERT_TRUE(handler);
  handler->chatCellForwardingClick(file);
  ui->runAnimations();
  const auto picker = std::dynamic_pointer_cast<IMCommonSelectPage>(navigation->topViewController());
  ASSERT_TRUE(picker);

  picker->onGroupCellClickBlock(sdk->getGroupByGid(8));
  EXPECT_EQ(ui->currentAlert()->message, "Department");
  ASSERT_TRUE(ui->pressAlertButton("Common_msg_Confirm"));
  ui->settle();
  // The refusal appears only after the confirmation, and on the application window instead of the
  // chat's view.
  EXPECT_EQ(windowToasts(), (Strings{"部门群普通成员不能转发文件"}));
  drainSerialQueue();
  EXPECT_TRUE(sdk->sentMessages().empty());
  // The picker stays open after a refusal, so the next group can be tapped without forwarding
  // again.
  EXPECT_EQ(navigation->topViewController(), picker);

  // Another group takes it.
  picker->onGroupCellClickBlock(sdk->getGroupByGid(9));
  ASSERT_TRUE(ui->pressAlertButton("Common_msg_Confirm"));
  ui->runAnimations();
  drainSerialQueue();
  ASSERT_EQ(sdk->sentMessages().size(), 1u);
  EXPECT_EQ(sdk->sentMessages()[0].convId, "g9");
}

// ---- the other actions

// A failed recall says it failed, on its message and on the one button a person taps.
TEST_F(CellHandlerMenuTest, RecallShowsItsProgressAndDeletesASharedFileOnlyOnceItWorked) {
  // With the shipped texts copied in, the alerts and the progress text carry real sentences; other
  // tests here compare bare text keys.
  campus::test::copyShippedTexts(resources);
  struct Case {
    bool succeeds;
    bool reachable;
    std::string alert;
  };
  // The two failing cases differ only in whether the network is reachable, and that alone picks
  // the alert's text.
  for (const auto& c : std::vector<Case>{
           {false, true, "撤回失败，请稍后重试"}, {false, false, "网络未连接，无法撤回"}, {true, true, ""}}) {
    SCOPED_TRACE(c.alert);
    cells->reachable = c.reachable;
    // The journal runs on through all the cases, so each one looks only at the entries added after
    // this count.
    const auto before = cells->calls().size();
    auto file = fileMessage("f2002", "d7", "plan.doc", std::nullopt, kMe);
    file->dbId = file->msgId = ++ids;
    show(page, {IMSMessage::Ptr(file)});
    cellOf(file)->menuItemRecall();
    // The double holds the recall until answerRecall, so the progress text can be seen in between;
    // it must be gone after either answer.
    EXPECT_EQ(hudTexts(window), (Strings{"正在撤回…"}));
    cells->answerRecall(c.succeeds);
    ui->settle();
    ui->runAnimations();
    EXPECT_TRUE(hudTexts(window).empty());
    const auto all = cells->calls();
    const Strings calls(all.begin() + static_cast<long>(before), all.end());
    if (c.succeeds) {
      EXPECT_EQ(calls, (Strings{"recall " + std::to_string(ids), "delete exchanged f2002 d7"}));
      EXPECT_FALSE(ui->currentAlert());
    } else {
      // After a failed recall the journal holds the recall alone: the shared file must not be
      // deleted while others can still see the message.
      EXPECT_EQ(calls, (Strings{"recall " + std::to_string(ids)}));
      ASSERT_TRUE(ui->currentAlert());
      EXPECT_EQ(ui->currentAlert()->message, c.alert);
      EXPECT_EQ(ui->currentAlert()->buttons, (Strings{"知道了"}));
      ASSERT_TRUE(ui->pressAlertButton("知道了"));
    }
  }

  // In a group the group's share loses the entry.
  openChat(sdk->getConversation("g7"));
  auto file = fileMessage("g7", "d8", "plan.doc", std::nullopt, kMe);
  show(page, {IMSMessage::Ptr(file)});
  cellOf(file)->menuItemRecall();
  cells->answerRecall(true);
  ui->settle();
  // In a group the entry is removed by group number and file id, through a different call than in
  // a person's chat.
  EXPECT_EQ(cells->calls().back(), "delete share 7 d8");
}

TEST_F(CellHandlerMenuTest, TheCloudDiskGetsBothValuesEncodedAndAnswersWithAToast) {
  // The header and the blank line are written by hand so that a case controls the XML body
  // exactly, broken bodies included.
  auto pictureMessage = [&](const std::string& body, const std::string& name) {
    auto message = from(2002, std::make_shared<IMSPictureMessage>());
    message->conversationId = "f2002";
    message->dbId = message->msgId = ++ids;
    message->content = "Content-Type: text/xml\r\nX-Sender: 2002\r\n\r\n" + body;
    message->pictureCoupleFile->originPicture->name = name;
    return message;
  };
  struct Case {
    std::string body;
    std::string name;
    std::string address;
  };
  // Without a name the address uses the md5 plus an extension: png when the mime attribute says
  // so, jpg when there is none. In the last case the XML value x&amp;name=evil is read as
  // x&name=evil and then encoded as x%26name%3Devil, so it stays one md5 value and cannot add a
  // second name parameter.
  const std::vector<Case> cases = {
      {R"(<img md5="abc"/>)", "", "cmp://rar.od.irodov.netdisk/netdisk_save?name=abc.jpg&md5=abc"},
      {"<msg>\r\n<img md5=\"abc\" mime=\"png\"/></msg>", "",
       "cmp://rar.od.irodov.netdisk/netdisk_save?name=abc.png&md5=abc"},
      {R"(<img md5="x&amp;name=evil"/>)", "my pic.jpg",
       "cmp://rar.od.irodov.netdisk/netdisk_save?name=my%20pic.jpg&md5=x%26name%3Devil"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    EXPECT_EQ(CellHandler::netDiskSaveAddress(*pictureMessage(c.body, c.name)), c.address);
  }
  // Broken XML and a plain text message both give no address at all.
  EXPECT_FALSE(CellHandler::netDiskSaveAddress(*pictureMessage("<img md5=", "")));
  EXPECT_FALSE(CellHandler::netDiskSaveAddress(*textMessage(2002)));

  // Files give their own name and md5.
  auto file = fileMessage("f2002", "d1", "a&b.txt");
  EXPECT_EQ(CellHandler::netDiskSaveAddress(*file),
            "cmp://rar.od.irodov.netdisk/netdisk_save?name=a%26b.txt&md5=" + file->file->md5);

  // The page's answer decides the toast.
  const auto picture = pictureMessage(R"(<img md5="abc"/>)", "");
  show(page, {IMSMessage::Ptr(picture)});
  for (const auto& [answer, toast] : std::vector<std::pair<plat::Value, std::string>>{
           {plat::Value(true), "MessageCellMenu_SaveNetDisk_Success"},
           {plat::Value("1"), "MessageCellMenu_SaveNetDisk_Success"},
           {plat::Value(false), "MessageCellMenu_SaveNetDisk_Failed"},
           {plat::Value(), "MessageCellMenu_SaveNetDisk_Failed"}}) {
    // The toast depends on the "result" entry: true and the text "1" count as saved, false and an
    // empty value as failed.
    NetDiskPages::answer() = plat::Value::dictionary({{"result", answer}});
    cellOf(picture)->menuItemSaveToNetDisk();
    ui->settle();
    EXPECT_EQ(hudTexts(page->view()), (Strings{toast}));
  }
  // Four taps, four pages: building an address, as done further up, opens nothing.
  EXPECT_EQ(NetDiskPages::pages().size(), 4u);
  EXPECT_EQ(NetDiskPages::pages()[0], "cmp://rar.od.irodov.netdisk/netdisk_save?name=abc.jpg&md5=abc");
}

TEST_F(CellHandlerMenuTest, ErpTaskCopyAndCollectCarryWhatTheMessageHolds) {
  // The message stores the coded form of the smiley and the person sees the bracketed tip. The
  // task title below carries the coded form, while both copy actions give back the typed one.
  const std::string typed = "hello [微笑]";
  const auto coded = QYVSmileyManager::decodeRichText(typed);
  ASSERT_TRUE(coded);
  auto text = textMessage(2002, *coded);
  show(page, {IMSMessage::Ptr(text)});

  cellOf(text)->menuItemErpTask();
  const auto erp = EventListener::received("im_click_placeOrder");
  ASSERT_EQ(erp.size(), 1u);
  EXPECT_EQ(erp[0].param["uid"].intValue(), 2002);
  EXPECT_EQ(erp[0].param["title"].stringValue(), *coded);
  EXPECT_EQ(erp[0].caller["KEY_CMP_SRC_CONTROLLER"].as<MessageViewController>(), page);

  // Copying leaves the smiley's tip, not its code.
  cellOf(text)->menuItemCopy();
  EXPECT_EQ(plat::Pasteboard::general().string(), typed);
  // Cleared so that the second copy cannot pass on what the first one left.
  plat::Pasteboard::reset();
  cellOf(text)->menuItemCopyText();
  EXPECT_EQ(plat::Pasteboard::general().string(), typed);

  // A person chat collects under the sender's name and avatar.
  cellOf(text)->menuItemCollection();
  ASSERT_TRUE(support::runMainUntil(
      support::Pump::Settle, [] { return !EventListener::received("collection_save_event").empty(); }));
  auto saved = EventListener::received("collection_save_event");
  EXPECT_EQ(saved.back().param["title"].stringValue(), "user2002");
  // The "?" stands in for a missing avatar address, so a missing one shows as a mismatch in the
  // comparison.
  EXPECT_EQ(saved.back().param["icon"].stringValue(),
            UCEUserAvtarManager::getAvatarURLWithUid(2002, 120).value_or("?"));

  // A group collects under the member who sent it.
  openChat(sdk->getConversation("g7"));
  auto inGroup = textMessage(3003, "group words");
  show(page, {IMSMessage::Ptr(inGroup)});
  cellOf(inGroup)->menuItemCollection();
  // The second event is the group's; the first came from the person chat above.
  ASSERT_TRUE(support::runMainUntil(
      support::Pump::Settle, [] { return EventListener::received("collection_save_event").size() == 2; }));
  saved = EventListener::received("collection_save_event");
  EXPECT_EQ(saved.back().param["title"].stringValue(), "user3003");
  EXPECT_EQ(saved.back().param["icon"].stringValue(),
            UCEUserAvtarManager::getAvatarURLWithUid(3003, 120).value_or("?"));
  // Without an answer the collection failed.
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] { return !hudTexts(page->view()).empty(); }));
  EXPECT_EQ(hudTexts(page->view()), (Strings{"ChatViewController_toolBarView_Collection_Fail"}));
}

TEST_F(CellHandlerMenuTest, AgentsCollectUnderTheAgentsNameAndAvatar) {
  // The test's agents, until the test ends.
  struct Restore {
    // The old lookup is saved when the struct is made, which has to be before the replacement
    // below. The destructor puts it back even when an assertion ends the test early.
    IMSConversationContext::AgentLookup previous = IMSConversationContext::current().agentLookup;
    ~Restore() { IMSConversationContext::current().agentLookup = previous; }
  } restore;
  IMSConversationContext::current().agentLookup =
      [](const std::string& uri) -> std::shared_ptr<IMSAgentUser> {
    if (uri != "300000000000001") return nullptr;
    auto bot = std::make_shared<IMSAgentUser>();
    bot->uri = uri;
    bot->agent = "BOT";
    bot->cacheName = "Helper Bot";
    return bot;
  };
  // Waits for one event more than before, so the answer belongs to this message and not to an
  // earlier one. The chat must be open already, since the message takes its conversation from it.
  const auto collectedFor = [&](std::uint64_t sender) {
    auto message = textMessage(sender, "from an agent");
    show(page, {IMSMessage::Ptr(message)});
    const auto before = EventListener::received("collection_save_event").size();
    cellOf(message)->menuItemCollection();
    // EXPECT and not ASSERT, because the fatal form cannot be used in a lambda that returns a
    // value.
    EXPECT_TRUE(support::runMainUntil(support::Pump::Settle, [&] {
      return EventListener::received("collection_save_event").size() > before;
    }));
    return EventListener::received("collection_save_event").back().param;
  };

  // A group message sent by an agent: the agent, not a user lookup.
  openChat(sdk->getConversation("g7"));
  auto item = collectedFor(300000000000001ULL);
  EXPECT_EQ(item["title"].stringValue(), "Helper Bot");
  // Only the end of the address is compared, not its host.
  EXPECT_NE(item["icon"].stringValue().find("agent_user_avatar/300000000000001.jpg"), std::string::npos);

  // The group assistant's own conversation.
  openChat(peerConversation("281474976720001", IMSURITypeGroupAgent));
  // The test's lookup knows no agent under this id, so the title has to come from the localized
  // text and not from an agent's name.
  item = collectedFor(281474976720001ULL);
  EXPECT_EQ(item["title"].stringValue(),
            IMBundleManager::localizedText("RecentMsgHandle_group_msg_assistant"));
  EXPECT_NE(item["icon"].stringValue().find("agent_user_avatar/281474976720001.jpg"), std::string::npos);
}

}  // namespace
