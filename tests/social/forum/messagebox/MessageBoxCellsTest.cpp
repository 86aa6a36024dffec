// The message-box rows: their heights and text widths, the image tags, the mention and link
// buttons, the info row and the empty row, the handlers' row taps, and the list page's states.

#include <gtest/gtest.h>

#include "MessageBoxPagesFixture.h"
#include "container/ContainerFixture.h"
#include "container/KQPComponentBase.h"
#include "container/KQPComponentManager.h"
#include "container/KQPWendel.h"
#include "platform/app/Device.h"
#include "platform/base/ClassFactory.h"
#include "platform/base/SelectorTable.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextMetrics.h"
#include "social/forum/common/ForumComponentHelper.h"
#include "social/forum/common/ForumPostProgress.h"
#include "social/forum/messagebox/AtMessageCell.h"
#include "social/forum/messagebox/MessageBoxListDecorator.h"
#include "social/forum/messagebox/MessageInfoView.h"
#include "social/forum/messagebox/MyMessageBoxEmptyCell.h"
#include "social/forum/messagebox/MyMessageBoxEmptyCellHandler.h"
#include "social/forum/messagebox/MyMessageBoxListCellHandlers.h"
#include "social/forum/messagebox/PraiseMessageCell.h"
#include "social/forum/messagebox/ReplyPostMessageCell.h"
#include "social/forum/messagebox/ReplyThreadMessageCell.h"
#include "support/RunMainUntil.h"
#include "uikit/QYVLoadFailureView.h"
#include "uikit/QYVToastHud.h"
#include "uikit/richtext/QYVDocument.h"
#include "uikit/richtext/QYVElementAttribute.h"

