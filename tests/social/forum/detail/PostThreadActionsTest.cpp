// What the reader does with the threads of the post detail page over the loopback services:
// deleting a thread or a comment, opening the reply page, and sending replies (text only or with
// pictures), with their failures, resends and removals.

#include <gtest/gtest.h>

#include <chrono>

#include "DetailFixture.h"
#include "contentservice/CSTestSupport.h"
#include "foundation/ZXUSandbox.h"
#include "platform/base/TextFormat.h"
#include "platform/image/ImageObject.h"
#include "platform/ui/Window.h"
#include "social/forum/common/ForumPostProgress.h"
#include "social/forum/detail/PostCommentCell.h"
#include "social/forum/detail/PostCommentCellHandler.h"
#include "social/forum/detail/PostReplyCell.h"
#include "support/LogCapture.h"
#include "support/ReadingTimeSteps.h"
#include "support/RunMainUntil.h"
#include "support/StopOnExit.h"
#include "uikit/QYVLoadFailureView.h"
#include "uikit/media/browser/QYVMultiPhotoController.h"
#include "uikit/richtext/QYVDocument.h"
#include "uikit/richtext/QYVElement.h"

using namespace std::chrono_literals;

namespace {

// Drives the post detail page from tap to request and back: a test queues loopback answers, opens
// a post, acts on a cell, handler or the page itself, then pumps until a notification, a change in
// the list or a failed flag shows the outcome. The fixture keeps what the page pushes in the
// opened list and what it announces in posted, so tests can wait on these records instead of on
// time. Answers are queued before the action that asks for them. Replies being sent and created
// threads share the page's thread list, and threadIds names only the created ones.
class ThreadActionsTest : public PostDetailTest {
 protected:
  void SetUp() override {
    ZXUSandbox::resetShared();
    PostDetailTest::SetUp();
    // The page's own rows and reply flow.
    PostDetailViewController::resetExtensions();
    // The content service addresses lead to the fake service, so session, quick and full upload
    // traffic can be answered and counted here.
    CSEnvironment::setConfiguredURLs(allURLsAt(cs.baseUrl() + "/"));
    CSEnvironment::setServiceEnvironment(2);
    // A stub stands in for the reply page and keeps the arguments it was opened with, which is
    // what the reply tests compare.
    ForumScreenFactory::registerScreen("PostReplyViewController", [this](const plat::Value& arguments) {
      auto reply = std::make_shared<OpenedPage>("PostReplyViewController", arguments);
      // The flag is read while the page is being made, because the tests set it back between
      // pushes; a later read would show only its last value. The null check covers a push made
      // with no detail page at hand.
      hiddenAtPush.push_back(page && page->isNextNavHidden());
      opened.push_back(reply);
      return reply;
    });
    center = plat::NotificationCenter::defaultCenter();
    for (const char* name : {"ThreadDelete", "DeleteComment", "ThreadCreateOrDelete", "deletePostSuccess"})
      tokens.push_back(center->addObserver(
          name, [this, name](const plat::Notification& n) { posted.emplace_back(name, n.object); }));
  }
  // The observers capture this fixture and sit in the shared default center, so they are taken out
  // before the rest is torn down; one left behind would write into a dead object.
  void TearDown() override {
    for (const auto& token : tokens)
      center->removeObserver(token);
    PostDetailTest::TearDown();
    ZXUSandbox::resetShared();
  }
  // Waits for the post first and then for the list, since the replies come by a request of their
  // own and may arrive after the post. The count has to match exactly, so pass the number of
  // threads the answers are to hold.
  void openLoaded(std::size_t threads = 2) {
    answerAll(threads);
    openById();
    ASSERT_TRUE(loaded());
    ASSERT_TRUE(until([&] { return page->postThreadList().size() == threads; }));
  }
  // Threads are drawn in section 3, and the row is the index in the page's thread list, so replies
  // still being sent take up rows too. Gives null when there is no such row or it is drawn by
  // another kind of cell.
  std::shared_ptr<PostCommentCell> threadCell(long row) {
    return std::dynamic_pointer_cast<PostCommentCell>(page->contentTableView()->cellForRow({3, row}));
  }
  // Gives the alert shown last, or null when there was none; it offers the tag, which tells a
  // thread's confirmation from a comment's.
  std::shared_ptr<plat::AlertView> shownAlert() {
    const auto& alerts = window->shownAlerts();
    return alerts.empty() ? nullptr : alerts.back();
  }
  std::vector<std::string> postedNames() const {
    std::vector<std::string> out;
    for (const auto& [name, object] : posted)
      out.push_back(name);
    return out;
  }
  // Gives null both past the end of the list and for an entry that is a created thread. A false
  // result for index 0 therefore means that no reply being sent stands at the front.
  std::shared_ptr<UIForumSendingThreadInfo> sendingEntry(std::size_t index) const {
    return index < page->postThreadList().size()
               ? page->postThreadList()[index].as<UIForumSendingThreadInfo>()
               : nullptr;
  }
  // Fills 4 by 6 pixels of 4 bytes, 96 bytes in all, with one shade. Different shades give
  // pictures with different bytes, so uploads in one test are not copies of each other.
  static plat::Image picture(std::uint8_t shade) {
    return plat::Image::fromPixels(4, 6, plat::Data(4 * 6 * 4, shade), 2);
  }
  // The session value is a marker as well: the picture test searches the log for it to see that it
  // was not written there.
  void answerSession() {
    answer("GET images/sessions", R"({"uid": 1001, "session": "s-secret-1", "path": "/forum/1001"})");
  }
  static std::string createdJSON(const std::string& id) {
    return R"({"id": ")" + id + R"(", "thread_id": 900, "uid": 1001, "post_id": "p1", "article": "mine"})";
  }

