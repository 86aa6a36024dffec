// The thread reply page over the loopback forum and interaction services: loading a thread with
// its post, section and comments, paging, sending comments, replying to a row, and deleting.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>

#include "platform/base/TextFormat.h"
#include "platform/dispatch/RunLoop.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/Window.h"
#include "social/forum/common/ForumComponentHelper.h"
#include "social/forum/common/ForumPostProgress.h"
#include "social/forum/detail/PostBaseCell.h"
#include "social/forum/detail/PostCommentCell.h"
#include "social/forum/detail/PostReplyCell.h"
#include "social/forum/editor/InputForumCommentToolPanel.h"
#include "social/forum/post/PostPagesFixture.h"
#include "social/forum/reply/PostReplyCellHandler.h"
#include "social/forum/reply/PostReplyViewController.h"
#include "support/ShippedTexts.h"
#include "uikit/richtext/QYVDocumentView.h"
#include "uikit/richtext/QYVLinkButton.h"

using namespace std::chrono_literals;

namespace {

// Runs the reply page against canned HTTP answers and a clock the tests move by hand, then checks
// the requests sent, the rows and input shown and the notifications posted. A test sets its
// answers first, overriding single ones after answerAll, then opens the page over a root
// controller and waits for loaded before acting. Deletions and vanished threads show up as entries
// in posted, and as the page leaving the navigation stack after a delay. These constants are both
// the keys the answers are registered under and the lines the recorded requests are matched by.
constexpr const char* kThreads = "POST threads/list";
constexpr const char* kPost = "GET posts/p1";
constexpr const char* kSection = "GET forums/s1";
constexpr const char* kComments = "GET comments/list/toobj/FORUM/t1";

class ReplyPageTest : public PostPagesTest {
 protected:
  void SetUp() override {
    PostPagesTest::SetUp();
    center = plat::NotificationCenter::defaultCenter();
    // Each notification is kept with its name and object in the order it arrives, so tests can
    // wait for a number of them and read the last.
    for (const char* name : {"ThreadDelete", "deletePostSuccess", "CreateComment", "DeleteComment"})
      tokens.push_back(center->addObserver(
          name, [this, name](const plat::Notification& n) { posted.emplace_back(name, n.object); }));
  }
  // The default center outlives the test, and the observers capture this fixture. Were the tokens
  // not removed, a later notification would write into a destroyed object.
  void TearDown() override {
    for (const auto& token : tokens)
      center->removeObserver(token);
    PostPagesTest::TearDown();
  }
  // Ids fall as n rises, cmt_id being 1000 - n: c1 has 999 and c20 has 980. A list built from 1
  // upwards therefore runs from the highest id down, which is what paging by a maximum id relies
  // on.
  static std::string commentJSON(std::size_t n, std::uint64_t uid = kAuthor) {
    return R"({"id": "c)" + std::to_string(n) + R"(", "cmt_id": )" + std::to_string(1000 - n) +
           R"(, "uid": )" + std::to_string(uid) + R"(, "content": "comment )" + std::to_string(n) +
           R"(", "object_id": "t1", "object_uid": 2002})";
  }
  // n is the number of rows in this answer and count the total the server claims. They may differ:
  // commentsJSON(0, 20) is an empty further page of a thread that still has twenty comments.
  static std::string commentsJSON(std::size_t n, std::uint64_t count) {
    std::string out = R"({"count": )" + std::to_string(count) + R"(, "items": [)";
    for (std::size_t i = 1; i <= n; ++i)
      out += (i > 1 ? ", " : "") + commentJSON(i);
    return out + "]}";
  }
  // The answers refer to one another: the thread names post p1, and its addition names section s1.
  // The addition is JSON held inside a string, hence the escaped quotes. Changing an id here means
  // changing the matching request constant too.
  void answerAll(std::size_t comments = 2) {
    answer(kThreads, R"({"items": [{"id": "t1", "thread_id": 101, "floor": 5, "uid": 2002, "post_id": "p1",)"
                     R"( "article": "the thread", "addition": "{\"sectionId\": \"s1\"}"}]})");
    answer(kPost, postJSON("p1"));
    answer(kSection, R"({"id": "s1", "role": 3, "category": "c1"})");
    answer(kComments, commentsJSON(comments, comments));
  }
  // The root below gives the page somewhere to return to, so a test can tell that the page has
  // left by finding root on top.
  void open(std::shared_ptr<PostReplyViewController> made) {
    page = std::move(made);
    navigation = ui.showInNavigation(root);
    navigation->pushViewController(page, false);
    ui.settle();
  }
  // The comments, the section and the post come from separate requests, so all of them have to be
  // in before a test goes on. The number of comments must match exactly; a wrong number is never
  // taken as loaded.
  bool loaded(std::size_t comments) {
    return until([&] {
      return page->commentWithRecntReply() && page->threadReplyArray().size() == comments &&
             page->sectionInfo() && page->uiPostInfo()->postInfo.uuid == "p1";
    });
  }
  std::vector<LoopbackHttpRequest> requestsOf(const std::string& line) const {
    std::vector<LoopbackHttpRequest> out;
    for (auto& request : server.requests())
      if (lineOf(request) == line) out.push_back(std::move(request));
    return out;
  }
  // Hidden HUDs are passed over, and a HUD's details text is taken before its label when it has
  // one, so a message is found whichever of the two carries it.
  std::vector<std::string> hudTexts() const {
    std::vector<std::string> texts;
    for (const auto& hud : plat::ProgressHUD::allHUDsForView(page->view()))
      if (hud->isShown())
        texts.push_back(hud->detailsLabelText().empty() ? hud->labelText() : hud->detailsLabelText());
    return texts;
  }
  std::shared_ptr<PostReplyCellHandler> handler() const {
    return std::dynamic_pointer_cast<PostReplyCellHandler>(page->baseCellHandler());
  }
  static std::string text(const std::string& key) { return ForumComponentHelper::localizedString(key); }
  std::string inputText() const { return page->inputComponent()->squareCommentToolPanel()->text(); }

  std::shared_ptr<plat::ViewController> root = std::make_shared<plat::ViewController>();
  std::shared_ptr<plat::NavigationController> navigation;
  std::shared_ptr<PostReplyViewController> page;
  std::shared_ptr<plat::NotificationCenter> center;
  std::vector<plat::NotificationCenter::Token> tokens;
  std::vector<std::pair<std::string, plat::Value>> posted;
};

}  // namespace