namespace {

using Style = plat::TableViewCell::Style;

// Replaces only the two screen sizes in the device facts and keeps the rest. The facts are global
// to the process, so a test that calls this changes them for later tests too, until TearDown puts
// 375 by 667 back.
void setScreen(double width, double height = 667) {
  auto facts = plat::Device::current();
  facts.screenWidth = width;
  facts.screenHeight = height;
  plat::Device::set(facts);
}

// The section's id is derived from the post's: "p1" lies in section "sp1", which the row-tap tests
// expect among the opened page's arguments. With no images the list is left unset rather than set
// to an empty string.
ForumPostInfo postInfo(const std::string& id, const std::string& text, const std::string& images = "") {
  ForumPostInfo post;
  post.uuid = id;
  post.summary = text;
  if (!images.empty()) post.imageList = images;
  ForumSectionSummary section;
  section.uuid = "s" + id;
  section.name = "Section " + id;
  post.forumSummary = section;
  post.createdAt = "2026-12-28T04:00:00.000+0800";
  return post;
}
// Each reply belongs to post "p1" whatever its own id is. As with postInfo, an empty images
// argument leaves the image list unset.
ForumThreadInfo threadInfo(const std::string& id, const std::string& text, const std::string& images = "") {
  ForumThreadInfo thread;
  thread.uuid = id;
  thread.postId = "p1";
  thread.article = text;
  thread.uid = 77;
  if (!images.empty()) thread.imageList = images;
  return thread;
}
// The type string decides how a mention row is measured and which page its tap opens; the user id
// is what an avatar tap reports.
CmtIrtInterAction action(const std::string& type, std::uint64_t user = 42) {
  CmtIrtInterAction a;
  a.objectType = type;
  a.userID = user;
  a.operationTime = "2026-12-28T04:00:00.000+0800";
  return a;
}
// The 400 unbroken characters cannot fit one line at the widths used here, so a one-line layout
// has to cut the text and a wrapping one has to fill its lines.
const std::string kLong = std::string(400, 'x') + " and some words that wrap over several lines of the quote";

class MessageBoxCellsTest : public MessageBoxPagesTest {
 protected:
  // Restores the common screen size first, so the base fixture tears down with the same facts that
  // other tests start with.
  void TearDown() override {
    setScreen(375, 667);
    MessageBoxPagesTest::TearDown();
  }
};

// Both screen widths must give the same numbers: the text widths 290, 275 and 280 are constants of
// the cells and do not follow the screen. Each height is the laid-out text's height plus a fixed
// amount for the rest of the row.
TEST_F(MessageBoxCellsTest, RowHeightsComeFromTheirTextsAtWidthsFixedByTheMeasuringCell) {
  for (const double W : {320.0, 414.0}) {
    SCOPED_TRACE(W);
    setScreen(W);
    PraiseMessageCell praiseCell(Style::Default, "");
    ReplyPostMessageCell replyCell(Style::Default, "");
    AtMessageCell atCell(Style::Default, "");

    const UIMessageBoxInterAction praise(action("OBJECT"), postInfo("p1", kLong));
    // Measuring also lays out the text. The model is const, but its document is held through a
    // pointer, so the width, line limit and frame read below are the ones this call left in it.
    const double praiseHeight = praiseCell.calculateCellHeightWithPraise(praise);
    const auto& document = praise.uiForumPostInfo->document;
    EXPECT_DOUBLE_EQ(document->builder->size.width, 290);
    EXPECT_EQ(document->numberOfLines, 1u);
    EXPECT_EQ(document->frame->lines.size(), 1u);
    EXPECT_DOUBLE_EQ(praiseHeight, document->size().height + 115);

    // A post with pictures gives up 15 points of text width to the image tag: 290 becomes 275.
    const UIMessageBoxInterAction pictured(action("OBJECT"), postInfo("p2", "short", "a,b"));
    praiseCell.calculateCellHeightWithPraise(pictured);
    EXPECT_DOUBLE_EQ(pictured.uiForumPostInfo->document->builder->size.width, 275);

    const UIMessageBoxThread thread(postInfo("p1", kLong), threadInfo("t1", kLong));
    const double replyHeight = replyCell.calculateCellHeightWithThread(thread);
    // Reply and quote get different limits for the same long text: the reply keeps to one line,
    // while the quoted post wraps by words and stops at five.
    EXPECT_EQ(thread.uiForumThreadInfo->document->frame->lines.size(), 1u);
    EXPECT_EQ(thread.uiForumPostInfo->document->frame->lines.size(), 5u);
    EXPECT_EQ(thread.uiForumPostInfo->document->attribute->lineBreakMode,
              QYVElementAttribute::kLineBreakByWordWrapping);
    EXPECT_DOUBLE_EQ(replyHeight, thread.uiForumThreadInfo->document->size().height +
                                      thread.uiForumPostInfo->document->size().height + 100);

    const UIMessageBoxInterAction mention(action("THREAD"), threadInfo("t2", kLong));
    const double mentionHeight = atCell.calculateCellHeightWithMention(mention);
    EXPECT_DOUBLE_EQ(mention.uiForumThreadInfo->document->builder->size.width, 280);
    EXPECT_EQ(mention.uiForumThreadInfo->document->frame->lines.size(), 5u);
    EXPECT_DOUBLE_EQ(mentionHeight, mention.uiForumThreadInfo->document->size().height + 85);
    // A mention in a vote has no quoted text to add, so its height is the bare 85 even though a
    // post with text is passed in.
    EXPECT_DOUBLE_EQ(
        atCell.calculateCellHeightWithMention(UIMessageBoxInterAction(action("VOTE"), postInfo("p3", "x"))),
        85);
  }
}

// A document holds one layout at a time, so whichever cell measured last decides what is in it. A
// cell must therefore lay the text out again for itself when it draws, and not rely on its own
// earlier measurement.
TEST_F(MessageBoxCellsTest, ACellShowsItsOwnLayoutOfADocumentSharedWithAnotherList) {
  // One post model serves the praise list and the reply list.
  const UIMessageBoxThread thread(postInfo("p1", kLong), threadInfo("t1", "reply"));
  UIMessageBoxInterAction praise(action("OBJECT"), postInfo("p9", "unused"));
  // Swaps in the thread's post model, so that both rows now point to the same document object and
  // not to equal copies.
  praise.uiForumPostInfo = thread.uiForumPostInfo;
  PraiseMessageCell praiseCell(Style::Default, "");
  ReplyPostMessageCell replyCell(Style::Default, "");
  praiseCell.calculateCellHeightWithPraise(praise);
  // This order matters: the reply cell measures last and leaves its wrapped five-line layout in
  // the document. Without a new layout on drawing, the praise cell below would show five lines.
  replyCell.calculateCellHeightWithThread(thread);
  auto cell = std::make_shared<PraiseMessageCell>(Style::Default, "PraiseMessageCell");
  cell->drawCellWithPraiseMessage(praise);
  EXPECT_EQ(praise.uiForumPostInfo->document->frame->lines.size(), 1u);
  EXPECT_EQ(cell->documentView()->displayText().find('\n'), std::string::npos);
  // The background is sized from the text as drawn, with 20 points added. A height kept from the
  // reply cell's layout would not match.
  EXPECT_DOUBLE_EQ(cell->contentBackView()->frame().height(), cell->documentView()->frame().height() + 20);
  // Both rows lie on the list's ground.
  EXPECT_EQ(replyCell.backgroundColor(), praiseCell.backgroundColor());
}

// Each cell is measured before it is drawn, in the order a table asks for heights and then cells.
// Running the same steps without and with pictures checks both that a tag appears and that it
// stays hidden.
TEST_F(MessageBoxCellsTest, ImageTagsShowOnlyWithPicturesCentredOnTheirText) {
  for (const bool pictures : {false, true}) {
    SCOPED_TRACE(pictures);
    auto praiseCell = std::make_shared<PraiseMessageCell>(Style::Default, "PraiseMessageCell");
    const UIMessageBoxInterAction praise(action("OBJECT"), postInfo("p1", "text", pictures ? "a" : ""));
    praiseCell->calculateCellHeightWithPraise(praise);
    praiseCell->drawCellWithPraiseMessage(praise);
    EXPECT_EQ(praiseCell->containImageView()->isHidden(), !pictures);
    // The position is checked only when the tag is visible, since a hidden tag's frame is of no
    // interest.
    if (pictures) {
      EXPECT_DOUBLE_EQ(praiseCell->containImageView()->frame().center().y,
                       praiseCell->documentView()->frame().center().y);
    }

    auto replyCell = std::make_shared<ReplyPostMessageCell>(Style::Default, "ReplyMessageCell");
    // The post and the reply carry separate image lists, "a" and "b", and the cell has a tag for
    // each. The thread is a shared pointer because drawCellWithThread takes it that way, while
    // measuring takes a reference.
    const auto thread = std::make_shared<UIMessageBoxThread>(postInfo("p1", "post", pictures ? "a" : ""),
                                                             threadInfo("t1", "reply", pictures ? "b" : ""));
    replyCell->calculateCellHeightWithThread(*thread);
    replyCell->drawCellWithThread(thread);
    EXPECT_EQ(replyCell->contentImageView()->isHidden(), !pictures);
    EXPECT_EQ(replyCell->containImageView()->isHidden(), !pictures);
    // The quote's background starts 5 points below the reply text, with or without pictures.
    EXPECT_DOUBLE_EQ(replyCell->contentBackView()->frame().y(),
                     replyCell->replyDocumentView()->frame().maxY() + 5);

    auto commentCell = std::make_shared<ReplyThreadMessageCell>(Style::Default, "ReplyMessageCell");
    CmtIrtComment raw;
    raw.commentContent = "comment";
    raw.userID = 9;
    // The pictures belong to the commented reply and not to the comment, so only the quote's tag
    // may change with them.
    UIMessageBoxComment comment(raw, threadInfo("t1", "my reply", pictures ? "c" : ""));
    commentCell->calculateCellHeightWithComment(comment);
    commentCell->drawCellWithComment(comment);
    EXPECT_TRUE(commentCell->contentImageView()->isHidden()) << "a comment's own tag stays hidden";
    EXPECT_EQ(commentCell->containImageView()->isHidden(), !pictures);
  }
}

TEST_F(MessageBoxCellsTest, MentionAndLinkButtonsReportTheFriendAndTheLinkText) {
  auto cell = std::make_shared<AtMessageCell>(Style::Default, "AtMessageCell");
  std::vector<std::int64_t> users;
  std::vector<std::string> links;
  cell->setJumpToUserHome([&](std::int64_t uid) { users.push_back(uid); });
  cell->setJumpToUrl([&](const std::string& link) { links.push_back(link); });

  // The element carries the friend's id as text, and the tap must hand it on as the number 42.
  const auto mention = cell->viewForElement(QYVAtFriendElement::elementWithFriendId("42", "Ann"));
  ASSERT_TRUE(std::dynamic_pointer_cast<plat::Button>(mention));
  std::dynamic_pointer_cast<plat::Button>(mention)->sendActionsForControlEvents(plat::kTouchUpInside);
  EXPECT_EQ(users, (std::vector<std::int64_t>{42}));

  const auto link = std::dynamic_pointer_cast<plat::Button>(
      cell->viewForElement(QYVLinkElement::elementWithLinkText("http://example.org/a")));
  ASSERT_TRUE(link);
  // The button shows a localized tip in place of the address. The address itself reaches only the
  // callback.
  EXPECT_EQ(link->currentTitle(), ForumComponentHelper::localizedString(ForumPostProgress::kURLTipKey));
  link->sendActionsForControlEvents(plat::kTouchUpInside);
  EXPECT_EQ(links, (std::vector<std::string>{"http://example.org/a"}));

  // An element with empty link text still gives a button, so the layout has something to place,
  // but its tap must not reach the callback: the count stays at the one link recorded above.
  const auto bare =
      std::dynamic_pointer_cast<plat::Button>(cell->viewForElement(QYVLinkElement::elementWithLinkText("")));
  ASSERT_TRUE(bare);
  bare->sendActionsForControlEvents(plat::kTouchUpInside);
  EXPECT_EQ(links.size(), 1u) << "a link without text does nothing";
  // Plain text needs no view of its own, so the cell answers null and the text is drawn as part of
  // the document.
  EXPECT_FALSE(cell->viewForElement(QYVTextElement::elementWithText("plain")));
}

// The row is laid out from the right: the time takes its text width plus 10 and ends at the row's
// edge, and the name ends where the time begins. A longer time therefore shortens the name.
TEST_F(MessageBoxCellsTest, TheInfoRowPutsTheTimeAtTheRightEdgeAndEndsTheNameThere) {
  MessageInfoView row({0, 0, 365, 60});
  // No section, user id 0 and a readable time: the section button must then shrink to nothing and
  // the avatar must show its placeholder.
  row.drawCellHeightWithSectionSummary(std::nullopt, 0, "2026-12-28T04:00:00.000+0800");
  const std::string text = row.timeLabel()->text();
  ASSERT_FALSE(text.empty());
  // Measured with the label's own font, so the expected width follows the text whatever the time
  // is formatted to.
  const double w = plat::TextMetrics::width(text, row.timeLabel()->font()) + 10;
  EXPECT_DOUBLE_EQ(row.timeLabel()->frame().width(), w);
  EXPECT_DOUBLE_EQ(row.timeLabel()->frame().maxX(), 365);
  EXPECT_DOUBLE_EQ(row.userNameLabel()->frame().maxX(), row.timeLabel()->frame().x());
  EXPECT_EQ(row.groupNameButton()->currentTitle(), "");
  EXPECT_DOUBLE_EQ(row.groupNameButton()->frame().width(), 0);
  EXPECT_EQ(row.avatarView()->image().name(), MessageInfoView::kAvatarPlaceholder);

  // A time the row cannot read gives the padding alone, at the right edge.
  row.drawCellHeightWithSectionSummary(std::nullopt, 0, std::string("not a time"));
  EXPECT_DOUBLE_EQ(row.timeLabel()->frame().width(), 10);
  EXPECT_DOUBLE_EQ(row.timeLabel()->frame().maxX(), 365);

  std::vector<std::uint64_t> taps;
  row.setJumpToUserBlock([&](std::uint64_t uid) { taps.push_back(uid); });
  // The tap reports the id from the latest drawing, 42, and not the 0 drawn before. A missing time
  // is accepted here too.
  row.drawCellHeightWithSectionSummary(std::nullopt, 42, std::nullopt);
  row.tapOnAvatarView();
  EXPECT_EQ(taps, (std::vector<std::uint64_t>{42}));
}

TEST_F(MessageBoxCellsTest, TheEmptyRowsTipIsShorterOnSmallScreens) {
  // The change lies somewhere between heights 480 and 568: the first gives a tip of 120, the
  // second already gives the full 150.
  for (const auto& [height, tip] :
       std::vector<std::pair<double, double>>{{480, 120}, {568, 150}, {667, 150}}) {
    // The screen is set before the cell is built because the frames are read straight after
    // construction, with no layout call in between.
    setScreen(320, height);
    MyMessageBoxEmptyCell cell(Style::Default, "EmptyCell");
    EXPECT_DOUBLE_EQ(cell.tipLabel()->frame().height(), tip) << height;
    EXPECT_DOUBLE_EQ(cell.topImageView()->frame().y(), 20);
  }
}

// A list page in a navigation controller, under a parent page, with its records given.
class MessageBoxListPageTest : public MessageBoxPagesTest {
 protected:
  // Builds the page as the app nests it: a navigation controller shows the parent, and the list is
  // the parent's child. The empty-row handler wraps the real row handler, so it can answer for an
  // empty list and pass everything else on.
  template <class Handler, class Decorator>
  std::shared_ptr<MyMessageBoxChildViewController> openList(const char* tipKey) {
    parent = std::make_shared<plat::ViewController>();
    navigation = ui.showInNavigation(parent);
    auto list = std::make_shared<MyMessageBoxChildViewController>();
    parent->addChildViewController(list);
    auto empty =
        std::make_shared<MyMessageBoxEmptyCellHandler>(list, std::make_shared<Handler>(list, nullptr));
    empty->setTipString(ForumComponentHelper::localizedString(tipKey));
    // The handler and the decorator are given before the view is first asked for, so the table
    // finds both in place when it starts to ask for rows.
    list->setCellHandler(empty);
    list->setDecoratorController(std::make_shared<Decorator>(list, nullptr));
    list->view()->setFrame(parent->view()->bounds());
    parent->view()->addSubview(list->view());
    // Completes the move into the parent after the view has been added, as view controller
    // containment requires.
    list->didMoveToParentViewController(parent.get());
    ui.settle();
    return list;
  }
  // Puts records into the list without a server answer. Setting them does not redraw the table by
  // itself here, so the reload follows, and settling lets the cells come into being before a test
  // taps them.
  void show(MyMessageBoxChildViewController& list, MyMessageBoxChildViewController::Records records) {
    list.setContentArray(std::move(records));
    list.contentTableView()->reloadData();
    ui.settle();
  }
  // Null when the top page is not a recorded one, as with the plain parent page. A non-null result
  // therefore also proves that a page was pushed.
  std::shared_ptr<RecordedPage> top() const {
    return std::dynamic_pointer_cast<RecordedPage>(navigation->topViewController());
  }
  std::shared_ptr<plat::ViewController> parent;
  std::shared_ptr<plat::NavigationController> navigation;
};

// The list tells "no answer yet" from "an empty answer": the first shows no rows at all, the
// second shows the single tip row.
TEST_F(MessageBoxListPageTest, NoRowsBeforeTheAnswerThenOneTipRowAsHighAsTheTable) {
  const auto list = openList<MyMessageBoxPraiseCellHandler, PraiseMessageBoxDecorator>(
      MyMessageBoxEmptyCellHandler::kNoPraiseTipKey);
  const auto table = list->contentTableView();
  EXPECT_EQ(table->frame(), list->view()->bounds());
  EXPECT_EQ(table->numberOfRows(0), 0);
  // The answer is a page without records. After it the content array is set but empty, which is
  // the state that brings up the tip row.
  server.respond("POST", kPraises, 200, mbjson::page({}));
  runLoads(1);
  ASSERT_TRUE(list->contentArray());
  ASSERT_EQ(table->numberOfRows(0), 1);
  EXPECT_DOUBLE_EQ(table->rectForRow({0, 0}).height(), table->frame().height());
  const auto cell = std::dynamic_pointer_cast<MyMessageBoxEmptyCell>(table->cellForRow({0, 0}));
  ASSERT_TRUE(cell);
  EXPECT_EQ(cell->tipLabel()->text(),
            ForumComponentHelper::localizedString(MyMessageBoxEmptyCellHandler::kNoPraiseTipKey));
  // Its picture keeps to the list's width, grown with the row, and the tip is centred over it.
  const auto picture = cell->topImageView();
  // The picture's frame is relative to its own parent view, so its bounds are converted into the
  // table's coordinates before they are compared with the table's edges.
  const plat::Rect inList = picture->convertRectTo(picture->bounds(), table.get());
  EXPECT_DOUBLE_EQ(inList.minX(), 0);
  EXPECT_DOUBLE_EQ(inList.width(), table->bounds().width());
  EXPECT_DOUBLE_EQ(cell->tipLabel()->frame().width(), picture->bounds().width());
  EXPECT_TRUE(PullToRefresh::loadMoreControl(*table)->isHidden());
  // The tip row can be selected like any other, but it has no record behind it and must open
  // nothing.
  table->userSelectRow({0, 0});
  ui.settle();
  EXPECT_TRUE(opened.empty());

  // A change of the user's avatar draws the rows again.
  list->setContentArray(MyMessageBoxChildViewController::Records{
      std::make_shared<UIMessageBoxInterAction>(action("OBJECT"), postInfo("p1", "a")),
      std::make_shared<UIMessageBoxInterAction>(action("OBJECT"), postInfo("p2", "b"))});
  // No reload is called after the new records are set, so the two rows counted below can only come
  // from the list's answer to this notification.
  plat::NotificationCenter::defaultCenter()->post(MyMessageBoxChildViewController::kAvatarChangeNotification);
  ui.settle();
  EXPECT_EQ(table->numberOfRows(0), 2);
  EXPECT_FALSE(PullToRefresh::loadMoreControl(*table)->isHidden());
}

TEST_F(MessageBoxListPageTest, OfflinePullsStopAtOnceWithTheToastAndKeepTheRows) {
  // Set before the page opens, so that its first load already finds no network.
  setReachable(false);
  const auto list = openList<MyMessageBoxPraiseCellHandler, PraiseMessageBoxDecorator>(
      MyMessageBoxEmptyCellHandler::kNoPraiseTipKey);
  // Taken after opening, as the mark for the check at the end: neither the refresh nor the
  // load-more pull may send a request.
  const std::size_t sent = server.requestCount();
  time.advance(std::chrono::seconds(1));
  ui.settle();
  EXPECT_FALSE(refreshing(*list));
  // Empty, the list says why under it, once: no toast repeats it.
  EXPECT_TRUE(QYVLoadFailureView::shownIn(*list->contentTableView()));
  EXPECT_EQ(QYVToastHud::toastQueueSize(), 0u);
  // With a row in place the same failure takes the other path: the list is no longer empty, so the
  // message comes as a toast over the row.
  show(*list, {std::make_shared<UIMessageBoxInterAction>(action("OBJECT"), postInfo("p1", "a"))});
  list->refreshTableView();
  time.advance(std::chrono::seconds(1));
  ui.settle();
  EXPECT_FALSE(refreshing(*list));
  EXPECT_GE(QYVToastHud::toastQueueSize(), 1u) << "over the rows it keeps, a toast says it";
  // The second kind of pull has its own control, which must also stop by itself and leave the one
  // record in place.
  QYV_beginLoadMore(*list->contentTableView());
  time.advance(std::chrono::seconds(1));
  ui.settle();
  EXPECT_FALSE(PullToRefresh::loadMoreControl(*list->contentTableView())->isRefreshing());
  EXPECT_EQ(server.requestCount(), sent);
  EXPECT_EQ(list->contentArray()->size(), 1u);
}

TEST_F(MessageBoxListPageTest, PraiseAndCommentRowsOpenThePostAndTheReply) {
  // Without a network no answer can replace the records that the test gives to the list. The other
  // row-tap tests do the same.
  setReachable(false);
  const auto praises = openList<MyMessageBoxPraiseCellHandler, PraiseMessageBoxDecorator>(
      MyMessageBoxEmptyCellHandler::kNoPraiseTipKey);
  show(*praises, {std::make_shared<UIMessageBoxInterAction>(action("OBJECT"), postInfo("p1", "a"))});
  ASSERT_TRUE(ui.selectRow(praises->contentTableView(), 0, 0)) << ui.lastFailure();
  ui.settle();
  ASSERT_TRUE(top());
  EXPECT_EQ(top()->name, "PostDetailViewController");
  EXPECT_EQ(top()->arguments["postId"].stringValue(), "p1");
  // The section id comes from postInfo, which puts "s" before the post's id.
  EXPECT_EQ(top()->arguments["sectionId"].stringValue(), "sp1");
}

TEST_F(MessageBoxListPageTest, MentionRowsOpenByTheMentioningItemsType) {
  setReachable(false);
  const auto list =
      openList<MyMessageBoxAtCellHandler, AtMessageBoxDecorator>(MyMessageBoxEmptyCellHandler::kNoATMeTipKey);
  CmtIrtComment inSection;
  // For a comment the ids are read from the comment itself: the object is the reply to open, "t7",
  // and its parent is the post, "p7".
  inSection.objectID = "t7";
  inSection.parentObjectId = "p7";
  inSection.forumID = "s7";
  // Differs from the first comment only in its empty section id. That must reach the opened page
  // as no section at all, not as an empty string.
  CmtIrtComment noSection = inSection;
  noSection.forumID = "";
  show(*list, {std::make_shared<UIMessageBoxInterAction>(action("OBJECT"), postInfo("p1", "a")),
               std::make_shared<UIMessageBoxInterAction>(action("THREAD"), threadInfo("t2", "b")),
               std::make_shared<UIMessageBoxInterAction>(action("COMMENT"), inSection),
               std::make_shared<UIMessageBoxInterAction>(action("COMMENT"), noSection),
               std::make_shared<UIMessageBoxInterAction>(action("VOTE"), postInfo("p5", "e"))});
  // Unpacks the reply model from the page's arguments; it is null if the page was opened without
  // one, which the loop checks before reading it.
  const auto reply = [](const RecordedPage& page) {
    return page.arguments["threadInfo"].as<UIForumThreadInfo>();
  };
  struct Case {
    long row;
    const char* page;  // none: nothing opens
    std::string id;
    std::optional<std::string> forumId;
  };
  for (const Case& c :
       {Case{0, "PostDetailViewController", "p1", std::nullopt},
        Case{1, "PostReplyViewController", "t2", std::nullopt},
        Case{2, "PostReplyViewController", "t7", "s7"},
        Case{3, "PostReplyViewController", "t7", std::nullopt}, Case{4, nullptr, "", std::nullopt}}) {
    SCOPED_TRACE(c.row);
    // The list of opened pages grows through the whole loop, so each row is checked against the
    // count before its own tap. Row 0 takes it from 0 to 1, and row 4, the vote, must leave it at
    // 4.
    const std::size_t before = opened.size();
    list->contentTableView()->userSelectRow({0, c.row});
    ui.settle();
    if (!c.page) {
      EXPECT_EQ(opened.size(), before);
      continue;
    }
    ASSERT_EQ(opened.size(), before + 1);
    const auto& page = *opened.back();
    EXPECT_EQ(page.name, c.page);
    if (page.name == "PostDetailViewController") {
      EXPECT_EQ(page.arguments["postId"].stringValue(), c.id);
    } else {
      ASSERT_TRUE(reply(page));
      EXPECT_EQ(reply(page)->threadInfo.uuid.value_or(""), c.id);
      EXPECT_EQ(reply(page)->forumId, c.forumId);
      // Rows 2 and 3 are the comments, both with parent "p7". Their reply model is built from the
      // comment's ids, so its post id is checked as well.
      if (c.row >= 2) {
        EXPECT_EQ(reply(page)->threadInfo.postId.value_or(""), "p7");
      }
    }
    // Returns to the list without animation, so that the next row is selected with the list on top
    // again.
    navigation->popViewController(false);
    ui.settle();
  }
}

TEST_F(MessageBoxListPageTest, AReplyCardOpensTheReplyAndItsQuoteThePost) {
  setReachable(false);
  const auto list = openList<MyMessageBoxReplyPostCellHandler, ReplyPostMessageBoxDecorator>(
      MyMessageBoxEmptyCellHandler::kNoReplyTipKey);
  show(*list, {std::make_shared<UIMessageBoxThread>(postInfo("p1", "my post"), threadInfo("t1", "a reply"))});
  const auto cell =
      std::dynamic_pointer_cast<ReplyPostMessageCell>(list->contentTableView()->cellForRow({0, 0}));
  ASSERT_TRUE(cell);
  // The row itself opens nothing.
  list->contentTableView()->userSelectRow({0, 0});
  ui.settle();
  EXPECT_TRUE(opened.empty());
  // The card has two targets of its own: the quoted post opens the post, and the reply text,
  // tapped further down, opens the reply.
  ASSERT_TRUE(ui.tap(cell->contentDocumentView())) << ui.lastFailure();
  ui.runAnimations();
  ui.settle();
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0]->name, "PostDetailViewController");
  EXPECT_EQ(opened[0]->arguments["postId"].stringValue(), "p1");
  // The cell was fetched once and is used again after the pop, so the list must be back on screen
  // before the second tap can hit it.
  navigation->popViewController(false);
  ui.settle();
  ASSERT_TRUE(ui.tap(cell->replyDocumentView())) << ui.lastFailure();
  ui.runAnimations();
  ui.settle();
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[1]->name, "PostReplyViewController");
}

