// The question detail pushed as the lists push it: the owner's controls, folded replies, paging,
// the learner's own reply and its delete, answering offline and an edited question.

#include "QAScreenFixture.h"

#include "appframework/TipCenter.h"
#include "elearning/qa/screens/MyQADetailView.h"
#include "elearning/qa/views/AnswerDetailView.h"
#include "elearning/shell/ui/ElearningResources.h"
#include "platform/image/Image.h"
#include "platform/ui/Font.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextMetrics.h"
#include "support/StopOnExit.h"

namespace {

// The content is pasted into the JSON as it is, so callers must pass text that is already escaped.
// The defaults make a reply by someone else who is no teacher: user_type "1" is tagged as the
// learner's own and reply_type 2 as a teacher's.
std::string reply(int id, const std::string& content, const std::string& userType = "0", int replyType = 1) {
  return R"({"id": )" + std::to_string(id) + R"(, "content": ")" + content + R"(", "user_type": ")" +
         userType + R"(", "reply_type": )" + std::to_string(replyType) +
         R"(, "real_name": "Li", "reply_time": "2024-05-10 13:00:00"})";
}

// The total is set apart from the replies sent, so a test can announce 25 while a page carries
// ten. With no replies the items become an empty array.
std::string page(int total, const std::vector<std::string>& replies) {
  std::string items;
  for (const auto& r : replies)
    items += (items.empty() ? "" : ",") + r;
  return R"({"total_count": )" + std::to_string(total) + R"(, "items": [)" + items + "]}";
}

// `n` lines of text.
std::string lines(int n) {
  // The break is written as a backslash and an n, which the JSON parser turns into a newline; a
  // raw newline inside a JSON string would not parse. lines(3) reaches the screen as three lines.
  std::string text;
  for (int i = 0; i < n; ++i)
    text += i ? "\\nline" : "line";
  return text;
}

class MyQADetailViewTest : public QAScreenTest {
 protected:
  MyQADetailViewTest() { setLocalNow(2024, 5, 10, 14, 0, 0); }

  // The fields are filled before the push, since the count passed in decides which controls the
  // asker sees until the server's total arrives. The question holds a tag and a newline for the
  // test that checks how both reach the page. A second call replaces nav, so nav belongs to the
  // screen opened last.
  std::shared_ptr<MyQADetailView> open(const std::string& userType, const std::string& count) {
    nav = ui.showInNavigation(std::make_shared<plat::ViewController>());
    auto screen = std::make_shared<MyQADetailView>();
    screen->myId = plat::Value(42);
    screen->user_type = userType;
    screen->answersLabelNumText = count;
    screen->contentText = "What is <b>this</b>?\nSecond line";
    screen->cataLabelText = "[Chapter 1]";
    screen->myLabelNameText = "Ann";
    screen->parentType = 1;
    nav->pushViewController(screen, false);
    ui.settle();
    return screen;
  }
  // Both halves are needed: right after the push the queue may be empty because nothing has been
  // sent yet, and once a request is counted its answer may still be waiting to be handled.
  bool loaded() {
    return settle([&] { return server.requestCount() > 0 && appfw::Message::queuedMessages().empty(); });
  }
  static double heightOf(const std::string& text) {
    return plat::TextMetrics::boundingSize(text, plat::Font::systemFont(15),
                                           plat::Screen::main().bounds().size.width - 72)
        .height;
  }
  // Asks the screen and not the table, so the result does not depend on which rows are visible. A
  // cell shows the state at the time of the call, so tests fetch it again after a fold.
  std::shared_ptr<MyQADetailTableCell> row(const std::shared_ptr<MyQADetailView>& screen, long r) {
    return std::dynamic_pointer_cast<MyQADetailTableCell>(screen->cellForRow(*screen->tableview1(), {0, r}));
  }

  std::shared_ptr<plat::NavigationController> nav;
};