  FakeContentService cs;
  std::shared_ptr<plat::NotificationCenter> center;
  std::vector<plat::NotificationCenter::Token> tokens;
  // Each watched notification in the order it came, with its object. Tests wait for this to fill
  // and clear it before a second step, so that an earlier entry can't satisfy the later check.
  std::vector<std::pair<std::string, plat::Value>> posted;
  // One entry for each reply page opened, telling whether the detail page had its next-bar-hidden
  // flag set at that moment.
  std::vector<bool> hiddenAtPush;
};

}  // namespace

// --- deleting ---

TEST_F(ThreadActionsTest, DeletingAThreadConfirmsThenAsksTheServiceAndAnnouncesIt) {
  // The delete button depends on who is signed in; as kAuthor it shows on the thread, which is
  // checked before the tap.
  signIn(kAuthor);
  openLoaded();
  auto cell = threadCell(0);
  ASSERT_TRUE(cell);
  ASSERT_FALSE(cell->deleteButton()->isHidden());
  ASSERT_TRUE(ui.tap(cell->deleteButton())) << ui.lastFailure() << " " << cell->deleteButton()->frame().x();
  auto alert = shownAlert();
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->tag(), PostCommentCellHandler::kDeleteThreadTag);
  EXPECT_EQ(alert->title(), text("ForumCommon.DeleteThreadTitle"));
  // With the gate closed, the answer marked true is held back, so the text shown during the delete
  // can be read before the result replaces it.
  closeGate();
  answer("DELETE threads/t1", std::vector<Answer>{{200, threadJSON("t1", 101), true}});
  ASSERT_TRUE(ui.pressAlertButton(1));
  EXPECT_EQ(hudTexts(), (std::vector<std::string>{text("PostCommentCellHandler.ThreadDeleting")}));
  openGate();
  // The notification is the signal to go on: by then the thread is expected to be off the list and
  // the success text to stand alone, with the progress text gone.
  ASSERT_TRUE(until([&] { return !posted.empty(); }));
  EXPECT_EQ(requestsOf("DELETE threads/t1").size(), 1u);
  EXPECT_EQ(posted[0].first, "ThreadDelete");
  EXPECT_EQ(posted[0].second.stringValue(), "t1");
  EXPECT_EQ(threadIds(), (std::vector<std::string>{"t2"}));
  EXPECT_EQ(hudTexts(), (std::vector<std::string>{text("PostCommentCellHandler.ThreadDeleteSuccess")}));

  // Cancelling sends nothing.
  time.advance(3s);
  ui.runAnimations();
  // The cell is fetched again because t1 has left the list and row 0 now shows t2.
  cell = threadCell(0);
  ASSERT_TRUE(ui.tap(cell->deleteButton())) << ui.lastFailure();
  // Button 0 cancels and button 1 confirms, in this alert as in the others that ask before
  // deleting.
  ASSERT_TRUE(ui.pressAlertButton(0));
  ui.settle();
  EXPECT_EQ(requestsOf("DELETE threads/t2").size(), 0u);
}

