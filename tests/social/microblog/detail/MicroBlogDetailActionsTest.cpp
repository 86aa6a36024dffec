// The detail page's actions: the bottom bar, the more-actions sheet and the row menus.
#include <gtest/gtest.h>

#include "DetailPageFixture.h"
#include "support/ReadingTimeSteps.h"

namespace {

using namespace std::chrono_literals;

// Adds the steps that nearly every action test begins with: load a page, wait out a toast, press a
// menu entry by its title.
class DetailActionsTest : public DetailPageTest {
 protected:
  // A loaded page of a post by `author` with its first comment page answered.
  std::shared_ptr<Page> loadedPage(MicroblogInfo shown, std::vector<CmtIrtComment> firstComments = {}) {
    // The detail fetch returns the same record the page was opened with, so the background loading
    // doesn't change the post under test.
    posts->detail = shown;
    auto page = openWith(shown);
    // Comments are answered only if the page asked for them; otherwise the given rows are dropped.
    if (!comments->pages.empty()) answerComments(0, std::move(firstComments));
    return page;
  }
  // Toasts cover the page until their time is up.
  void hideToasts() {
    // Moves the test's clock and doesn't wait in real time. Without it the next tap could land on
    // the toast and not on the bar.
    time.advance(support::seconds(support::kPastAnyNotice));
    ui.settle();
  }
  std::vector<std::pair<std::string, plat::Value>> praiseEvents() {
    // Praise and withdrawal are both declared with the handler "praised", so the result holds the
    // two kinds together.
    return componentRecord().heard("praised");
  }
  bool pressMenu(const std::shared_ptr<Page>& page, const std::string& title) {
    const auto titles = menuTitles(page);
    const auto found = std::find(titles.begin(), titles.end(), title);
    // A missing title gives false and not a wrong press, so the caller's ASSERT_TRUE fails at the
    // right place.
    if (found == titles.end()) return false;
    // Titles come in button order, so the distance from the start is the button's index.
    const bool pressed = page->menu()->pressButton(static_cast<long>(found - titles.begin()));
    ui.settle();
    return pressed;
  }
};

// ---- praise

TEST_F(DetailActionsTest, PraiseAndWithdrawShowAtOnceAndTellTheContainerOnlyWhatTheServerAccepted) {
  // Two mirrored cases: a post not yet praised and one already praised, both starting from a count
  // of 3.
  struct Case {
    bool praisedBefore;
    std::uint32_t countBefore;
    const char* request;
    const char* notification;
    const char* event;
  };
  const Case cases[] = {
      {false, 3, "praise", "MicroBlogAddPraise p1", "microblog_praise_microblog"},
      {true, 3, "cancel", "MicroBlogDeletePraise p1", "microblog_cancelPraise_microblog"},
  };
  for (const auto& c : cases) {
    // The fixture lives through the whole loop, so what the first case recorded is dropped before
    // the second is counted.
    interactions->calls.clear();
    heard.clear();
    {
      // The component's record is shared outside the fixture and guarded by its own mutex, so the
      // lock is kept to this short block.
      std::lock_guard lock(componentRecord().mutex);
      componentRecord().events.clear();
    }
    auto shown = record("p1", 42);
    shown.praiseNumber = c.countBefore;
    shown.isPraised = c.praisedBefore;
    shown.scopeType = "2";
    shown.scopeID = "c9";
    // The counter repeats the post's state, so the loaded page starts from the same count
    // whichever of the two it takes.
    CmtIrtObjectCounter counter;
    counter.praiseNum = c.countBefore;
    counter.isPraised = c.praisedBefore;
    counters->answer = counter;
    const auto page = loadedPage(shown);
    ASSERT_TRUE(ui.tap(page->bottomView()->praiseButton())) << c.request;
    const auto& post = page->uiMicroBlog()->microblog;
    EXPECT_EQ(post.isPraised, !c.praisedBefore) << c.request;
    // Checked before the server has answered: 3 becomes 4 for a praise and 2 for a withdrawal.
    EXPECT_EQ(post.praiseNumber, c.praisedBefore ? c.countBefore - 1 : c.countBefore + 1) << c.request;
    EXPECT_EQ(heard, std::vector<std::string>{c.notification}) << c.request;
    EXPECT_EQ(page->headerView()->praiseButton()->countLabel()->text(),
              std::to_string(c.praisedBefore ? c.countBefore - 1 : c.countBefore + 1))
        << c.request;
    const auto sent = interactions->of(c.request);
    ASSERT_EQ(sent.size(), 1u) << c.request;
    // Only a praise carries a body. A withdrawal names its target by business type, object type
    // and id, which the other branch checks.
    if (sent[0].body) {
      EXPECT_EQ(sent[0].body->interactionType.value_or(""), "PRAISE");
      EXPECT_EQ(sent[0].body->businessType.value_or(""), "MICROBLOG");
      EXPECT_EQ(sent[0].body->objectType.value_or(""), "OBJECT");
      EXPECT_EQ(sent[0].body->objectID.value_or(""), "p1");
      EXPECT_EQ(sent[0].body->objectUID, 42u);
      EXPECT_EQ(sent[0].body->scopeId.value_or(""), "c9");
      EXPECT_EQ(sent[0].body->scopeType.value_or(""), "2");
    } else {
      EXPECT_EQ(sent[0].biz + " " + sent[0].type + " " + sent[0].id, "MICROBLOG OBJECT p1");
    }
    // The post and the notification changed on the tap, but the container hears nothing until the
    // server accepts. Sending the event earlier would report praises that are later refused.
    EXPECT_TRUE(praiseEvents().empty()) << c.request;
    sent[0].done(CmtIrtInterAction());
    ui.settle();
    const auto events = praiseEvents();
    ASSERT_EQ(events.size(), 1u) << c.request;
    EXPECT_EQ(events[0].second["uid"].unsignedLongLongValue(), kMe);
    EXPECT_EQ(events[0].second["id"].stringValue(), "p1");
    EXPECT_EQ(events[0].second["puid"].unsignedLongLongValue(), 42u);
    // The size check makes an extra field in the event fail the test, beside the three read above.
    EXPECT_EQ(events[0].second.size(), 3u);
    // Still one request after the answer: what the server accepted is what the page shows, so no
    // follow-up is needed.
    EXPECT_EQ(interactions->calls.size(), 1u) << c.request;
    // Leaves the page so the next case opens a new one over the root.
    navigation->popViewController(false);
    ui.settle();
  }
}

TEST_F(DetailActionsTest, TheLocalPraiserRowExistsOnlyOnceTheTabWasShownAndAWithdrawalTakesTheLastOwnRow) {
  auto shown = record("p1", 42);
  const auto page = loadedPage(shown);
  ASSERT_TRUE(ui.tap(page->bottomView()->praiseButton()));
  // There is no list to add a row to until the tab has been shown, so only the count changes.
  EXPECT_FALSE(page->praiseList());  // the praises tab was never shown
  EXPECT_EQ(page->uiMicroBlog()->microblog.praiseNumber, 1u);
  interactions->of("praise")[0].done(CmtIrtInterAction());
  ui.settle();

  ASSERT_TRUE(ui.tap(page->headerView()->praiseButton()));
  CmtIrtInterActionList list;
  list.count = 3;
  // Two rows belong to the user, on both sides of user 5, so the test can tell which one a
  // withdrawal removes.
  list.interactionList = {praiser(kMe, 1), praiser(5, 2), praiser(kMe, 3)};
  interactions->of("list")[0].page(list);
  ui.settle();
  ASSERT_TRUE(ui.tap(page->bottomView()->praiseButton()));  // withdraw
  // The later own row goes and {7, 5} is left.
  EXPECT_EQ(praiserIds(page), (std::vector<std::uint64_t>{kMe, 5}));
  // The page's count was 1 before the list came. The list's count of 3 replaced it, and 3 - 1 = 2;
  // without the list the withdrawal would have given 0.
  EXPECT_EQ(page->uiMicroBlog()->microblog.praiseNumber, 2u);
  interactions->of("cancel")[0].done(CmtIrtInterAction());
  ui.settle();
  ASSERT_TRUE(ui.tap(page->bottomView()->praiseButton()));
  // A new praise puts its row at the front, before the own row that the server had sent.
  EXPECT_EQ(praiserIds(page), (std::vector<std::uint64_t>{kMe, kMe, 5}));
  EXPECT_EQ(listCells(page), (std::vector<std::string>(3, "praiseCell")));
}

TEST_F(DetailActionsTest, ARefusedPraiseIsPutBackAndTapsWhileARequestRunsSendAtMostOneMore) {
  auto shown = record("p1", 42);
  shown.praiseNumber = 2;
  CmtIrtObjectCounter counter;
  counter.praiseNum = 2;
  counters->answer = counter;
  const auto page = loadedPage(shown);
  const auto& post = page->uiMicroBlog()->microblog;
  ASSERT_TRUE(ui.tap(page->headerView()->praiseButton()));
  // Shows the praises tab with two other people, so that the own row added by a praise, and taken
  // away by the refusal, can be seen in the list.
  interactions->of("list")[0].page(CmtIrtInterActionList{std::nullopt, 2, {praiser(5, 1), praiser(6, 2)}});
  ui.settle();

  // Praise, withdraw, praise: one request; the server refuses it.
  for (int i = 0; i < 3; ++i)
    ASSERT_TRUE(ui.tap(page->bottomView()->praiseButton()));
  // The first tap sends the praise; the next two only change the wanted state, which ends where
  // the running request is already heading.
  ASSERT_EQ(interactions->calls.size(), 2u);  // the list page and one praise
  EXPECT_TRUE(post.isPraised);
  EXPECT_EQ(post.praiseNumber, 3u);
  // Drops what the three taps announced, so only the notification of the refusal is compared.
  heard.clear();
  // The refusal undoes the whole local change: flag, count from 3 to 2, own row and bar button. It
  // also announces a withdrawal, so other listeners that heard the praise go back too.
  interactions->of("praise")[0].failure(serverError("INTERACTION/FORBIDDEN"));
  ui.settle();
  EXPECT_FALSE(post.isPraised);
  EXPECT_EQ(post.praiseNumber, 2u);
  EXPECT_EQ(praiserIds(page), (std::vector<std::uint64_t>{5, 6}));
  EXPECT_EQ(heard, std::vector<std::string>{"MicroBlogDeletePraise p1"});
  EXPECT_EQ(toast(page->view()), "unknown(INTERACTION/FORBIDDEN)");
  EXPECT_FALSE(page->bottomView()->isPraise());
  EXPECT_TRUE(praiseEvents().empty());
  EXPECT_EQ(interactions->calls.size(), 2u);
  // The refusal's toast has to go before the bar is tapped again.
  hideToasts();

  // Praise then withdraw before the answer: the accepted praise is followed by one withdrawal.
  ASSERT_TRUE(ui.tap(page->bottomView()->praiseButton()));
  ASSERT_TRUE(ui.tap(page->bottomView()->praiseButton()));
  // Two praises in all: the refused one and this one. The withdrawal is held back while the praise
  // is still running.
  ASSERT_EQ(interactions->of("praise").size(), 2u);
  interactions->of("praise")[1].done(CmtIrtInterAction());
  ui.settle();
  // When the praise is accepted the wanted state is "not praised", so the page sends the missing
  // withdrawal by itself.
  ASSERT_EQ(interactions->of("cancel").size(), 1u);
  // The accepted praise is reported although the user has already taken it back, and the
  // withdrawal follows as the second event. The container thus sees the same steps as the server.
  EXPECT_EQ(praiseEvents().size(), 1u);
  interactions->of("cancel")[0].done(CmtIrtInterAction());
  ui.settle();
  EXPECT_EQ(praiseEvents().size(), 2u);
  // One list page, the refused praise, the accepted praise and the withdrawal make 4.
  EXPECT_EQ(interactions->calls.size(), 4u);
  EXPECT_FALSE(post.isPraised);
  EXPECT_EQ(post.praiseNumber, 2u);
}

TEST_F(DetailActionsTest, AStalePraisedPostWithNoPraisesNeverShowsANegativeCount) {
  auto shown = record("p1", 42);
  // The flag says praised while the count stays at its default of 0, in the post and in the
  // counter alike. The withdrawal has nothing to take away, and the count must stop at 0.
  shown.isPraised = true;
  CmtIrtObjectCounter counter;
  counter.isPraised = true;
  counters->answer = counter;
  const auto page = loadedPage(shown);
  ASSERT_TRUE(ui.tap(page->bottomView()->praiseButton()));
  EXPECT_EQ(page->uiMicroBlog()->microblog.praiseNumber, 0u);
  EXPECT_FALSE(page->uiMicroBlog()->microblog.isPraised);
}

// ---- more actions: delete and report

TEST_F(DetailActionsTest, DeletingOnesOwnPostAfterTheConfirmationAnnouncesItOnceAndLeavesAtOnce) {
  // The author is the signed-in user, so the item on the more-actions sheet is the deletion.
  const auto page = loadedPage(record("p1", kMe));
  const auto more = page->navigationItem().rightBarButtonItem();
  ASSERT_TRUE(more);
  ASSERT_TRUE(ui.tap(more));
  ASSERT_TRUE(page->actionView() && page->actionView()->superview());
  ASSERT_TRUE(ui.tap(page->actionView()->itemView()));
  ASSERT_TRUE(ui.currentAlert());
  // The request goes out only after this button, and the size check that follows shows that it is
  // sent once.
  ASSERT_TRUE(ui.pressAlertButton(MicroblogDetailMoreActionView::kConfirmKey));
  ASSERT_EQ(posts->deletes.size(), 1u);
  EXPECT_EQ(posts->deletes[0].id, "p1");
  EXPECT_EQ(page->progressHUD()->labelText(), Page::kDeletingKey);
  EXPECT_TRUE(page->progressHUD()->isShown());
  // The server may confirm a deletion without returning the post, and that still counts as
  // success.
  posts->deletes[0].deleted(std::nullopt);
  ui.settle();
  EXPECT_EQ(toast(page->view()), Page::kDeletedKey);
  EXPECT_EQ(deleted, std::vector<std::string>{"p1"});
  // No time has been advanced, so the page leaves with the answer itself and not after a delay.
  EXPECT_EQ(navigation->topViewController(), root);
  // Gives a delayed step time to fire; the deletion must not be announced a second time.
  time.advance(2s);
  ui.settle();
  EXPECT_EQ(deleted.size(), 1u);
}

TEST_F(DetailActionsTest, DeletingOrReportingAPostTheServerNoLongerHasAnnouncesItAndLeavesAfterASecond) {
  // Kind 1 deletes and kind 2 reports. The post belongs to the user in the first case and to 42 in
  // the second.
  for (const std::uint64_t kind : {1u, 2u}) {
    deleted.clear();
    posts->deletes.clear();
    posts->reports.clear();
    const auto page = loadedPage(record("p1", kind == 1 ? kMe : 42));
    // Calls the action directly, past the sheet and its confirmation, because this test is about
    // the server's answer.
    page->actionWithType(kind);
    auto& calls = kind == 1 ? posts->deletes : posts->reports;
    ASSERT_EQ(calls.size(), 1u) << kind;
    if (kind == 2) {
      EXPECT_EQ(calls[0].type, 1u);
      EXPECT_EQ(calls[0].content, Page::kReportReasonKey);
    }
    // This code says that the post is already gone. Both actions then treat it as deleted: the
    // error is shown, the deletion is announced and the page closes.
    calls[0].failure(serverError("MBLOG/USER_DEL_MICROBLOG"));
    ui.settle();
    EXPECT_EQ(toast(page->view()), "unknown(MBLOG/USER_DEL_MICROBLOG)") << kind;
    EXPECT_EQ(deleted, std::vector<std::string>{"p1"}) << kind;
    // The page stays for the moment so its toast can be read; only the second on the test's clock
    // takes it away.
    EXPECT_TRUE(onTop(page)) << kind;
    time.advance(1s);
    ui.settle();
    EXPECT_EQ(navigation->topViewController(), root) << kind;
  }
}

TEST_F(DetailActionsTest, AReportThatWentThroughSaysSoAndOfflineNothingIsSent) {
  const auto page = loadedPage(record("p1", 42));
  page->actionWithType(2);
  ASSERT_EQ(posts->reports.size(), 1u);
  posts->reports[0].reported(MicroblogReportInfo());
  ui.settle();
  EXPECT_EQ(toast(page->view()), Page::kReportedKey);
  // A successful report leaves the post in place, so the page stays open, unlike after a deletion.
  EXPECT_TRUE(onTop(page));

  plat::Reachability::shared()->setStatus(plat::Reachability::Status::NotReachable);
  page->actionWithType(1);
  page->actionWithType(2);
  EXPECT_TRUE(posts->deletes.empty());
  // The one report is the one sent before the network went; neither action added a request.
  EXPECT_EQ(posts->reports.size(), 1u);
}

// ---- row menus

TEST_F(DetailActionsTest, TheForwardRowMenuOffersForwardingOnlyWithTheRightToForward) {
  auto shown = record("p1", 42);
  shown.retweetNumber = 1;
  const auto page = loadedPage(shown);
  ASSERT_TRUE(ui.tap(page->headerView()->forwardButton()));
  MicroblogDetailList list;
  // The forward's author is 50, not the post's 42, so the composer's arguments below show whose
  // data they carry.
  list.items = {record("f1", 50, 901)};
  list.items[0].content = "forwarded [sys:1]";
  posts->reposts[0].success(list);
  // The rows are not ready when the callback returns, so the test runs the main queue until the
  // page says its loading is over.
  ASSERT_TRUE(support::runMainUntil([&] { return !page->isGetForwardList(); }));
  ui.settle();
  const std::string forward = Page::kForwardKey, copy = Page::kCopyKey;

  // The right is changed while the page is open and takes effect at the next row tap. With 2 the
  // menu holds copy and cancel, with 3 forwarding comes first.
  setOPTIONRIGH(2);
  ASSERT_TRUE(ui.selectRow(page->tableView(), 1, 0));
  EXPECT_EQ(page->menu()->tag(), Page::kForwardMenuTag);
  EXPECT_EQ(menuTitles(page), (std::vector<std::string>{copy, Page::kCancelKey}));
  // The cancel index moves with the number of entries: 1 here, after the single copy entry.
  EXPECT_EQ(page->menu()->cancelButtonIndex(), 1);
  ASSERT_TRUE(page->menu()->pressButton(0));
  // The smiley code stays as it was written when a forward is copied.
  EXPECT_EQ(plat::Pasteboard::general().string(), "forwarded [sys:1]");

  setOPTIONRIGH(3);
  ASSERT_TRUE(ui.selectRow(page->tableView(), 1, 0));
  EXPECT_EQ(menuTitles(page), (std::vector<std::string>{forward, copy, Page::kCancelKey}));
  ASSERT_TRUE(pressMenu(page, forward));
  ASSERT_EQ(composers.size(), 1u);
  // Compares the pointers: the composer gets the very object in the page's list, not a copy.
  EXPECT_EQ(composers[0]["forwardMicroblog"].as<UIMicroblogInfo>(), page->forwardList()->front());
  EXPECT_EQ(composers[0]["userId"].unsignedLongLongValue(), 50u);
  EXPECT_EQ(composers[0]["userName"].stringValue(), "50");  // as the forward's author row shows it
}

TEST_F(DetailActionsTest, TheCommentMenuRepliesCopiesAndDeletesOwnCommentsOrReportsOthers) {
  auto shown = record("p1", 42);
  shown.commentNumber = 2;
  CmtIrtObjectCounter counter;
  counter.commentNum = 2;
  counters->answer = counter;
  // Row 0 is the user's own comment and row 1 belongs to 60, so the same menu can be opened for
  // both owners.
  const auto page = loadedPage(shown, {commentRecord("mine", 11, kMe), commentRecord("theirs", 10, 60)});

  ASSERT_TRUE(ui.selectRow(page->tableView(), 1, 0));
  EXPECT_EQ(page->menu()->tag(), Page::kCommentMenuTag);
  EXPECT_EQ(menuTitles(page), (std::vector<std::string>{Page::kReplyKey, Page::kCopyKey,
                                                        Page::kDeleteCommentKey, Page::kCancelKey}));
  ASSERT_TRUE(pressMenu(page, Page::kCopyKey));
  EXPECT_EQ(plat::Pasteboard::general().string(), "comment mine");
  ASSERT_TRUE(ui.selectRow(page->tableView(), 1, 1));
  // The third entry depends on the comment's author: delete for the user's own, report for others.
  EXPECT_EQ(menuTitles(page)[2], Page::kReportCommentKey);
  ASSERT_TRUE(pressMenu(page, Page::kReplyKey));
  ASSERT_EQ(composers.size(), 1u);
  EXPECT_EQ(composers[0]["replyMicroblog"].as<UIMicroblogInfo>(), page->uiMicroBlog());
  EXPECT_EQ(composers[0]["replyComment"].as<UICommentInfo>(), page->commentList()->at(1));
  // The reply is addressed to the comment's author, 60, and not to the author of the post, 42.
  EXPECT_EQ(composers[0]["userId"].unsignedLongLongValue(), 60u);
  EXPECT_EQ(composers[0]["userName"].stringValue(), "60");
  // The composer now covers the page, so it is popped before the next row is tapped.
  navigation->popToViewController(page, false);
  ui.settle();

  ASSERT_TRUE(ui.selectRow(page->tableView(), 1, 1));
  ASSERT_TRUE(pressMenu(page, Page::kReportCommentKey));
  ASSERT_EQ(comments->reports.size(), 1u);
  EXPECT_EQ(comments->reports[0].biz + " " + comments->reports[0].id, "MICROBLOG theirs");
  EXPECT_EQ(comments->reports[0].type, 1u);
  EXPECT_EQ(comments->reports[0].desc, Page::kReportReasonKey);
  comments->reports[0].reported(CmtIrtCommentReportInfo());
  ui.settle();
  EXPECT_EQ(toast(page->view()), Page::kCommentReportedKey);
  // The report's toast would still cover the table.
  hideToasts();

  ASSERT_TRUE(ui.selectRow(page->tableView(), 1, 0));
  ASSERT_TRUE(pressMenu(page, Page::kDeleteCommentKey));
  ASSERT_EQ(comments->deletes.size(), 1u);
  EXPECT_EQ(comments->deletes[0].id, "mine");
  comments->deletes[0].deleted(CmtIrtComment());
  ui.settle();
  EXPECT_EQ(commentIds(page), std::vector<std::string>{"theirs"});
  // The count falls from 2 to 1, and the notification and the bar's title below carry the same new
  // number.
  EXPECT_EQ(page->uiMicroBlog()->microblog.commentNumber, 1u);
  EXPECT_EQ(heard, std::vector<std::string>{"MicroBlogDeleteComment p1 mine 1"});
  EXPECT_EQ(page->bottomView()->commentButton()->currentTitle(), "1");
}

TEST_F(DetailActionsTest, ACommentTheServerNoLongerHasIsRemovedWhetherDeletedOrReported) {
  // Both requests run against a comment that has vanished from the server. The first comment is
  // the user's own when deleting and 60's when reporting, so the menu offers the right entry.
  for (const bool deleting : {true, false}) {
    heard.clear();
    comments->pages.clear();
    comments->deletes.clear();
    comments->reports.clear();
    auto shown = record("p1", 42);
    CmtIrtObjectCounter counter;
    // The post itself carries no comment count here, so the 2 that falls to 1 below comes from the
    // counter service.
    counter.commentNum = 2;
    counters->answer = counter;
    const auto page =
        loadedPage(shown, {commentRecord("c1", 11, deleting ? kMe : 60), commentRecord("c2", 10, 60)});
    ASSERT_TRUE(ui.selectRow(page->tableView(), 1, 0));
    // Button 2, after reply and copy, is delete or report depending on the author.
    ASSERT_TRUE(page->menu()->pressButton(2));
    auto& calls = deleting ? comments->deletes : comments->reports;
    ASSERT_EQ(calls.size(), 1u) << deleting;
    // The "not found" answer leads to the same removal as a successful deletion: row, count,
    // notification and bar title. The error is still shown.
    calls[0].failure(serverError(Page::kCommentNotFound));
    ui.settle();
    EXPECT_EQ(commentIds(page), std::vector<std::string>{"c2"}) << deleting;
    EXPECT_EQ(page->uiMicroBlog()->microblog.commentNumber, 1u) << deleting;
    EXPECT_EQ(heard, std::vector<std::string>{"MicroBlogDeleteComment p1 c1 1"}) << deleting;
    EXPECT_EQ(page->bottomView()->commentButton()->currentTitle(), "1") << deleting;
    EXPECT_EQ(toast(page->view()), std::string("unknown(") + Page::kCommentNotFound + ")") << deleting;
    navigation->popViewController(false);
    ui.settle();
  }
}

TEST_F(DetailActionsTest, CopyingACutPostCopiesTheWholeArticleWithSmileysAsTheirTips) {
  auto shown = record("p1", 42);
  // The short content differs from the article, so the copied text shows which of the two was
  // used.
  shown.content = "cut [sys:1]";
  shown.isTruncated = true;
  shown.article = "the whole [sys:1] article [sys:2]";
  const auto page = loadedPage(shown);
  ASSERT_TRUE(ui.selectRow(page->tableView(), 0, 0));
  EXPECT_EQ(page->menu()->tag(), Page::kCopyMenuTag);
  EXPECT_EQ(menuTitles(page), (std::vector<std::string>{Page::kCopyKey, Page::kCancelKey}));
  ASSERT_TRUE(pressMenu(page, Page::kCancelKey));
  // Cancel must leave the pasteboard alone; the copy below then proves that the same menu does
  // write to it.
  EXPECT_EQ(plat::Pasteboard::general().string(), "");
  ASSERT_TRUE(ui.selectRow(page->tableView(), 0, 0));
  ASSERT_TRUE(pressMenu(page, Page::kCopyKey));
  // The article is taken and its codes are replaced: [sys:1] becomes [微笑] and [sys:2] becomes
  // [大哭].
  EXPECT_EQ(plat::Pasteboard::general().string(), "the whole [微笑] article [大哭]");
}

// ---- the bottom bar's other buttons

TEST_F(DetailActionsTest, TheBottomBarDoesNothingBeforeThePostHasLoaded) {
  // Set before the page is opened by id alone, so the page has no post to act on and the wait for
  // loading is skipped.
  plat::Reachability::shared()->setStatus(plat::Reachability::Status::NotReachable);
  const auto page = open(Page::initWithMicroblogId("p1"), false);
  ui.settle();
  // The result of a tap is not checked, because a button may refuse it at this stage. What counts
  // is that nothing is recorded afterwards.
  for (const auto& button : {page->bottomView()->favoriteButton(), page->bottomView()->forwardButton(),
                             page->bottomView()->commentButton(), page->bottomView()->praiseButton()})
    ui.tap(button);
  if (const auto more = page->navigationItem().rightBarButtonItem()) ui.tap(more);
  ui.settle();
  EXPECT_TRUE(composers.empty());
  EXPECT_TRUE(interactions->calls.empty());
  // No sheet was created, so the more button did nothing either, if the page shows one at all.
  EXPECT_FALSE(page->actionView());
  EXPECT_TRUE(componentRecord().heard("save").empty());
  EXPECT_TRUE(onTop(page));
}

TEST_F(DetailActionsTest, TheBarForwardsAndCommentsOnThePostButADeletedPostOnlyShowsTheTip) {
  const auto page = loadedPage(record("p1", 42));
  ASSERT_TRUE(ui.tap(page->bottomView()->forwardButton()));
  ASSERT_EQ(composers.size(), 1u);
  // The composer gets the page's own model, so later changes to the post are seen by both.
  EXPECT_EQ(composers[0]["forwardMicroblog"].as<UIMicroblogInfo>(), page->uiMicroBlog());
  EXPECT_EQ(composers[0]["userName"].stringValue(), "42");
  navigation->popToViewController(page, false);
  ui.settle();
  ASSERT_TRUE(ui.tap(page->bottomView()->commentButton()));
  ASSERT_EQ(composers.size(), 2u);
  EXPECT_EQ(composers[1]["commentMicroblog"].as<UIMicroblogInfo>(), page->uiMicroBlog());
  navigation->popToViewController(page, false);
  ui.settle();

  // The status changes on the page's live model after loading, and the next tap already follows
  // it.
  page->uiMicroBlog()->microblog.status = 2;
  ASSERT_TRUE(ui.tap(page->bottomView()->forwardButton()));
  // Still the two composers from before: the tap ends in the alert.
  EXPECT_EQ(composers.size(), 2u);
  const auto alert = ui.currentAlert();
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->title, "");
  EXPECT_EQ(alert->message, "post deleted");
  EXPECT_EQ(alert->buttons, std::vector<std::string>{Page::kForwardTipButtonKey});
}