TEST_F(MyQADetailViewTest, TheAskerEditsAndDeletesUntilThereAreRepliesAndOthersSeeNoControls) {
  server.respond("POST", "/main/v3/P1/quiz/replylist", 200,
                 page(3, {reply(1, "a"), reply(2, "b"), reply(3, "c")}));
  const double width = plat::Screen::main().bounds().size.width;
  auto screen = open("1", "0");
  EXPECT_FALSE(screen->btnDelete()->isHidden());
  EXPECT_FALSE(screen->btnEdit()->isHidden());
  // While both buttons show, Edit stands 100 from the right edge and leaves the outer place to
  // Delete. Once the server's count of 3 hides Delete, Edit moves out to 50 from the edge.
  EXPECT_EQ(screen->btnEdit()->frame().origin.x, width - 100);
  EXPECT_FALSE(screen->discLabel()->isHidden());
  ASSERT_TRUE(loaded());
  EXPECT_EQ(screen->replyCountLabel()->text(), "3");
  EXPECT_TRUE(screen->btnDelete()->isHidden());
  EXPECT_EQ(screen->btnEdit()->frame().origin.x, width - 50);

  window->setRootViewController(nullptr);
  screen = open("0", "0");
  ASSERT_TRUE(loaded());
  EXPECT_TRUE(screen->btnDelete()->isHidden());
  EXPECT_TRUE(screen->btnEdit()->isHidden());
  EXPECT_TRUE(screen->discLabel()->isHidden());
  EXPECT_FALSE(screen->headerView()->isUserInteractionEnabled());
}

// A teacher's reply is tagged "老师" whole, in a tag as wide as its text; the learner's own "我"
// keeps the small square.
TEST_F(MyQADetailViewTest, AReplysTagHoldsItsWholeText) {
  server.respond("POST", "/main/v3/P1/quiz/replylist", 200,
                 page(2, {reply(1, "Walk the room.", "0", 2), reply(2, "Thanks.", "1")}));
  const auto screen = open("0", "2");
  ASSERT_TRUE(loaded());
  const auto teacher = row(screen, 0)->discLabel();
  ASSERT_EQ(teacher->text(), "老师");
  EXPECT_GE(teacher->frame().size.width,
            plat::TextMetrics::boundingSize("老师", teacher->font(), 100, 1).width);
  const auto mine = row(screen, 1)->discLabel();
  ASSERT_EQ(mine->text(), "我");
  EXPECT_EQ(mine->frame().size.width, 15);
}

// A tapped reply opens whole on its own page: its author, its time, its text, the teacher's tag
// and the question's course as the title.
TEST_F(MyQADetailViewTest, ATappedReplyOpensOnItsOwnPage) {
  server.respond("POST", "/main/v3/P1/quiz/replylist", 200,
                 page(2, {reply(1, "Walk the room.", "0", 2), reply(2, "Thanks.", "1")}));
  const auto shown = open("0", "2");
  // Set after the push, so the answer page can get this title only if the screen reads the field
  // later than its own loading.
  shown->courseLabelText = "Classroom basics";
  ASSERT_TRUE(loaded());
  ASSERT_TRUE(ui.selectRow(shown->tableview1(), 0, 0)) << ui.lastFailure();
  ui.runAnimations();
  const auto answer = std::dynamic_pointer_cast<AnswerDetailView>(nav->topViewController());
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->myLabelNameText, "Li");
  EXPECT_EQ(answer->myTextViewText, "Walk the room.");
  EXPECT_EQ(answer->ReplyType, AnswerDetailView::kTeacherReplyType);
  EXPECT_EQ(answer->courseLabelText, "Classroom basics");
  EXPECT_FALSE(answer->myTimeLabelText.empty());
}

// A reply's row and its own page ask for its author's picture, as every other screen shows a
// learner, instead of a placeholder or a plain disc.
TEST_F(MyQADetailViewTest, AReplysRowAndItsPageShowItsAuthorsPicture) {
  const std::string logo = server.baseUrl() + "/logo/7.jpg";
  // The author has a picture: an address with none is answered once as such and not asked again.
  const plat::Data png = plat::Image::fromPixels(8, 8, plat::Data(8 * 8 * 4, 0x80)).encodePNG();
  server.respond("GET", "/logo/7\\.jpg.*", 200, std::string(png.begin(), png.end()), "image/png");
  server.respond("POST", "/main/v3/P1/quiz/replylist", 200,
                 page(1, {R"({"id": 1, "content": "Walk the room.", "user_type": "0", "reply_type": 2,
                            "real_name": "Erin", "reply_time": "2024-05-10 13:00:00", "trainee_logo": ")" +
                          logo + R"("})"}));
  const auto shown = open("0", "1");
  ASSERT_TRUE(loaded());
  const auto asked = [&] {
    std::size_t count = 0;
    for (const auto& request : server.requests())
      if (request.path.starts_with("/logo/7.jpg")) ++count;
    return count;
  };
  ASSERT_TRUE(row(shown, 0));
  ASSERT_TRUE(settle([&] { return asked() >= 1; }));
  EXPECT_NE(row(shown, 0)->LogoImage()->image().name(), "faq_default_photo");

  const std::size_t before = asked();
  ASSERT_TRUE(ui.selectRow(shown->tableview1(), 0, 0)) << ui.lastFailure();
  ui.runAnimations();
  const auto answer = std::dynamic_pointer_cast<AnswerDetailView>(nav->topViewController());
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->myLogoUrl, logo);
  EXPECT_FALSE(answer->LogoImage()->backgroundColor() == plat::Color::orangeColor());
  // Either outcome passes: a further request, or a picture already there because the one fetched
  // for the row was kept. Waiting for a request alone would fail when the picture comes from a
  // cache.
  EXPECT_TRUE(settle([&] { return asked() > before || answer->LogoImage()->image().width() > 0; }));
}