TEST_F(ReplyPageTest, OpenedByIdLoadsTheThreadThenThePostTheSectionAndTheComments) {
  answerAll();
  open(std::make_shared<PostReplyViewController>("t1"));
  ASSERT_TRUE(loaded(2));
  // Both bodies are parsed before they are compared, so spacing does not count, only the content.
  EXPECT_EQ(plat::Value::fromJSON(requestsOf(kThreads).at(0).body),
            plat::Value::fromJSON(R"({"thread_ids": ["t1"]})"));
  EXPECT_EQ(page->title(), plat::formatText(text(PostReplyViewController::kTitleKey), {"5"}));
  const auto all = lines();
  // Gives the place of the first such request. One that was never sent would give all.size() and
  // so sort last, which is why the order is read only after loaded has shown that the answers came
  // in.
  const auto at = [&](const std::string& line) {
    return std::find(all.begin(), all.end(), line) - all.begin();
  };
  EXPECT_LT(at(kThreads), at(kPost));
  EXPECT_LT(at(kPost), at(kSection));
  const auto comments = requestsOf(kComments).at(0);
  // The first page asks for comments up to 9223372036854775807, the largest signed 64-bit number,
  // so no id is left out. %24 is the encoded dollar sign of $count and $limit.
  EXPECT_EQ(comments.target.substr(comments.target.find('?')),
            "?%24count=true&%24limit=20&max_cmt_id=9223372036854775807");
  EXPECT_EQ(page->commentWithRecntReply()->commentNum, 2u);
  EXPECT_EQ(page->uiPostInfo()->sectionRole, 3u);
  EXPECT_EQ(page->contentTableView()->numberOfSections(), 2);
}