TEST_F(DetailActionsTest, TheFavouriteButtonShowsTheComingStateAndSavesUnderTheAuthorsShownName) {
  // The upload hook is static and would stay for later tests, so it is cleared at the end of this
  // one.
  MicroBlogComponentHelper::setFavoriteIconUpload(
      [](const plat::Image&, std::uint64_t, std::uint64_t, std::uint64_t, plat::Error*) {
        return std::optional<std::string>("md5-1");
      });
  {
    // The component may answer on another thread, so its prepared reply is set under the lock.
    std::lock_guard lock(componentRecord().mutex);
    componentRecord().saveAnswer =
        plat::Value::dictionary({{"result", plat::Value(1)}, {"fav_id", plat::Value(77)}});
  }
  const auto page = loadedPage(record("p1", 42));
  const auto& favorite = page->uiMicroBlog()->microblogFavorite;
  ASSERT_TRUE(ui.tap(page->bottomView()->favoriteButton()));
  EXPECT_TRUE(page->bottomView()->isFavorited());
  // The count goes from 0 to 1 on the tap, before the component has confirmed the save.
  EXPECT_EQ(favorite->favoriteNum, 1u);
  EXPECT_EQ(page->bottomView()->favoriteButton()->currentTitle(), "1");
  // The favourite's id comes only with the component's answer, so its arrival marks the end of the
  // save.
  ASSERT_TRUE(support::runMainUntil([&] { return favorite->favoriteID == 77; }));
  EXPECT_TRUE(favorite->isFavorited);
  const auto saved = componentRecord().heard("save");
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(saved[0].second["title"].stringValue(), "42");
  MicroBlogComponentHelper::setFavoriteIconUpload(nullptr);
}