TEST_F(MyQADetailViewTest, TheQuestionPageShowsItsTextAsTextAndTheHeaderFollowsIt) {
  server.respond("POST", "/main/v3/P1/quiz/replylist", 200, page(0, {}));
  const auto screen = open("1", "0");
  // The question goes into a web page, so the brackets of its bold tag become entities while the
  // newline becomes a real break. Were the break put in before the escaping, it would show up as
  // text.
  const std::string& html = screen->contentWebview()->html();
  EXPECT_NE(html.find("What is &lt;b&gt;this&lt;/b&gt;?<br/>Second line"), std::string::npos);
  EXPECT_EQ(html.find("<b>"), std::string::npos);
  // The height is read from the web view because it depends on the text. A page 60 high gives a
  // header of 160, and the table starts at 160, where the header ends.
  const double pageHeight = screen->contentWebview()->frame().size.height;
  EXPECT_DOUBLE_EQ(screen->headerView()->frame().size.height, pageHeight + 100);
  EXPECT_DOUBLE_EQ(screen->tableview1()->frame().origin.y, pageHeight + 100);
  ASSERT_TRUE(loaded());
  EXPECT_TRUE(screen->tableview1()->isHidden());
  EXPECT_FALSE(screen->blankView()->isHidden());
  EXPECT_FALSE(screen->buttonAnswer()->isHidden());
  EXPECT_EQ(screen->replyCountLabel()->text(), "0");
}

TEST_F(MyQADetailViewTest, LongRepliesFoldAndOneFlagNamesTheReplyShownInFull) {
  // The same text as lines() but with real newlines, because it is measured here without passing
  // through a JSON parser.
  const auto realLines = [](int n) {
    std::string text;
    for (int i = 0; i < n; ++i)
      text += i ? "\nline" : "line";
    return text;
  };
  // Finds the most lines that still measure under 114, so one line more is the shortest reply that
  // folds. If a line measured 18, six would give 108 and seven 126, and the loop would stop at 6.
  // The cap of 50 ends it should the height not grow.
  int shortLines = 1;
  while (heightOf(realLines(shortLines + 1)) < 114 && shortLines < 50)
    ++shortLines;
  const std::string shortText = realLines(shortLines);
  const double shortHeight = heightOf(shortText);
  ASSERT_LT(shortHeight, 114);
  const std::string longText = realLines(shortLines + 1);
  const double longHeight = heightOf(longText);
  ASSERT_GE(longHeight, 114);

  server.respond("POST", "/main/v3/P1/quiz/replylist", 200,
                 page(3, {reply(1, lines(shortLines)), reply(2, lines(shortLines + 1)),
                          reply(3, lines(shortLines + 1))}));
  const auto screen = open("0", "3");
  ASSERT_TRUE(loaded());
  auto a = row(screen, 0);
  // A reply under 114 gets its full height plus 74. A longer one folds to 110 of text plus 84, the
  // 194 below, and unfolded it gets its whole height plus the same 84. The extra ten go with the
  // rows that carry the show-all button.
  EXPECT_EQ(a->frame().size.height, shortHeight + 74);
  EXPECT_TRUE(a->btnShowAll()->isHidden());
  auto b = row(screen, 1);
  EXPECT_EQ(b->frame().size.height, 194);
  EXPECT_EQ(b->QAContent()->frame().size.height, 110);
  EXPECT_FALSE(b->btnShowAll()->isHidden());
  EXPECT_EQ(b->btnShowAll()->currentTitle(), "展开");

  // The table's rows follow, each reply's height kept until it folds or unfolds.
  const auto rowHeight = [&](long r) { return screen->tableview1()->rectForRow({0, r}).size.height; };
  b->showAll();
  EXPECT_EQ(row(screen, 1)->frame().size.height, longHeight + 84);
  EXPECT_EQ(rowHeight(1), longHeight + 84);
  EXPECT_EQ(row(screen, 1)->btnShowAll()->currentTitle(), "收起");
  row(screen, 2)->showAll();  // the flag flips: B folds and C stays folded
  EXPECT_EQ(row(screen, 1)->frame().size.height, 194);
  EXPECT_EQ(row(screen, 2)->frame().size.height, 194);
  EXPECT_EQ(rowHeight(1), 194);
  EXPECT_EQ(rowHeight(2), 194);
  // The press before this one turned the flag off, so no reply is open and the flag now names C.
  // This press turns it on again and C opens, while the first row has kept its height throughout.
  row(screen, 2)->showAll();
  EXPECT_EQ(row(screen, 2)->frame().size.height, longHeight + 84);
  EXPECT_EQ(rowHeight(2), longHeight + 84);
  EXPECT_EQ(rowHeight(0), shortHeight + 74);
}