TEST_F(ReplyPageTest, AThreadTheServerDoesNotKnowIsAnnouncedAndThePageLeaves) {
  answerAll();
  answer(kThreads, R"({"items": []})");
  open(std::make_shared<PostReplyViewController>("t1"));
  ASSERT_TRUE(until([&] { return !posted.empty(); }));
  EXPECT_EQ(posted[0].first, "ThreadDelete");
  EXPECT_EQ(posted[0].second.stringValue(), "t1");
  EXPECT_EQ(hudTexts(), (std::vector<std::string>{text(PostReplyViewController::kThreadUnExistKey)}));
  // The leave is timed to the millisecond: at 999 ms the page is still on top with its message,
  // and one more brings the full second and the return to root.
  time.advance(999ms);
  EXPECT_EQ(navigation->topViewController(), page);
  time.advance(1ms);
  ui.settle();
  EXPECT_EQ(navigation->topViewController(), root);
}

TEST_F(ReplyPageTest, AGoneThreadClosesItsOwnPageNotOneOpenedOverIt) {
  answerAll();
  answer(kThreads, R"({"items": []})");
  open(std::make_shared<PostReplyViewController>("t1"));
  ASSERT_TRUE(until([&] { return !posted.empty(); }));
  auto over = std::make_shared<plat::ViewController>();
  navigation->pushViewController(over, false);
  time.advance(1s);
  ui.settle();
  // The page has to take itself out of the middle of the stack. A plain pop after the second would
  // remove the controller pushed over it and leave the page of the missing thread showing.
  EXPECT_EQ(navigation->viewControllers(), (std::vector<plat::ViewControllerPtr>{root, over}));
}

TEST_F(ReplyPageTest, AGonePostIsAnnouncedWithItsId) {
  answerAll();
  answer(kPost, R"({"code": "FORUM/POST_NOT_FOUND", "message": "gone"})", 404);
  open(std::make_shared<PostReplyViewController>("t1"));
  ASSERT_TRUE(until([&] { return !posted.empty(); }));
  EXPECT_EQ(posted[0].first, "deletePostSuccess");
  EXPECT_EQ(posted[0].second.stringValue(), "p1");
}

TEST_F(ReplyPageTest, TwentyCommentsArmPagingFromTheTwentiethId) {
  answerAll(20);
  open(std::make_shared<PostReplyViewController>("t1"));
  ASSERT_TRUE(loaded(20));
  // Twenty rows fill the limit of 20, so a further page can be asked for. Its bound is the id of
  // the last row held, 1000 - 20 = 980. The answer is swapped for an empty page before
  // loadMoreData, so no rows arrive twice.
  answer(kComments, commentsJSON(0, 20));
  page->loadMoreData();
  ASSERT_TRUE(until([&] { return requestsOf(kComments).size() == 2; }));
  EXPECT_EQ(requestsOf(kComments)[1].param("max_cmt_id"), "980");
}

TEST_F(ReplyPageTest, ACommentToReplyToPrefillsTheInputOnceAndAForbiddenSectionKeepsItHidden) {
  answerAll();
  auto comment = std::make_shared<UIForumCommentInfo>();
  comment->userName = "Ann";
  comment->commentInfo.userID = 10023;
  ForumThreadInfo model;
  // The thread given to the page carries only its id; the rest still has to come from the server
  // before the prefill is checked.
  model.uuid = "t1";
  open(std::make_shared<PostReplyViewController>(UIForumThreadInfo::initWithForumThreadInfo(model), comment));
  ASSERT_TRUE(loaded(2));
  // The comment is dropped once it has filled the input. Kept, it would write the prefill again on
  // the next appearance.
  EXPECT_FALSE(page->subCommentInfo());
  EXPECT_EQ(inputText(), plat::formatText(text("ForumCommon.ReplySomebody"), {"Ann"}));
  // A mention is kept as a pair: the visible "@Ann" and the markup with the user id that is sent
  // in its place. The list of friends holds the same id, 10023, and the two have to stay in step.
  EXPECT_EQ(page->inputComponent()->selectedAtNamesValues(),
            (std::vector<PostCommentInputComponent::MentionRecord>{{{"@Ann", "<M 10023>@Ann</M>"}}}));
  EXPECT_EQ(page->inputComponent()->selectedAtFriends(), (std::vector<std::uint64_t>{10023}));
  EXPECT_FALSE(page->inputComponent()->inputPanel()->isHidden());
  // Appearing again shows the input without the prefill.
  page->inputComponent()->setText("", "", {});
  page->viewDidAppear(false);
  EXPECT_EQ(inputText(), "");
  EXPECT_FALSE(page->inputComponent()->inputPanel()->isHidden());

  // A section forbidding comments keeps the input hidden when the page appears.
  answer(kSection, R"({"id": "s1", "role": 3, "forbid_oper": ["comment_add"]})");
  page->getSectionInfo();
  ASSERT_TRUE(until([&] { return !page->sectionInfo()->forbidOperArray.empty(); }));
  // The input is visible at this point, so it is hidden by hand first. What is tested is that
  // viewDidAppear, which showed it a moment ago, now leaves it alone.
  page->hideInputComponent();
  page->viewDidAppear(false);
  EXPECT_TRUE(page->inputComponent()->inputPanel()->isHidden());
}