// A 404 with the thread-deleted code counts as done: the thread is announced and dropped as after
// a success, and only the text differs. Another error code leaves the list alone and announces
// nothing.
TEST_F(ThreadActionsTest, AThreadAlreadyGoneIsDroppedWithItsTextAndOtherErrorsKeepIt) {
  signIn(kAuthor);
  openLoaded();
  answer("DELETE threads/t1", R"({"code": "FORUM/THREAD_DEL", "message": "gone"})", 404);
  threadCell(0)->onClickDeleteButton();
  ASSERT_TRUE(ui.pressAlertButton(1));
  ASSERT_TRUE(until([&] { return !posted.empty(); }));
  EXPECT_EQ(posted[0].first, "ThreadDelete");
  EXPECT_EQ(hudTexts(), (std::vector<std::string>{text("PostCommentCellHandler.ThreadNotExist")}));
  EXPECT_EQ(threadIds(), (std::vector<std::string>{"t2"}));

  // Emptied so that the later check for no notification speaks of t2 alone.
  posted.clear();
  answer("DELETE threads/t2", R"({"code": "FORUM/SERVER_BUSY", "message": "busy"})", 500);
  threadCell(0)->onClickDeleteButton();
  ASSERT_TRUE(ui.pressAlertButton(1));
  // A failed delete posts nothing to wait for, so the end is read from two signs: the request has
  // arrived, and the one text on show is no longer the progress text.
  ASSERT_TRUE(until([&] {
    return requestsOf("DELETE threads/t2").size() == 1 && hudTexts().size() == 1 &&
           hudTexts()[0] != text("PostCommentCellHandler.ThreadDeleting");
  }));
  EXPECT_TRUE(posted.empty());
  EXPECT_EQ(threadIds(), (std::vector<std::string>{"t2"}));
}

TEST_F(ThreadActionsTest, ForbiddenDeletesOnlyAlert) {
  signIn(kAuthor);
  openLoaded();
  // This is a copy of the page's section, so changing it has no effect until it is put into the
  // post's own sectionInfo, where the handler is expected to find it.
  auto section = page->sectionInfo();
  section.forbidOperArray = {"thread_del", "comment_del"};
  page->uiForumPostInfo()->sectionInfo = section;
  auto cell = threadCell(0);
  cell->onClickDeleteButton();
  auto alert = ui.currentAlert();
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->message, text("ForumComponent.DeleteThread.Forbide"));
  // One button only: the alert informs and leaves nothing to confirm, so no request can follow
  // from it.
  EXPECT_EQ(alert->buttons, (std::vector<std::string>{text("ForumCommon.GetTip")}));
  ui.pressAlertButton(0);

  // The handler for thread cells is reached by walking three steps along the chain from the base
  // handler. The cast and the check after it catch a change in the order of the chain.
  const auto handler = std::dynamic_pointer_cast<PostCommentCellHandler>(
      page->baseCellHandler()->nextHandler()->nextHandler()->nextHandler());
  ASSERT_TRUE(handler);
  // Called directly with the comment's id, its thread's id and the post, so no comment row has to
  // be on screen.
  handler->deleteReply("c1", "t1", page->uiForumPostInfo());
  alert = ui.currentAlert();
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->message, text("ForumComponent.DeleteReply.Forbide"));
  // This alert's button carries a fixed word, unlike the thread's alert above, whose button comes
  // from the localized texts.
  EXPECT_EQ(alert->buttons, (std::vector<std::string>{"取消"}));
  ui.pressAlertButton(0);
  ui.settle();
  EXPECT_TRUE(requestsOf("DELETE threads/t1").empty());
}

// The comment's not-found code is treated like a success, so DeleteComment is still announced. Its
// object is a dictionary with the comment's id and the thread's id, where ThreadDelete carries the
// bare thread id.
TEST_F(ThreadActionsTest, DeletingACommentConfirmsAndAGoneCommentIsStillDropped) {
  signIn(kAuthor);
  openLoaded();
  const auto handler = std::dynamic_pointer_cast<PostCommentCellHandler>(
      page->baseCellHandler()->nextHandler()->nextHandler()->nextHandler());
  ASSERT_TRUE(handler);
  answer("DELETE comments/c1", R"({"code": "INTERACTION/COMMENT_NOT_FOUND", "message": "gone"})", 404);
  handler->deleteReply("c1", "t1", page->uiForumPostInfo());
  ASSERT_TRUE(shownAlert());
  EXPECT_EQ(shownAlert()->tag(), PostCommentCellHandler::kDeleteCommentTag);
  ASSERT_TRUE(ui.pressAlertButton(1));
  // A second confirmation for another thread meanwhile does not redirect the first answer.
  handler->deleteReply("c2", "t2", page->uiForumPostInfo());
  ASSERT_TRUE(until([&] { return !posted.empty(); }));
  ASSERT_EQ(posted[0].first, "DeleteComment");
  EXPECT_EQ(posted[0].second["id"].stringValue(), "c1");
  EXPECT_EQ(posted[0].second["object_id"].stringValue(), "t1");
  EXPECT_EQ(requestsOf("DELETE comments/c1").size(), 1u);
  // Closes the second confirmation, which is still open, without deleting c2.
  ui.pressAlertButton(0);
}