TEST_F(MyQADetailViewTest, TwentyFiveRepliesComeInThreePagesAndThenTheFooterGoes) {
  server.post("/main/v3/P1/quiz/replylist",
              [](const LoopbackHttpRequest& request, LoopbackHttpResponse& res) {
                std::string index = "<absent>";
                for (const auto& p : request.parts)
                  if (p.name == "pageIndex") index = p.content;
                // A request without an index is the first page and starts at 0. Page 2 starts at
                // 20, and the bound of 25 cuts it to five replies with the ids 120 to 124.
                const int first = index == "<absent>" ? 0 : std::stoi(index) * 10;
                std::vector<std::string> replies;
                for (int i = first; i < std::min(first + 10, 25); ++i)
                  replies.push_back(reply(100 + i, "r"));
                res.contentType = "application/json";
                res.body = page(25, replies);
              });
  const auto screen = open("0", "25");
  ASSERT_TRUE(loaded());
  EXPECT_FALSE(screen->tableview1()->footer()->isHidden());
  // Each page lays out its own replies alone for their heights.
  EXPECT_EQ(screen->rowsMeasured(), 10);
  // The counter of measured rows runs on over the pages, so 10, 20 and 25 mean ten, ten and five
  // new ones. Measuring the older rows again would already give 30 after the second page.
  screen->JWTableViewDelegate_beginLoadData_Footer();
  ASSERT_TRUE(settle([&] { return server.requestCount() == 2 && appfw::Message::queuedMessages().empty(); }));
  EXPECT_EQ(screen->rowsMeasured(), 20);
  screen->JWTableViewDelegate_beginLoadData_Footer();
  ASSERT_TRUE(settle([&] { return server.requestCount() == 3 && appfw::Message::queuedMessages().empty(); }));
  EXPECT_EQ(screen->rowsMeasured(), 25);
  std::vector<std::string> indexes;
  for (const auto& request : server.requests())
    indexes.push_back(part(request, "pageIndex"));
  EXPECT_EQ(indexes, (std::vector<std::string>{"<absent>", "1", "2"}));
  EXPECT_EQ(screen->tableview1()->numberOfRows(0), 25);
  EXPECT_TRUE(screen->tableview1()->footer()->isHidden());
}