TEST_F(ReplyPageTest, SendingPostsTheCommentOfTheThreadAndAFailureGivesTheTextBack) {
  answerAll();
  open(std::make_shared<PostReplyViewController>("t1"));
  ASSERT_TRUE(loaded(2));
  // This is the server's record of the new comment, not the text typed: the row put at the head of
  // the list is built from it, hence c9 first and a count of 3.
  answer("POST comments", commentJSON(9, kReader));
  page->sendComment("hello <M 10023>@Ann</M>", {}, {});
  ASSERT_TRUE(until([&] { return page->threadReplyArray().size() == 3; }));
  const auto body = plat::Value::fromJSON(requestsOf("POST comments").at(0).body);
  EXPECT_EQ(body["biz_type"].stringValue(), "FORUM");
  EXPECT_EQ(body["object_type"].stringValue(), "THREAD");
  EXPECT_EQ(body["object_id"].stringValue(), "t1");
  // Two owners are sent: 2002 wrote the thread being answered, the object, and 1002 the post it
  // belongs to, the parent.
  EXPECT_EQ(body["object_uid"].longLongValue(), 2002);
  EXPECT_EQ(body["parent_object_type"].stringValue(), "OBJECT");
  EXPECT_EQ(body["parent_object_id"].stringValue(), "p1");
  EXPECT_EQ(body["parent_object_uid"].longLongValue(), 1002);
  EXPECT_EQ(body["forum_id"].stringValue(), "s1");
  EXPECT_EQ(body["forum_category"].stringValue(), "c1");
  EXPECT_EQ(body["content"].stringValue(), "hello <M 10023>@Ann</M>");
  EXPECT_EQ(body["client_type"].stringValue(), "iOS");
  EXPECT_EQ(body["scope_type"].stringValue(), "0");
  EXPECT_EQ(body["scope_id"].stringValue(), "0");
  EXPECT_EQ(page->threadReplyArray()[0]->commentInfo.uuid, "c9");
  EXPECT_EQ(page->commentWithRecntReply()->commentNum, 3u);
  ASSERT_FALSE(posted.empty());
  EXPECT_EQ(posted.back().first, "CreateComment");
  // The bar stays at the foot of the page for the next reply.
  ui.settle();
  const auto bar = page->inputComponent()->inputPanel();
  EXPECT_FALSE(bar->isHidden());
  EXPECT_LE(bar->frame().minY(), page->view()->bounds().height() - PostCommentInputComponent::kToolBarHeight);

  answer("POST comments", R"({"code": "INTERACTION/BUSY", "message": "busy"})", 500);
  const PostCommentInputComponent::MentionRecord mention{{"@Ann", "<M 1002>@Ann</M>"}};
  page->inputComponent()->setText("again @Ann", "1002", mention);
  page->sendComment("again <M 1002>@Ann</M>", {}, {});
  page->inputComponent()->setText("", "", {});  // the input empties itself once it has sent
  // Both conditions are needed. The input was emptied after the send, so the text can only be back
  // once the failure has been handled, and it has to come with its mention record, or "@Ann" would
  // be sent as bare text the next time.
  ASSERT_TRUE(until([&] { return requestsOf("POST comments").size() == 2 && inputText() == "again @Ann"; }));
  EXPECT_EQ(page->inputComponent()->selectedAtNamesValues(),
            (std::vector<PostCommentInputComponent::MentionRecord>{mention}));
  EXPECT_EQ(page->threadReplyArray().size(), 3u);
}

