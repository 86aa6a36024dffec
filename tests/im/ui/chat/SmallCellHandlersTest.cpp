#include "ChatTestSupport.h"
#include "container/KQPPageUri.h"
#include "im/sdk/conversation/IMSArticleMessage.h"
#include "im/sdk/conversation/IMSBoxMessage.h"
#include "im/sdk/conversation/IMSLinkMessage.h"
#include "im/sdk/conversation/IMSStreamMessage.h"
#include "im/sdk/conversation/IMSSystemMessage.h"
#include "im/sdk/conversation/IMSTextMessage.h"
#include "im/sdk/conversation/IMSVideoMessage.h"
#include "platform/base/ClassFactory.h"
#include "platform/ui/Button.h"
#include "uikit/media/video/QYVVideoPlayViewController.h"

namespace {

// A component that outside content may reach with the event "box/allowed" only, and that
// records the pages opened on it.
class OutsideListener : public EventListener {
 public:
  std::string className() const override { return "OutsideListener"; }
  // The list decides which events content may raise by address. "box/other" is left out on
  // purpose, although the fixture registers it for this component too.
  std::vector<std::string> outsideEvents() const override { return {"box/allowed"}; }
  void goPage(const plat::Value& /*param*/, const std::shared_ptr<KQPPageUri>& uri) override {
    // Records the address and opens nothing, so the chat stays on top and further rows can be
    // tapped. A page address that is absent is logged as an empty string, not dropped.
    pages().push_back(uri->getPageUrl().value_or(""));
  }
  // The component is created by the class factory from its name, so tests have no instance to ask.
  // The list is therefore static and survives a test unless the fixture clears it.
  static std::vector<std::string>& pages() {
    static std::vector<std::string> opened;
    return opened;
  }
};

// Fixture with a group chat open and the component "t.outside" ready to receive pages and events.
// The page is a member because tests call show repeatedly on it to provoke cell reuse.
class SmallCellHandlersTest : public ChatTest {
 protected:
  void SetUp() override {
    ChatTest::SetUp();
    OutsideListener::pages().clear();
    // The class must be known to the factory before the component is started, as the component
    // names its class by this string.
    plat::ClassFactory::shared().registerClass<OutsideListener>("OutsideListener");
    // Namespace "t" and name "outside" together give "t.outside", the host part of the cmp
    // addresses used below.
    startWith(R"({"namespace": "t", "name": "outside"})", "OutsideListener");
    // Both events are registered alike. When "box/other" does not arrive, the cause is
    // outsideEvents and not a missing registration.
    for (const auto* name : {"box/allowed", "box/other"})
      manager()->registerEvent(name, "t.outside", name, true);
    manager()->registerEvent("wendel_data_analytics_event", "t.listener", "wendel_data_analytics_event",
                             true);
    // The group has to exist before its conversation "g7" is asked for.
    sdk->addGroup(7, "Team");
    page = open(MessageViewController::controllerWithConversation(sdk->getConversation("g7")));
  }
  void TearDown() override {
    OutsideListener::pages().clear();
    // Drop the page while the services of the base fixture are still there for its destructor.
    page.reset();
    ChatTest::TearDown();
  }
  static std::shared_ptr<IMSArticleMessage> article(
      const std::vector<std::pair<std::string, std::string>>& items) {
    auto message = from(281474976720200ULL, std::make_shared<IMSArticleMessage>());
    for (const auto& [title, action] : items) {
      // An item keeps a plain pointer to its message, so it may only be used while that message
      // lives; here the message itself holds the items.
      IMSArticleItem item(message.get());
      item.title = title;
      item.action = action;
      message->items.push_back(std::move(item));
    }
    return message;
  }
  std::shared_ptr<MessageViewController> page;
};

TEST_F(SmallCellHandlersTest, AnArticleItemReportsItsReadingAndOpensItsAddressEscaped) {
  show(page, {article({{"Term dates", "cmp://t.outside/article?title=term dates&id=7"}})});
  const auto cell = std::dynamic_pointer_cast<PublicMsgCell>(cellAt(page, 0));
  ASSERT_TRUE(cell);
  // The articles are rows of a table inside the cell, so row 0 here is the first article and not
  // the chat row.
  ASSERT_TRUE(ui->selectRow(cell->publicTableView(), 0, 0)) << ui->describe();
  const auto analytics = EventListener::received("wendel_data_analytics_event");
  ASSERT_EQ(analytics.size(), 1u);
  EXPECT_EQ(analytics[0].param["operate_name"].stringValue(), "IM_public_detail");
  EXPECT_EQ(analytics[0].param["operate_param"].stringValue(), "阅读全文");
  // Only the blank is escaped: "term dates" becomes "term%20dates" while "?", "=" and "&" stay as
  // they are, so the query still splits into title and id.
  EXPECT_EQ(OutsideListener::pages(),
            (std::vector<std::string>{"cmp://t.outside/article?title=term%20dates&id=7"}));
}

TEST_F(SmallCellHandlersTest, AReusedArticleCellShowsOnlyItsLastArticle) {
  show(page,
       {article(
           {{"One", "cmp://t.outside/1"}, {"Two", "cmp://t.outside/2"}, {"Three", "cmp://t.outside/3"}})});
  const auto cell = std::dynamic_pointer_cast<PublicMsgCell>(cellAt(page, 0));
  ASSERT_TRUE(cell);
  EXPECT_EQ(cell->publicTableView()->numberOfRows(0), 3);
  show(page, {article({{"Only", "cmp://t.outside/only"}})});
  // The same cell object proves that reuse took place; with a fresh cell the checks below could
  // not reveal leftovers of the three earlier articles.
  ASSERT_EQ(cellAt(page, 0), cell);
  ASSERT_EQ(cell->publicTableView()->numberOfRows(0), 1);
  EXPECT_EQ(cell->titleLabel()->text(), "Only");
  ASSERT_TRUE(ui->selectRow(cell->publicTableView(), 0, 0)) << ui->describe();
  // The inner table went from three rows to one, and its row 0 must now lead to the new address
  // and not to the one of "One".
  EXPECT_EQ(OutsideListener::pages(), (std::vector<std::string>{"cmp://t.outside/only"}));
}

TEST_F(SmallCellHandlersTest, BoxLinksOpenPagesAndOnlyAllowedEvents) {
  show(page, {from(2002, std::make_shared<IMSBoxMessage>())});
  const auto cell = std::dynamic_pointer_cast<ChatBoxCell>(cellAt(page, 0));
  ASSERT_TRUE(cell);
  // The clicks are passed in directly, since an empty box message has no elements to tap.
  cell->elementDidClick("cmp://t.outside/detail?x=1");
  cell->elementDidClick("event://box/allowed?a=1");
  cell->elementDidClick("event://box/other?a=2");
  // An element without an address does not reach the handler.
  cell->elementDidClick("");
  EXPECT_EQ(OutsideListener::pages(), (std::vector<std::string>{"cmp://t.outside/detail?x=1"}));
  const auto allowed = EventListener::received("box/allowed");
  ASSERT_EQ(allowed.size(), 1u);
  // The query of an event address becomes the event's parameters, with values as strings: "?a=1"
  // arrives as a = "1".
  EXPECT_EQ(allowed[0].param["a"].stringValue(), "1");
  EXPECT_TRUE(EventListener::received("box/other").empty());
}

TEST_F(SmallCellHandlersTest, NoticesAndStreamsBecomeHintLinesThatTakeNoTaps) {
  auto notice = from(2002, std::make_shared<IMSSystemMessage>());
  notice->content = R"({"text": "Ann joined the group"})";
  auto stream = from(2002, std::make_shared<IMSStreamMessage>());
  stream->fileName = "notes.pdf";
  show(page, {notice, stream});
  for (const long row : {0L, 1L}) {
    const auto cell = std::dynamic_pointer_cast<ChatDynamicTextCell>(cellAt(page, row));
    ASSERT_TRUE(cell) << row;
    EXPECT_EQ(cell->reuseIdentifier(), "ChatDynamicTextCell");
    // Without a delegate the cell has nobody to report a tap to, which is what keeps these lines
    // inert.
    EXPECT_FALSE(cell->delegate());
    // The explicit conversion gives both branches a common type; the two message pointers have
    // unrelated shared_ptr types otherwise.
    const IMSMessage::Ptr message = row == 0 ? IMSMessage::Ptr(notice) : stream;
    // The handler's height must equal the cell class's own calculation, or the row would cut the
    // text off or leave a gap.
    EXPECT_EQ(page->cellHandler()->cellHeightForMessage(message),
              ChatDynamicTextCell::cellHeightForMsg(message));
  }
  EXPECT_EQ(std::dynamic_pointer_cast<ChatDynamicTextCell>(cellAt(page, 0))->titleLabel()->text(),
            "Ann joined the group");
}

TEST_F(SmallCellHandlersTest, BoxAndPlainTextCellsShareAnIdentifierButNeverAClass) {
  // A box row leaves the table: its cell waits in the queue under "ChatPlainTextCell".
  show(page, {from(2002, std::make_shared<IMSBoxMessage>())});
  const auto boxCell = std::dynamic_pointer_cast<ChatBoxCell>(cellAt(page, 0));
  ASSERT_TRUE(boxCell);
  // The shared identifier is the trap: a dequeue for "ChatPlainTextCell" can hand a box cell to
  // the handler for texts, so the handler has to check the class as well.
  EXPECT_EQ(boxCell->reuseIdentifier(), "ChatPlainTextCell");
  // Emptying the table sends the box cell to the reuse queue, the precondition for the rest of the
  // test.
  show(page, {});
  // A chain holding both handlers gives a text a plain-text cell of its own.
  auto plain = std::make_shared<PlainTextCellHandler>(page, nullptr);
  // The box handler comes first and does not take texts, so the message is passed on to the
  // plain-text handler behind it.
  auto box = std::make_shared<BoxCellHandler>(page, plain);
  auto message = from(2002, std::make_shared<IMSTextMessage>());
  message->text = "plain";
  const auto textCell =
      std::dynamic_pointer_cast<ChatPlainTextCell>(box->cellRowForMessage(message, *page->tableView()));
  // The cast gives null if the queued box cell was returned for the text.
  ASSERT_TRUE(textCell);
  EXPECT_EQ(textCell->contentLabel()->text(), "plain");
  EXPECT_EQ(box->cellHeightForMessage(message), ChatPlainTextCell::cellHeightForMsg(message));
}

}  // namespace