// The id to delete must belong to each request and not to the handler. With one shared field,
// confirming c9 while t1 is in flight would make the late answer announce the wrong id.
TEST_F(ThreadActionsTest, AThreadDeleteInFlightKeepsItsOwnIdWhenACommentDeleteIsConfirmed) {
  signIn(kAuthor);
  openLoaded();
  // The held answer keeps the thread's delete in flight until the comment's confirmation is up,
  // which fixes the order this test depends on.
  closeGate();
  answer("DELETE threads/t1", std::vector<Answer>{{200, threadJSON("t1", 101), true}});
  threadCell(0)->onClickDeleteButton();
  ASSERT_TRUE(ui.pressAlertButton(1));
  const auto handler = std::dynamic_pointer_cast<PostCommentCellHandler>(
      page->baseCellHandler()->nextHandler()->nextHandler()->nextHandler());
  handler->deleteReply("c9", "t2", page->uiForumPostInfo());
  openGate();
  ASSERT_TRUE(until([&] { return !posted.empty(); }));
  EXPECT_EQ(posted[0].second.stringValue(), "t1");
  ui.pressAlertButton(0);
}

// --- the reply page ---

TEST_F(ThreadActionsTest, TheReplyButtonHandsThePostAndSectionTheOtherEntriesOnlyTheThread) {
  openLoaded();
  auto cell = threadCell(0);
  ASSERT_TRUE(ui.tap(cell->replyButton())) << ui.lastFailure();
  ASSERT_EQ(opened.size(), 1u);
  // The pointers are compared, so the reply page has to get the very thread and post objects the
  // page holds, not equal copies.
  EXPECT_EQ(opened[0]->arguments["threadInfo"].as<UIForumThreadInfo>(), thread(0));
  EXPECT_EQ(opened[0]->arguments["uiPostInfo"].as<UIForumPostInfo>(), page->uiForumPostInfo());
  EXPECT_EQ(opened[0]->arguments["sectionID"].stringValue(), "s1");
  EXPECT_EQ(hiddenAtPush, (std::vector<bool>{true}));

  auto comment = std::make_shared<UIForumCommentInfo>();
  comment->commentInfo.uuid = "c1";
  // Set back to false so that the next two pushes must set the flag themselves; otherwise the
  // value left by the first one would satisfy the last check.
  page->setIsNextNavHidden(false);
  cell->moreReply();
  // Cast to the delegate interface here, as commitReply is called the way a cell calls it.
  const auto handler = std::dynamic_pointer_cast<PostCommentCellDelegate>(
      page->baseCellHandler()->nextHandler()->nextHandler()->nextHandler());
  handler->commitReply(*cell, comment);
  ASSERT_EQ(opened.size(), 3u);
  // The entry from the cell's more line passes the thread alone, and the one from a comment adds
  // that comment. Neither passes the post or the section, so the reply page can't count on those
  // arguments.
  EXPECT_TRUE(opened[1]->arguments["uiPostInfo"].isNull());
  EXPECT_TRUE(opened[1]->arguments["sectionID"].isNull());
  EXPECT_TRUE(opened[1]->arguments["subComment"].isNull());
  EXPECT_EQ(opened[2]->arguments["subComment"].as<UIForumCommentInfo>(), comment);
  EXPECT_TRUE(opened[2]->arguments["uiPostInfo"].isNull());
  EXPECT_EQ(hiddenAtPush, (std::vector<bool>{true, true, true}));
}

// --- sending ---

TEST_F(ThreadActionsTest, ATextReplyShowsAtOnceIsCreatedWithoutUploadAndTakesItsPlace) {
  openLoaded();
  answer("POST threads", createdJSON("t9"));
  page->sendComment("my reply", {}, {});
  // Checked before anything is pumped: the entry has to be in the list when sendComment returns,
  // ahead of the loaded threads.
  ASSERT_TRUE(sendingEntry(0));
  EXPECT_EQ(sendingEntry(0)->contentText, "my reply");
  EXPECT_EQ(sendingEntry(0)->uid, kReader);
  // The entry being sent is not counted by threadIds, so a third id can appear only when the
  // created thread has joined the list.
  ASSERT_TRUE(until([&] { return threadIds().size() == 3; }));
  // The reply waits at the front while it is sent, but the created thread goes to the end, after
  // t1 and t2.
  EXPECT_EQ(threadIds(), (std::vector<std::string>{"t1", "t2", "t9"}));
  EXPECT_FALSE(sendingEntry(0));
  const auto sent = requestsOf("POST threads");
  ASSERT_EQ(sent.size(), 1u);
  const auto body = plat::Value::fromJSON(sent[0].body);
  EXPECT_EQ(body["article"].stringValue(), "my reply");
  EXPECT_EQ(body["content_category"].stringValue(), "TEXT");
  EXPECT_TRUE(body["image_list"].isNull());
  // The addition field is JSON text inside the JSON body, so it is parsed a second time before its
  // section id can be compared.
  EXPECT_EQ(plat::Value::fromJSON(body["addition"].stringValue()),
            plat::Value::dictionary({{"sectionId", "s1"}}));
  // Without pictures the upload path is not entered at all: no session is asked for, and neither
  // kind of upload is tried.
  EXPECT_TRUE(requestsOf("GET images/sessions").empty());
  EXPECT_TRUE(cs.requests("POST", "/v0.1/upload").empty());
  EXPECT_TRUE(cs.requests("POST", "/v0.1/dentries/actions/quick").empty());
  EXPECT_EQ(page->uiForumPostInfo()->postInfo.commentNum, 1u);
  EXPECT_EQ(postedNames(), (std::vector<std::string>{"ThreadCreateOrDelete"}));
}