TEST_F(ReplyPageTest, ARowTapPrefillsTheReplyAndTheThreadsButtonKeepsTheText) {
  answerAll();
  open(std::make_shared<PostReplyViewController>("t1"));
  ASSERT_TRUE(loaded(2));
  page->contentTableView()->selectRow(plat::IndexPath{1, 0}, false, plat::TableView::ScrollPosition::None);
  // Section 1 holds the replies and section 0 the thread itself. The mention is built from the
  // tapped comment's author, 1002.
  page->didSelectRow(*page->contentTableView(), {1, 0});
  EXPECT_EQ(inputText(), plat::formatText(text("ForumCommon.ReplySomebody"), {"Ann"}));
  EXPECT_EQ(page->inputComponent()->selectedAtNamesValues(),
            (std::vector<PostCommentInputComponent::MentionRecord>{{{"@Ann", "<M 1002>@Ann</M>"}}}));
  auto cell = std::dynamic_pointer_cast<PostCommentCell>(page->contentTableView()->cellForRow({0, 0}));
  ASSERT_TRUE(cell);
  // Replying through the thread's own cell names nobody new, so what the row tap wrote has to
  // remain.
  handler()->replyComment(*cell);
  EXPECT_EQ(inputText(), plat::formatText(text("ForumCommon.ReplySomebody"), {"Ann"}));
}

TEST_F(ReplyPageTest, DeletingACommentOrTheThread) {
  signIn(kAuthor);
  answerAll();
  open(std::make_shared<PostReplyViewController>("t1"));
  ASSERT_TRUE(loaded(2));
  // A comment the server no longer knows counts as deleted: despite the 404 the row goes, the
  // count falls from 2 to 1 and DeleteComment is posted. Otherwise a row gone on the server could
  // never be removed here.
  answer("DELETE comments/c1", R"({"code": "INTERACTION/COMMENT_NOT_FOUND", "message": "gone"})", 404);
  handler()->deleteReplyComment("c1", "t1", *page->sectionInfo());
  ASSERT_EQ(window->shownAlerts().back()->tag(), PostReplyCellHandler::kDeleteCommentTag);
  ASSERT_TRUE(ui.pressAlertButton(1));
  ASSERT_TRUE(until([&] { return page->threadReplyArray().size() == 1; }));
  EXPECT_EQ(page->commentWithRecntReply()->commentNum, 1u);
  EXPECT_EQ(posted.back().first, "DeleteComment");

  // A row no longer held changes no count.
  answer("DELETE comments/c7", R"({"id": "c7", "object_id": "t1"})");
  handler()->deleteReplyComment("c7", "t1", *page->sectionInfo());
  ASSERT_TRUE(ui.pressAlertButton(1));
  // Waiting for the second notification makes sure the answer has been handled before the counts
  // are read; checked earlier, an unchanged count would prove nothing.
  ASSERT_TRUE(until([&] { return requestsOf("DELETE comments/c7").size() == 1 && posted.size() == 2; }));
  EXPECT_EQ(page->commentWithRecntReply()->commentNum, 1u);
  EXPECT_EQ(page->threadReplyArray().size(), 1u);

  time.advance(3s);
  ui.runAnimations();
  answer("DELETE threads/t1", R"({"id": "t1"})");
  auto cell = std::dynamic_pointer_cast<PostCommentCell>(page->contentTableView()->cellForRow({0, 0}));
  ASSERT_TRUE(cell);
  cell->onClickDeleteButton();
  // The tag tells the two delete questions apart, and the thread's own button has to raise the one
  // for the thread. Pressing button 1 confirms either.
  ASSERT_EQ(window->shownAlerts().back()->tag(), PostReplyCellHandler::kDeleteThreadTag);
  ASSERT_TRUE(ui.pressAlertButton(1));
  ASSERT_TRUE(until([&] { return posted.size() == 3; }));
  EXPECT_EQ(posted.back().first, "ThreadDelete");
  EXPECT_EQ(posted.back().second.stringValue(), "t1");
  // As with a thread the server does not know, the page leaves a second after ThreadDelete, not
  // together with it.
  time.advance(1s);
  ui.settle();
  EXPECT_EQ(navigation->topViewController(), root);
}