TEST_F(MessageBoxListPageTest, ACommentRowOpensTheCommentedReply) {
  setReachable(false);
  const auto list = openList<MyMessageBoxReplyThreadCellHandler, ReplyThreadMessageBoxDecorator>(
      MyMessageBoxEmptyCellHandler::kNoReplyTipKey);
  // The comment carries no ids, so the "t3" found on the opened page can only come from the reply
  // it was made on.
  CmtIrtComment raw;
  raw.commentContent = "c";
  show(*list, {std::make_shared<UIMessageBoxComment>(raw, threadInfo("t3", "my reply"))});
  list->contentTableView()->userSelectRow({0, 0});
  ui.settle();
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0]->name, "PostReplyViewController");
  EXPECT_EQ(opened[0]->arguments["threadInfo"].as<UIForumThreadInfo>()->threadInfo.uuid.value_or(""), "t3");
}

TEST_F(MessageBoxListPageTest, LinksOpenOnlyWebAddressesFromTheListPage) {
  setReachable(false);
  const auto list =
      openList<MyMessageBoxAtCellHandler, AtMessageBoxDecorator>(MyMessageBoxEmptyCellHandler::kNoATMeTipKey);
  show(*list, {std::make_shared<UIMessageBoxInterAction>(action("OBJECT"), postInfo("p1", "a"))});
  const auto cell = std::dynamic_pointer_cast<AtMessageCell>(list->contentTableView()->cellForRow({0, 0}));
  // The link callback is set by the row handler when the table makes the cell, so its presence is
  // checked before the test calls it directly.
  ASSERT_TRUE(cell && cell->jumpToUrl());
  // The spaces and tabs around the address must not hide its scheme: after trimming it is still no
  // web address, and no page opens.
  cell->jumpToUrl()("  \tjavascript:alert(1)\t ");
  ui.settle();
  EXPECT_TRUE(opened.empty());
  // The same kind of padding is removed from a web address before it opens, while the query "?a=1"
  // is kept as it is.
  cell->jumpToUrl()(" \thttps://example.org/page?a=1\t");
  ui.runAnimations();
  ui.settle();
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0]->name, "QYVWebViewController");
  EXPECT_EQ(opened[0]->arguments["url"].stringValue(), "https://example.org/page?a=1");
}