// Adding the new thread behind a partly loaded list would put it before threads not yet fetched.
// It is left out of the list, and only the count goes up, from 12 to 13.
TEST_F(ThreadActionsTest, WhileNotEveryThreadIsHeldTheCreatedOneIsLeftForPaging) {
  openLoaded();
  // The post claims 12 comments while 2 threads are held, which makes the list incomplete.
  page->uiForumPostInfo()->postInfo.commentNum = 12;
  answer("POST threads", createdJSON("t9"));
  page->sendComment("my reply", {}, {});
  ASSERT_TRUE(until([&] { return !posted.empty(); }));
  EXPECT_EQ(threadIds(), (std::vector<std::string>{"t1", "t2"}));
  // The whole list is counted here, and not just the created ids, to show that the entry being
  // sent is gone as well.
  EXPECT_EQ(page->postThreadList().size(), 2u);
  EXPECT_EQ(page->uiForumPostInfo()->postInfo.commentNum, 13u);
}

TEST_F(ThreadActionsTest, PicturesGoUpInOrderAndTheFirstFailureFailsTheWholeReply) {
  openLoaded();
  answerSession();
  // The second picture is refused in both the quick and the full upload.
  int uploads = 0;
  cs.server().post("/v0.1/upload", [&](const LoopbackHttpRequest&, LoopbackHttpResponse& response) {
    ++uploads;
    response.contentType = "application/json";
    // Counting calls picks the picture: call 1 stores the first, call 2 refuses the second. The
    // count staying at 2 then proves that the third was not tried after the failure.
    if (uploads == 2) {
      response.status = 500;
      response.body = FakeContentService::errorBody("CS/STORE_FAILED");
      return;
    }
    response.body = R"({"dentry_id": "d)" + std::to_string(uploads) + R"(", "name": "x.jpg"})";
  });
  // Declared after the counter and so destroyed before it: the server stops while the variable its
  // handler refers to still exists, even when an assertion leaves the test early.
  const support::StopOnExit stopFirst(cs.server());
  // Has to exist before the send, as the lines looked for are written during the upload.
  LogCapture log;
  page->sendComment("three pictures", {picture(1), picture(2), picture(3)}, {});
  ASSERT_TRUE(until([&] { return sendingEntry(0) && sendingEntry(0)->isFailed; }));
  EXPECT_EQ(uploads, 2);
  // The thread is created only after its pictures are up, so a failed picture means no thread
  // without it reaches the service.
  EXPECT_TRUE(requestsOf("POST threads").empty());
  const std::string lines = log.all();
  EXPECT_NE(lines.find("上传 2/3 张图片失败"), std::string::npos) << lines;
  EXPECT_EQ(lines.find("s-secret-1"), std::string::npos) << lines;
  // The failed entry keeps all three pictures, also the one already stored, so that a resend has
  // the whole reply to work with.
  EXPECT_EQ(sendingEntry(0)->imageArr.size(), 3u);
  auto cell = threadCell(0);
  ASSERT_TRUE(cell);
  EXPECT_EQ(cell->floorLabel()->text(), text(PostCommentCell::kResendKey));
}