TEST(ForumReplyShippedTexts, EveryKeyTheReplyPageReadsHasATextInEachLanguage) {
  // The last argument lists the placeholder a text has to carry: the title takes the floor number
  // and the reply prompt a name. A translation without it would lose that value.
  campus::test::expectShippedTexts(
      "ForumComponentBundle.bundle",
      {PostReplyViewController::kTitleKey, PostReplyViewController::kThreadUnExistKey,
       PostReplyViewController::kCommentSuccessKey, PostReplyViewController::kReplySomebodyKey,
       PostReplyCellHandler::kAddReplyForbiddenKey},
      {{PostReplyViewController::kTitleKey, {"%d"}}, {PostReplyViewController::kReplySomebodyKey, {"%@"}}});
}

// The floor's replies are drawn on its card's ground, not on the page's grey between cards, and
// the author's 楼主 chip in a reply has room for its word.
TEST_F(ReplyPageTest, TheRepliesLieOnTheFloorsCardGroundWithRoomForTheAuthorsChip) {
  answerAll();
  open(std::make_shared<PostReplyViewController>("t1"));
  ASSERT_TRUE(loaded(2));
  ui.settle();
  const auto table = page->contentTableView();
  const auto card = ForumComponentHelper::colorWithKey(PostReplyCellHandler::kReplyGroundKey);
  ASSERT_TRUE(card);
  EXPECT_NE(page->view()->backgroundColor(), card);
  const std::string chipText = text(PostReplyCell::kLandlordTextKey);
  for (long row = 0; row < 2; ++row) {
    const auto cell = table->cellForRow({1, row});
    ASSERT_TRUE(cell) << row;
    ASSERT_TRUE(cell->backgroundView()) << row;
    EXPECT_EQ(cell->backgroundView()->backgroundColor(), card) << row;
    std::shared_ptr<plat::Label> chip;
    // The lambda is held in a std::function so that it can call itself for the children. It walks
    // the whole cell and keeps the last label whose text is the chip's word, wherever in the row
    // it sits.
    std::function<void(const plat::ViewPtr&)> find = [&](const plat::ViewPtr& v) {
      if (const auto label = std::dynamic_pointer_cast<plat::Label>(v); label && label->text() == chipText)
        chip = label;
      for (const auto& child : v->subviews())
        find(child);
    };
    find(cell);
    ASSERT_TRUE(chip) << row;
    // Its picture fills the run's whole 33 x 15: fitted smaller, the word was pressed into it.
    EXPECT_EQ(chip->frame().width(), 33) << row;
    EXPECT_EQ(chip->frame().height(), 15) << row;
    // The chip reads as the one beside the author's name: its text colour on its orange.
    EXPECT_EQ(std::optional<plat::Color>(chip->textColor()),
              ForumComponentHelper::colorWithKey(PostBaseCell::kTagTextColorKey))
        << row;
  }
}