// The app's wiring of "onClickAvatar": records who raised it with what.
class AvatarListener : public KQPComponentBase {
 public:
  // Adds one entry to the base component's table, so the container can find the handler by its
  // selector name. The two parts of "avatar:param:" stand for the method's two arguments.
  static const plat::SelectorTable& classSelectors() {
    static const auto table = plat::SelectorTable::of<AvatarListener>(
        &KQPComponentBase::classSelectors(), {{"avatar:param:", &AvatarListener::avatar}});
    return table;
  }
  // Gives the same table through an instance, which is what a caller has when it knows the
  // component only by its base type.
  const plat::SelectorTable* selectorTable() const override { return &classSelectors(); }
  plat::Value avatar(const plat::Value& caller, const plat::Value& param) {
    calls.push_back({caller, param});
    return {};
  }
  std::vector<std::pair<plat::Value, plat::Value>> calls;
};

class MessageBoxAvatarTest : public MessageBoxListPageTest {
 protected:
  // Sets up a container in which the avatar event reaches the listener. The order is fixed: the
  // class is registered and the declarations are written before the container starts, and the
  // component is asked for only once the start-up queue has finished.
  std::shared_ptr<AvatarListener> listen() {
    plat::ClassFactory::shared().registerClass<AvatarListener>("TestMessageBoxAvatarListener");
    f.writeConfig(R"({"stage": "release", "env": 5})");
    // The first list ties the name "t.avatar" to the class registered above. The second subscribes
    // that component's "avatar" handler to "onClickAvatar", marked to run synchronously.
    f.writeDeclarations(
        R"([{"component": {"namespace": "t", "name": "avatar"}, "ios": "TestMessageBoxAvatarListener"}])",
        R"([{"component": {"namespace": "t", "name": "avatar"},
             "event": [{"name": "onClickAvatar", "handlers": [
                 {"component": {"namespace": "t", "name": "avatar"}, "handler": "avatar", "sync": 1}]}]}])");
    const auto container = KQPWendel::instance();
    container->initialize();
    auto manager = std::dynamic_pointer_cast<KQPComponentManager>(container->getProtocol("cmp"));
    // An EXPECT and not an ASSERT, because GoogleTest's ASSERT macros need a function that returns
    // void. The caller checks the returned pointer instead.
    EXPECT_TRUE(support::runUntilFinished(manager->initializeQueue()));
    return std::dynamic_pointer_cast<AvatarListener>(container->getComponent("t.avatar"));
  }
  ContainerFixture f;
};