TEST_F(ThreadActionsTest, AResendGoesFirstWithItsOwnPicturesAndARemovalSendsNothing) {
  openLoaded();
  answerSession();
  const std::string busy = R"({"code": "FORUM/SERVER_BUSY", "message": "busy"})";
  // The answers are used in order: the first two sends fail and the third, which is the resend,
  // succeeds.
  answer("POST threads", std::vector<Answer>{{500, busy}, {500, busy}, {200, createdJSON("t9")}});
  page->sendComment("first", {picture(1)}, {});
  ASSERT_TRUE(until([&] { return sendingEntry(0) && sendingEntry(0)->isFailed; }));
  const auto failed = sendingEntry(0);
  page->sendComment("second", {picture(2), picture(3)}, {});
  // The first entry is failed already, so waiting for a failed front alone would end at once; the
  // front must also be another entry.
  ASSERT_TRUE(until([&] { return sendingEntry(0) != failed && sendingEntry(0)->isFailed; }));
  ASSERT_EQ(sendingEntry(1), failed);
  // One picture for the first reply and two for the second make three calls.
  EXPECT_EQ(cs.requests("POST", "/v0.1/dentries/actions/quick").size(), 3u);

  // Its status text sends it again: it moves to the front and carries only its own picture. The
  // front is read as the resend is handled: the tap settles the main queue, and on a slow machine
  // the loopback answer may already have taken the entry off the list by the time it returns.
  time.advance(support::seconds(support::kPastAnyNotice));
  ui.runAnimations();
  auto cell = threadCell(1);
  ASSERT_TRUE(cell);
  std::shared_ptr<UIForumSendingThreadInfo> frontAtResend;
  // Starts as true so that the check below fails if the resend notification doesn't come.
  bool failedAtResend = true;
  const auto resent =
      center->addObserver(PostDetailViewController::kCommentResend, [&](const plat::Notification&) {
        frontAtResend = sendingEntry(0);
        failedAtResend = failed->isFailed;
      });
  ASSERT_TRUE(ui.tap(cell->floorLabel())) << ui.lastFailure();
  // The observer refers to local variables, so it is removed before they go out of scope.
  center->removeObserver(resent);
  EXPECT_EQ(frontAtResend, failed);
  EXPECT_FALSE(failedAtResend);
  ASSERT_TRUE(until([&] { return requestsOf("POST threads").size() == 3 && threadIds().size() == 3; }));
  const auto body = plat::Value::fromJSON(requestsOf("POST threads")[2].body);
  EXPECT_EQ(body["article"].stringValue(), "first");
  // The list is text parted by commas, so text that is not empty and holds no comma means exactly
  // one picture.
  EXPECT_EQ(body["image_list"].stringValue().find(','), std::string::npos);
  EXPECT_FALSE(body["image_list"].stringValue().empty());
  // The resend uploads its picture again instead of keeping the earlier result: 3 calls before, 4
  // now.
  EXPECT_EQ(cs.requests("POST", "/v0.1/dentries/actions/quick").size(), 4u);
  EXPECT_EQ(sendingEntry(0)->contentText, "second");

  // A failed entry removed by its delete button goes without a request.
  auto gone = std::make_shared<UIForumSendingThreadInfo>();
  gone->isFailed = true;
  gone->uid = kReader;
  page->mutablePostThreadList().insert(page->mutablePostThreadList().begin(), plat::Value(gone));
  // The entry was put into the list behind the page's back, so the table must be reloaded before
  // it has a row for it.
  page->reloadTable();
  cell = threadCell(0);
  ASSERT_FALSE(cell->deleteButton()->isHidden());
  const auto before = server.requestCount();
  ASSERT_TRUE(ui.tap(cell->deleteButton())) << ui.lastFailure();
  ui.settle();
  EXPECT_NE(sendingEntry(0), gone);
  // What is left is the failed second reply and the threads t1, t2 and t9.
  EXPECT_EQ(page->postThreadList().size(), 4u);
  EXPECT_EQ(server.requestCount(), before);
}

// The post-deleted code is not an ordinary failure: the page announces that the post is gone,
// shows its text and leaves after a delay. The reply stays in the list as failed.
TEST_F(ThreadActionsTest, AReplyToAGonePostClosesThePageAfterOneSecond) {
  openLoaded();
  answer("POST threads", R"({"code": "FORUM/POST_DEL", "message": "gone"})", 404);
  page->sendComment("late", {}, {});
  ASSERT_TRUE(until([&] { return !posted.empty(); }));
  EXPECT_EQ(posted[0].first, "deletePostSuccess");
  EXPECT_EQ(posted[0].second.stringValue(), "p1");
  EXPECT_EQ(hudTexts(), (std::vector<std::string>{text(PostDetailViewController::kSendNoPostKey)}));
  EXPECT_TRUE(sendingEntry(0)->isFailed);
  // The two steps pin the delay from both sides: at 999 ms the page is still on top, and at 1000
  // ms it has closed.
  time.advance(999ms);
  EXPECT_EQ(navigation->topViewController(), page);
  time.advance(1ms);
  ui.settle();
  EXPECT_EQ(navigation->topViewController(), root);
}

// The first page of replies must be merged into the list and not replace it, or a reply sent early
// would vanish when the page arrives.
TEST_F(ThreadActionsTest, AReplySentBeforeTheFirstPageSurvivesThatPage) {
  closeGate();
  answerAll();
  // Takes the place of the thread answer queued by answerAll, so that only the replies' page waits
  // for the gate while the post itself comes through.
  answer(kThreads, std::vector<Answer>{{200, threadsJSON(2), true}});
  // A failing send keeps the entry in the list, so it is still there to be checked once the page
  // has come.
  answer("POST threads", R"({"code": "FORUM/SERVER_BUSY", "message": "busy"})", 500);
  openById();
  // The replies' page is held back: the main queue alone runs meanwhile (a settle would wait for
  // the held page).
  ASSERT_TRUE(
      support::runMainUntil(support::Pump::MainQueue, [&] { return page->uiForumPostInfo() != nullptr; }));
  page->sendComment("early", {}, {});
  ASSERT_TRUE(support::runMainUntil(support::Pump::MainQueue,
                                    [&] { return sendingEntry(0) && sendingEntry(0)->isFailed; }));
  EXPECT_TRUE(threadIds().empty()) << "the first page came before the reply";
  openGate();
  ASSERT_TRUE(until([&] { return threadIds().size() == 2; }));
  ASSERT_TRUE(sendingEntry(0));
  EXPECT_EQ(sendingEntry(0)->contentText, "early");
}