// A comment's delete mark that wraps to the start of its second line takes the touch where it is
// drawn: a tap on it asks the delete question, never opens a reply to the row.
TEST_F(ReplyPageTest, ADeleteMarkWrappedToTheStartOfItsLineAsksToDelete) {
  // The same id has to be the signed-in user, the comment's author and the thread's author in the
  // answers below, for the probe and the real row to be laid out alike.
  constexpr std::uint64_t kThreadAuthor = 2002;
  people->names[kThreadAuthor] = "Bo";
  signIn(kThreadAuthor);
  // The body that puts the mark alone at the start of the second line, found as the row lays it out.
  const auto markOf = [](const PostReplyCell& row) -> plat::ViewPtr {
    // Mentions in the text are link buttons too, but carry an element; the delete mark is the one
    // without.
    for (const auto& view : row.documentView()->subviews())
      if (const auto image = std::dynamic_pointer_cast<QYVLinkButton>(view); image && !image->element)
        return view;
    return nullptr;
  };
  std::string body;
  // The wrap depends on the font's measures, so lengths from 10 to 79 are tried until the mark
  // lands at x 0 below the first line. The probe's content begins with the author's name and a
  // colon, as the row's does; with another prefix the length found would not wrap the same way on
  // the page.
  for (std::size_t n = 10; n < 80 && body.empty(); ++n) {
    auto model = std::make_shared<UIForumCommentInfo>();
    model->commentInfo.userID = kThreadAuthor;
    model->commentInfo.objectUserID = kThreadAuthor;
    model->content = "<M 2002>Bo</M>:" + std::string(n, 'x');
    auto probe = std::make_shared<PostReplyCell>(plat::TableViewCell::Style::Default, "probe");
    probe->drawCellWithData(UIForumCommentInfo::initWithNewContent(*model));
    // The mark has a frame to read only after the document has been displayed and the queued work
    // has run.
    probe->documentView()->displayIfNeeded();
    plat::RunLoop::runUntilIdle();
    if (const auto mark = markOf(*probe); mark && mark->frame().x() == 0 && mark->frame().y() > 0)
      body = std::string(n, 'x');
  }
  ASSERT_FALSE(body.empty());

  answerAll(0);
  // Only the body is sent, as the page puts the author's name before it. This answer replaces the
  // empty list set by answerAll, so the thread has exactly one comment.
  answer(kComments, R"({"count": 1, "items": [{"id": "c1", "cmt_id": 999, "uid": 2002, "content": ")" + body +
                        R"(", "object_id": "t1", "object_uid": 2002}]})");
  open(std::make_shared<PostReplyViewController>("t1"));
  ASSERT_TRUE(loaded(1));
  ui.settle();
  const auto row = std::dynamic_pointer_cast<PostReplyCell>(page->contentTableView()->cellForRow({1, 0}));
  ASSERT_TRUE(row);
  const auto mark = markOf(*row);
  ASSERT_TRUE(mark) << ui.describe();
  // Checked again on the page's own row: were the mark elsewhere on the line, the tap would pass
  // without testing the wrapped place.
  ASSERT_EQ(mark->frame().x(), 0);
  ASSERT_TRUE(ui.tap(mark)) << ui.lastFailure();
  ASSERT_FALSE(window->shownAlerts().empty());
  EXPECT_EQ(window->shownAlerts().back()->tag(), PostReplyCellHandler::kDeleteCommentTag);
  EXPECT_EQ(inputText(), "");
}

// A comment says how old it is as its row is drawn: coming back to the page a few minutes on, the
// row reads its new age, with nothing loaded again.
TEST_F(ReplyPageTest, ACommentSaysItsAgeAgainOnComingBackToThePage) {
  answerAll(0);
  answer(kComments, R"({"count": 1, "items": [{"id": "c1", "cmt_id": 999, "uid": 2002, "content": "hi",)"
                    R"( "object_id": "t1", "object_uid": 2002, "op_time": ")" +
                        isoNow() + R"("}]})");
  open(std::make_shared<PostReplyViewController>("t1"));
  ASSERT_TRUE(loaded(1));
  ui.settle();
  // The row is fetched anew on each call, because the table may have drawn another cell since, and
  // a cell kept from before could show the old age.
  const auto shown = [&] {
    const auto row = std::dynamic_pointer_cast<PostReplyCell>(page->contentTableView()->cellForRow({1, 0}));
    return row ? shownText(row->documentView()->document()) : std::string();
  };
  EXPECT_TRUE(shown().ends_with("hi  " + text(ForumPostProgress::kMomentAgoKey))) << shown();
  // Taken before leaving, so that the equal number at the end proves the new age came from drawing
  // alone.
  const auto requests = server.requestCount();

  navigation->pushViewController(std::make_shared<plat::ViewController>(), false);
  ui.settle();
  // Three and a half minutes pass while the page is covered, and only whole minutes count, so the
  // row reads 3.
  time.advance(3min + 30s);
  navigation->popViewController(false);
  ui.settle();
  EXPECT_TRUE(shown().ends_with("hi  " + plat::formatText(text(ForumPostProgress::kBeforeXMinuteKey), {"3"})))
      << shown();
  EXPECT_EQ(server.requestCount(), requests);
}