namespace {

// A video file that records the downloads asked of it.
class RecordingVideoFile : public IMSVideoFile {
 public:
  using IMSVideoFile::IMSVideoFile;
  // Counts the request in place of any network traffic and returns true, as for a download that
  // began.
  bool downloadWithHttpOperation() override {
    ++downloads;
    return true;
  }
  int downloads = 0;
};

// Fixture that swaps the video player for a recorder. The page pushed is an empty view controller,
// and the address it was made for is kept in played.
class VideoHandlerTest : public ChatTest {
 protected:
  void SetUp() override {
    ChatTest::SetUp();
    start();
    IMSVideoMsgCellHandler::setPlayerMaker([this](const std::string& url) {
      played.push_back(url);
      return std::make_shared<plat::ViewController>();
    });
  }
  void TearDown() override {
    // The maker is static and its lambda captures this fixture; left in place, it would be called
    // with a dangling pointer by a later test.
    IMSVideoMsgCellHandler::setPlayerMaker(nullptr);
    ChatTest::TearDown();
  }
  // Builds a finished video message and hands its file out through the reference, so the test can
  // read the download count and path afterwards. Transfer state and presence on disk are set
  // independently of each other.
  std::shared_ptr<IMSVideoMessage> video(std::int64_t transfer, bool onDevice,
                                         std::shared_ptr<RecordingVideoFile>& file) {
    auto message = from(2002, std::make_shared<IMSVideoMessage>());
    message->status = IMSMessageStatusDone;
    file = std::make_shared<RecordingVideoFile>(message.get());
    file->localPath = sandbox.path(onDevice ? "clip.mp4" : "missing.mp4");
    // Only "clip.mp4" is created. For "missing.mp4" the path is set but no file is there, as with
    // a video not downloaded yet.
    if (onDevice) std::ofstream(file->localPath) << "video";
    file->setTransmitStatus(transfer);
    message->videoFile = file;
    return message;
  }
  std::vector<std::string> played;
};

TEST_F(VideoHandlerTest, ATapPlaysDownloadsOrWaitsByTheCellsState) {
  const auto page = open(MessageViewController::controllerWithConversation(person()));
  struct Case {
    std::int64_t transfer;
    bool onDevice;
    bool plays;
    int downloads;
  };
  // One row per outcome: a finished file on the device plays, an idle or failed transfer starts
  // one download, a running one is left alone, so impatient taps do not start a second.
  for (const auto& c : std::vector<Case>{{IMSFileTransferStateDone, true, true, 0},
                                         {IMSFileTransferStateNone, false, false, 1},
                                         {IMSFileTransferStateFailed, false, false, 1},
                                         {IMSFileTransferStateRunning, false, false, 0}}) {
    SCOPED_TRACE(c.transfer);
    played.clear();
    std::shared_ptr<RecordingVideoFile> file;
    show(page, {video(c.transfer, c.onDevice, file)});
    const auto cell = std::dynamic_pointer_cast<IMSVideoMsgCell>(cellAt(page, 0));
    ASSERT_TRUE(cell);
    ASSERT_TRUE(ui->tap(cell->backTapButton())) << ui->lastFailure();
    ui->runAnimations();
    EXPECT_EQ(file->downloads, c.downloads);
    EXPECT_EQ(played,
              c.plays ? std::vector<std::string>{"file://" + file->localPath} : std::vector<std::string>{});
    // The top page differs from the chat exactly when a player was pushed.
    EXPECT_EQ(navigation->topViewController() != page, c.plays);
    if (c.plays) {
      // Go back to the chat, or the next case would tap a cell hidden under the player page.
      navigation->popViewController(false);
      ui->settle();
    }
  }
}

TEST_F(VideoHandlerTest, AVideoOnTheDeviceOpensTheMediaPlayPage) {
  // SetUp installed the recorder; null takes it out again so that the built-in player page is
  // made.
  IMSVideoMsgCellHandler::setPlayerMaker(nullptr);
  const auto page = open(MessageViewController::controllerWithConversation(person()));
  std::shared_ptr<RecordingVideoFile> file;
  show(page, {video(IMSFileTransferStateDone, true, file)});
  const auto cell = std::dynamic_pointer_cast<IMSVideoMsgCell>(cellAt(page, 0));
  ASSERT_TRUE(cell);
  ASSERT_TRUE(ui->tap(cell->backTapButton())) << ui->lastFailure();
  ui->runAnimations();
  const auto player = std::dynamic_pointer_cast<QYVVideoPlayViewController>(navigation->topViewController());
  ASSERT_TRUE(player);
  EXPECT_EQ(player->videoURL(), "file://" + file->localPath);
}

TEST_F(VideoHandlerTest, AReusedVideoCellKeepsItsContentType) {
  sdk->addGroup(7, "Team");
  const auto page = open(MessageViewController::controllerWithConversation(sdk->getConversation("g7")));
  std::shared_ptr<RecordingVideoFile> file;
  show(page, {video(IMSFileTransferStateNone, false, file)});
  const auto cell = std::dynamic_pointer_cast<IMSVideoMsgCell>(cellAt(page, 0));
  ASSERT_TRUE(cell);
  EXPECT_EQ(cell->contentType(), 1u);
  // Both links are cast to the handler's class because they are held under different interface
  // types; they must point to the same handler.
  EXPECT_EQ(std::dynamic_pointer_cast<IMSVideoMsgCellHandler>(cell->videoMsgDelegate.lock()),
            std::dynamic_pointer_cast<IMSVideoMsgCellHandler>(cell->delegate()));
  // Changing the page's value before the cell is reused makes the difference visible: the cell
  // would read 0 if reuse copied it again, but it keeps the 1 from its creation.
  page->contentType = 0;
  show(page, {video(IMSFileTransferStateNone, false, file)});
  EXPECT_EQ(cellAt(page, 0), cell);
  EXPECT_EQ(cell->contentType(), 1u);
}

TEST_F(SmallCellHandlersTest, LinkCardsOpenTheirAddressAndOnlyAllowedEvents) {
  const auto card = [](const std::string& address) {
    auto message = std::make_shared<IMSLinkMessage>();
    message->sender = IMSURI::initWithStringUid("2002");
    message->title = "Notice";
    message->link = address;
    return message;
  };
  show(page,
       {card("cmp://t.outside/notice"), card("event://box/allowed?a=3"), card("event://box/other?a=4")});
  // The three cards repeat the rules of box links through real taps: one page address, one allowed
  // event, one event that is registered but not allowed.
  for (long row = 0; row < 3; ++row) {
    const auto cell = std::dynamic_pointer_cast<IMSLinkMessageCell>(cellAt(page, row));
    ASSERT_TRUE(cell) << row;
    ASSERT_TRUE(ui->tap(cell->backTapButton())) << ui->lastFailure();
  }
  EXPECT_EQ(OutsideListener::pages(), (std::vector<std::string>{"cmp://t.outside/notice"}));
  const auto allowed = EventListener::received("box/allowed");
  ASSERT_EQ(allowed.size(), 1u);
  EXPECT_EQ(allowed[0].param["a"].stringValue(), "3");
  EXPECT_TRUE(EventListener::received("box/other").empty());
}

}  // namespace