// A post opened offline has no replies loaded; a reply sent once the network is back stays on
// show, and the page then loads the post and its replies, the earlier one and the new one.
TEST_F(ThreadActionsTest, AReplySentOnAPostOpenedOfflineStaysAndThePageLoadsItsReplies) {
  plat::Reachability::shared()->setStatus(plat::Reachability::Status::NotReachable);
  answerAll(1);
  openById();
  ui.settle();
  ASSERT_EQ(server.requestCount(), 0u);

  plat::Reachability::shared()->setStatus(plat::Reachability::Status::ReachableViaWiFi);
  // Closed before anything is pumped after the network's return, so the replies' page can't arrive
  // ahead of the created reply.
  closeGate();
  answer(kThreads, std::vector<Answer>{{200, threadsJSON(2), true}});
  // The created reply has the id t2, which the held page contains as well. The final list of t1
  // and t2 shows that the page puts t1 in its place and doesn't list t2 twice.
  answer("POST threads", createdJSON("t2"));
  page->sendComment("my reply", {}, {});
  // The replies' page is held back: the main queue alone runs meanwhile.
  ASSERT_TRUE(support::runMainUntil(support::Pump::MainQueue, [&] { return !threadIds().empty(); }));
  EXPECT_EQ(threadIds(), (std::vector<std::string>{"t2"}));
  EXPECT_FALSE(sendingEntry(0));
  openGate();
  ASSERT_TRUE(until([&] { return threadIds().size() == 2; }));
  EXPECT_EQ(threadIds(), (std::vector<std::string>{"t1", "t2"}));
  ASSERT_TRUE(page->uiForumPostInfo());
}

// A post opened offline says under it that its replies could not load, with the button that asks
// again; the network's return asks for the post and its replies by itself, and they show.
TEST_F(ThreadActionsTest, RepliesThatCouldNotLoadOfflineSaySoAndLoadWhenTheNetworkReturns) {
  plat::Reachability::shared()->setStatus(plat::Reachability::Status::NotReachable);
  answerAll(2);
  openById();
  ui.settle();
  ASSERT_EQ(server.requestCount(), 0u);
  auto failure = QYVLoadFailureView::shownIn(*page->contentTableView());
  ASSERT_TRUE(failure);
  // The words of the device's language, English here.
  EXPECT_EQ(failure->messageLabel()->text(), "No network connection. Please check your network settings");
  EXPECT_EQ(failure->retryButton()->currentTitle(), "Try again");

  // The retry button is not pressed, so the load that follows comes from the change of status
  // alone.
  plat::Reachability::shared()->setStatus(plat::Reachability::Status::ReachableViaWiFi);
  ASSERT_TRUE(until([&] { return threadIds().size() == 2; }));
  EXPECT_EQ(threadIds(), (std::vector<std::string>{"t1", "t2"}));
  ASSERT_TRUE(page->uiForumPostInfo());
  EXPECT_FALSE(QYVLoadFailureView::shownIn(*page->contentTableView()));
}

// The post came but its replies' page failed: the replies say so under the post, and the
// network's return asks for them again.
TEST_F(ThreadActionsTest, RepliesWhosePageFailedSaySoAndAreAskedAgainWhenTheNetworkReturns) {
  answerAll(2);
  answer(kThreads, R"({"code": "FORUM/SERVER_BUSY", "message": "busy"})", 500);
  openById();
  ASSERT_TRUE(until([&] { return QYVLoadFailureView::shownIn(*page->contentTableView()) != nullptr; }));
  EXPECT_TRUE(threadIds().empty());
  // Taken after the failure, so a higher number at the end can come only from asking again.
  const std::size_t asked = server.requestCount();

  // Queued before the network comes back, because the new request goes out on that change.
  answer(kThreads, threadsJSON(2));
  plat::Reachability::shared()->setStatus(plat::Reachability::Status::NotReachable);
  // Lets the page handle the loss of the network as a change of its own before the return is set.
  ui.settle();
  plat::Reachability::shared()->setStatus(plat::Reachability::Status::ReachableViaWiFi);
  ASSERT_TRUE(until([&] { return threadIds().size() == 2; }));
  EXPECT_GT(server.requestCount(), asked);
  EXPECT_FALSE(QYVLoadFailureView::shownIn(*page->contentTableView()));
}