TEST_F(DetailActionsTest, ARefusedFavouriteChangePutsBackTheStateAndTheCount) {
  MicroBlogComponentHelper::setFavoriteIconUpload(
      [](const plat::Image&, std::uint64_t, std::uint64_t, std::uint64_t, plat::Error*) {
        return std::optional<std::string>("md5-1");
      });
  const struct {
    const char* what;
    bool favorited;
    const char* event;
  } cases[] = {{"save refused", false, "save"}, {"delete refused", true, "delete"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto page = loadedPage(record("p1", 42));
    const auto favorite = page->uiMicroBlog()->microblogFavorite;
    // Set after loading, so the loading cannot overwrite it. The favourited case also needs an id
    // for the deletion to name.
    favorite->isFavorited = c.favorited;
    favorite->favoriteID = c.favorited ? 5 : 0;
    favorite->favoriteNum = 3;
    // The component's record keeps the earlier case, so new events are told by growth and not by
    // an absolute number.
    const auto heardBefore = componentRecord().heard(c.event).size();
    // The page shows the coming count at once; the stand-in component answers nothing, so no
    // confirmation comes and both go back.
    ASSERT_TRUE(ui.tap(page->bottomView()->favoriteButton()));
    // Both conditions are needed: the state already matches before the tap, so only the new event
    // shows that the request was made and then undone.
    ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] {
      return componentRecord().heard(c.event).size() > heardBefore && favorite->isFavorited == c.favorited;
    }));
    // The count returns to 3 from 4 after the refused save, and from 2 after the refused deletion.
    EXPECT_EQ(favorite->favoriteNum, 3u);
  }
  MicroBlogComponentHelper::setFavoriteIconUpload(nullptr);
}