TEST_F(MyQADetailViewTest, DeletingTheLearnersOwnReplySurvivesARebuildOfTheRowsAndBringsTheAnswerButtonBack) {
  // Both handlers hold this flag by reference, and being atomic it can be shared between threads.
  // The list answers by it, so a reload sent before the delete would still bring both replies.
  std::atomic<bool> deleted = false;
  server.post("/main/v3/P1/quiz/replylist", [&deleted](const LoopbackHttpRequest&,
                                                       LoopbackHttpResponse& res) {
    res.contentType = "application/json";
    res.body = deleted ? page(1, {reply(1, "theirs")}) : page(2, {reply(1, "theirs"), reply(2, "mine", "1")});
  });
  server.post("/main/v3/P1/quiz/delete", [&deleted](const LoopbackHttpRequest&, LoopbackHttpResponse& res) {
    deleted = true;
    res.contentType = "application/json";
    res.body = "{}";
  });
  // Declared after the flag and so destroyed before it. The server outlives this scope, and its
  // handlers must not reach a flag that is gone.
  const support::StopOnExit stopFirst(server);
  recordNotices({qa::kReplyListNeedToUpdate, qa::kMyQAlistNeedToUpdate});
  const auto screen = open("0", "2");
  ASSERT_TRUE(loaded());
  EXPECT_TRUE(screen->buttonAnswer()->isHidden());

  // Taken from the table and not through row(), since the tap needs the cell that is on the
  // screen.
  const auto mine = std::dynamic_pointer_cast<MyQADetailTableCell>(screen->tableview1()->cellForRow({0, 1}));
  ASSERT_TRUE(mine);
  EXPECT_FALSE(mine->btnDelete()->isHidden());
  EXPECT_EQ(mine->discLabel()->text(), "我");
  ASSERT_TRUE(ui.tap(mine->btnDelete())) << ui.lastFailure();
  const auto sheet = ui.currentAlert();
  ASSERT_TRUE(sheet);
  EXPECT_EQ(sheet->title, "确定删除该回答？");
  // The confirmed delete has to know its reply without the cell, because the rebuild below may
  // drop or reuse the one that was tapped. The id sent must still be 2.
  ASSERT_TRUE(ui.pressAlertButton("删除"));
  screen->tableview1()->reloadData();  // the rows are rebuilt while the delete waits
  advance(0.6);
  // The empty queue alone could pass before the delete is sent, so the wait also asks for the two
  // notices that follow it.
  ASSERT_TRUE(settle([&] { return notices.size() >= 2 && appfw::Message::queuedMessages().empty(); }));
  EXPECT_EQ(part(server.requests().at(1), "id"), "2");
  EXPECT_EQ(part(server.requests().at(1), "isReply"), "true");
  EXPECT_EQ(notices, (std::vector<std::string>{qa::kReplyListNeedToUpdate, qa::kMyQAlistNeedToUpdate}));
  EXPECT_EQ(appfw::TipCenter::shared().currentTip()->text, "删除成功");
  EXPECT_EQ(appfw::TipCenter::shared().currentTip()->view.lock(), screen->tableview1());
  EXPECT_EQ(screen->tableview1()->numberOfRows(0), 1);
  EXPECT_FALSE(screen->buttonAnswer()->isHidden());
}

TEST_F(MyQADetailViewTest, AnsweringOfflineRaisesTheNetworkAlertAndOnlineOpensTheAnswerScreen) {
  server.respond("POST", "/main/v3/P1/quiz/replylist", 200, page(0, {}));
  const auto screen = open("0", "0");
  ASSERT_TRUE(loaded());
  // The network goes away after the page has loaded, so the tap on the button is the one step
  // tried offline.
  setOnline(false);
  ASSERT_TRUE(ui.tap(screen->buttonAnswer())) << ui.lastFailure();
  const auto alert = ui.currentAlert();
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->title, "网络异常");
  EXPECT_EQ(alert->message, "网络异常，请检查网络设置，待网络正常后再来回答");
  ui.pressAlertButton(0);
  EXPECT_FALSE(screen->myPursueQuizView());
  setOnline(true);
  ASSERT_TRUE(ui.tap(screen->buttonAnswer()));
  ui.runAnimations();
  ASSERT_TRUE(screen->myPursueQuizView());
  EXPECT_EQ(screen->presentedViewController(), screen->myPursueQuizView());
  EXPECT_EQ(screen->myPursueQuizView()->type(), MyQACreateCtrl::kAnswer);
  EXPECT_EQ(screen->myPursueQuizView()->myQuizId, plat::Value(42));
}

TEST_F(MyQADetailViewTest, AnEditedQuestionShowsItsNewTextAMinuteOld) {
  server.respond("POST", "/main/v3/P1/quiz/replylist", 200, page(0, {}));
  const auto screen = open("1", "0");
  // The new text travels in the dictionary under QAContent, and the notice's object stays empty.
  // The checks follow without a wait, so the screen must have taken the text by the time post
  // returns.
  plat::NotificationCenter::defaultCenter()->post(
      qa::kQADetailNeedToUpdate, plat::Value(),
      plat::Value::dictionary({{"QAContent", plat::Value("Edited")}}));
  EXPECT_EQ(screen->contentText, "Edited");
  // A minute ago in the table's words (the fixture's "%@ min").
  EXPECT_EQ(screen->timeLabel()->text(), "1 min");
  EXPECT_NE(screen->contentWebview()->html().find("Edited"), std::string::npos);
  plat::NotificationCenter::defaultCenter()->post(qa::kLetMeReplyButtonNeefToHide);
  EXPECT_TRUE(screen->buttonAnswer()->isHidden());
}

}  // namespace