TEST_F(ThreadActionsTest, LinksAndPicturesOfAThreadOpenTheirPages) {
  answerAll(0);
  answer(kThreads, itemsJSON({R"({"id": "t1", "thread_id": 101, "uid": 1002, "post_id": "p1", "floor": 1,)"
                              R"( "article": "see http://example.org/a", "image_list": "d0,d1"})"}));
  openById();
  ASSERT_TRUE(loaded());
  ASSERT_TRUE(until([&] { return page->postThreadList().size() == 1; }));
  auto cell = threadCell(0);
  ASSERT_TRUE(cell);
  // Looks through the parsed text for its link. A document without child elements gives an empty
  // list, so the search then ends with null and the check below reports it.
  std::shared_ptr<QYVElement> link;
  for (const auto& element : thread(0)->document->childElements.value_or(std::vector<QYVElementPtr>{}))
    if (std::dynamic_pointer_cast<QYVLinkElement>(element)) link = element;
  ASSERT_TRUE(link);
  const auto button = std::dynamic_pointer_cast<plat::Button>(cell->viewForElement(link));
  ASSERT_TRUE(button);
  // The link is drawn as a button with a general title and does not show the address.
  EXPECT_EQ(button->currentTitle(), text("ForumCommon.URLTip"));
  button->sendActionsForControlEvents(plat::kTouchUpInside);
  ui.runAnimations();
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0]->className(), "QYVWebViewController");
  // The web page is pushed without hiding the bar, unlike the reply page.
  EXPECT_FALSE(page->isNextNavHidden());
  navigation->popViewController(false);
  ui.settle();

  // Fetched again after coming back, as the table may have drawn its rows anew.
  cell = threadCell(0);
  const auto& tiles = cell->commentPictureView()->subviews();
  ASSERT_EQ(tiles.size(), 2u);
  ASSERT_TRUE(ui.tap(tiles[1])) << ui.lastFailure();
  ui.runAnimations();
  const auto browser = std::dynamic_pointer_cast<QYVMultiPhotoController>(navigation->topViewController());
  ASSERT_TRUE(browser);
  // The index counts from 0, so the second tile opens the browser at 1.
  EXPECT_EQ(browser->photoIndex(), 1);
}

// A floor and the comments under it say how old they are as they are drawn: a minute on the
// page, "刚刚" becomes "1分钟前" on both, with nothing loaded again.
TEST_F(ThreadActionsTest, AFloorAndItsCommentsSayHowOldTheyAreAsTheMinutesPass) {
  const std::string now = isoNow();
  answerAll(1);
  answer(kThreads, itemsJSON({R"({"id": "t1", "thread_id": 101, "uid": 1002, "post_id": "p1",)"
                              R"( "article": "reply", "created_at": ")" +
                              now + R"("})"}));
  // The comments are keyed by their thread's id, here t1, and carry a time of their own, which is
  // the same moment as the floor's.
  answer(kComments, R"({"t1": {"count": 1, "items": [{"id": "c1", "uid": 1002, "content": "hi",)"
                    R"( "object_id": "t1", "op_time": ")" +
                        now + R"("}]}})");
  openById();
  ASSERT_TRUE(loaded());
  ASSERT_TRUE(until([&] { return thread(0) && thread(0)->commentArray.size() == 1; }));
  ui.settle();
  // Finds the row afresh at each call, so the text read after the minute is the one then on show.
  // Gives an empty string when the floor or its row is not drawn, and that fails the ending check.
  const auto comment = [&] {
    const auto floor = threadCell(0);
    const auto row =
        floor ? std::dynamic_pointer_cast<PostReplyCell>(floor->replyTableView()->cellForRow({0, 0}))
              : nullptr;
    return row ? shownText(row->documentView()->document()) : std::string();
  };
  const std::string moment = text(ForumPostProgress::kMomentAgoKey);
  const std::string minute = plat::formatText(text(ForumPostProgress::kBeforeXMinuteKey), {"1"});
  ASSERT_TRUE(threadCell(0));
  EXPECT_EQ(threadCell(0)->commentTimeLabel()->text(), moment);
  EXPECT_TRUE(comment().ends_with("hi  " + moment)) << comment();
  // Noted so that the check after the minute can show that the new texts came from the clock and
  // not from a request.
  const auto requests = server.requestCount();

  time.advance(60s);
  ui.settle();
  EXPECT_EQ(threadCell(0)->commentTimeLabel()->text(), minute);
  EXPECT_TRUE(comment().ends_with("hi  " + minute)) << comment();
  EXPECT_EQ(server.requestCount(), requests);
}