// ---- praisers

TEST_F(DetailActionsTest, APraiserTapOpensThePersonOnlyWhereAvatarsMayBeTapped) {
  // Larger than the greatest signed 64-bit value, so a signed conversion anywhere on the way would
  // show as a negative id.
  const std::uint64_t big = (1ULL << 63) + 5;
  const auto page = loadedPage(record("p1", 42));
  ASSERT_TRUE(ui.tap(page->headerView()->praiseButton()));
  interactions->of("list")[0].page(CmtIrtInterActionList{std::nullopt, 1, {praiser(big, 1)}});
  ui.settle();

  struct Case {
    const char* what;
    std::uint64_t org;
    bool ableToClick;
    std::string address;
    // Running totals over all cases, not numbers per case: the last one still expects a single
    // person because it opened a component page.
    std::size_t people, pages;
  };
  const Case cases[] = {
      {"in an organisation", 9, true, MICROBLOG_PAGE_DEFAULT_URL, 0, 0},
      {"avatars off", 0, false, MICROBLOG_PAGE_DEFAULT_URL, 0, 0},
      {"the personal home", 0, true, MICROBLOG_PAGE_DEFAULT_URL, 1, 0},
      {"another page", 0, true, "cmp://com.jw.vqj.webviewcomponent/person", 1, 1},
  };
  for (const auto& c : cases) {
    // An organisation id other than 0 is enough to stop the tap, even with avatars switched on.
    page->setOrgId(c.org);
    settings([&](MicroBlogSettingValues& s) {
      s.PROPERTY_MICROBLOG_ABELCLICKAVATAR = c.ableToClick;
      s.PROPERTY_PAGE_MICROBLOG_ON_CLICK_AVATAR = c.address;
    });
    ASSERT_TRUE(ui.selectRow(page->tableView(), 1, 0)) << c.what;
    ui.settle();
    EXPECT_EQ(people.size(), c.people) << c.what;
    std::lock_guard lock(componentRecord().mutex);
    EXPECT_EQ(componentRecord().pages.size(), c.pages) << c.what;
    // Returns to the page whatever the case pushed, so the next row tap reaches the table.
    navigation->popToViewController(page, false);
  }
  EXPECT_EQ(people[0], big);
  std::lock_guard lock(componentRecord().mutex);
  // The configured address gets the user's id as the query, written as an unsigned number: 2^63 +
  // 5.
  EXPECT_EQ(componentRecord().pages[0], "cmp://com.jw.vqj.webviewcomponent/person?uid=9223372036854775813");
}

TEST_F(DetailActionsTest, ThePraiseHintNamesTheHotLevel) {
  const auto page = loadedPage(record("p1", 42));
  // 30 lies between the bronze 20 and the silver 50 and yet gives no hint, so the levels are exact
  // values and not lower bounds.
  const std::pair<std::int64_t, std::string> levels[] = {
      {90, Page::kGoldPraiseKey}, {50, Page::kSilverPraiseKey}, {20, Page::kBronzePraiseKey}, {30, ""}};
  for (const auto& [level, key] : levels) {
    // Removes the previous hint; otherwise the bronze one would still be found when 30 shows
    // nothing.
    plat::ProgressHUD::hideAllHUDsForView(page->view(), false);
    page->showWeiboPraiseTipView(level);
    EXPECT_EQ(toast(page->view()), key) << level;
  }
}

}  // namespace