TEST_F(MessageBoxAvatarTest, AvatarAndMentionTapsRaiseTheAvatarEventWithTheParentPage) {
  const auto listener = listen();
  ASSERT_TRUE(listener);
  setReachable(false);
  const auto list = openList<MyMessageBoxPraiseCellHandler, PraiseMessageBoxDecorator>(
      MyMessageBoxEmptyCellHandler::kNoPraiseTipKey);
  show(*list, {std::make_shared<UIMessageBoxInterAction>(action("OBJECT", 42), postInfo("p1", "a"))});
  const auto cell =
      std::dynamic_pointer_cast<PraiseMessageCell>(list->contentTableView()->cellForRow({0, 0}));
  ASSERT_TRUE(cell);
  ASSERT_TRUE(ui.tap(cell->infoView()->avatarView())) << ui.lastFailure();
  ui.settle();
  ASSERT_EQ(listener->calls.size(), 1u);
  // The event names the parent page as its source and not the list, since the list is only a child
  // inside that page.
  EXPECT_EQ(listener->calls[0].first["KEY_CMP_SRC_CONTROLLER"].as<plat::ViewController>(), parent);
  EXPECT_EQ(listener->calls[0].second["uid"].stringValue(), "42");
  // A tap on a mention comes in through this callback and must raise the same event. The id 7
  // differs from the row's 42, which shows that the argument is passed on and not the record's
  // user.
  cell->jumpToUserHome()(7);
  ASSERT_EQ(listener->calls.size(), 2u);
  EXPECT_EQ(listener->calls[1].second["uid"].stringValue(), "7");
  // The avatar lies inside the row, so its tap must not also count as a selection of the row,
  // which would open the post.
  EXPECT_TRUE(opened.empty()) << "the avatar opens no post";
}

}  // namespace
