// The FAQ ask screen in the floating panel, as the course panel (module 2) and the Q&A top screen
// (module 1) open it: the text limit, the search on the Search key, the reply rows, the course
// row, the not-found panel and the answer of a submitted question.

#include "QAScreenFixture.h"

#include "appframework/FloatingPanel.h"
#include "appframework/TipCenter.h"
#include "elearning/downloads/OfflineDataManage/OfflineDataManage.h"
#include "elearning/qa/screens/RZFAQAskTableViewController.h"

namespace {

// Runs the real ask screen in the floating panel and judges it by the requests that reach the
// loopback server, the notices it posts and the rows and texts it shows. A test calls open()
// first, since it creates the screen and the driver for the panel's window that the search and row
// helpers use; a second call replaces both. Notices are recorded from the constructor on and add
// up, so a test with several submits clears them or counts on. The panel and the offline store are
// shared, hence the dismissal and the reset.
class RZFAQAskTest : public QAScreenTest {
 protected:
  RZFAQAskTest() {
    recordNotices({qa::kAskChooseThemePressed, qa::kAskExpertPressed, qa::kAskPlatformExpertPressed,
                   qa::kMyQAlistNeedToUpdate, qa::kQAlistNeedToUpdate, qa::kAskSubmitSuccess,
                   qa::kAskSubmitFail, qa::kSetlistNeedToUpdate});
    OfflineDataManage::resetSharedInstance();
    // No expert is online by default. A test that wants one has to replace this answer before it
    // opens the screen.
    server.respond("POST", "/main/v6/P1/expert/getexpertonlinecount", 200, "[]");
  }
  ~RZFAQAskTest() override { appfw::FloatingPanel::shared()->dismiss(false); }

  // Sets the course and title before presenting, so the screen has them when it first shows. The
  // default course 7 is the second number in the path a question is created under, "/5/7/"; a null
  // course is how a test gets the course step.
  std::shared_ptr<RZFAQAskTableViewController> open(long long module, plat::Value course = plat::Value(7),
                                                    std::optional<std::string> title = std::nullopt) {
    screen = RZFAQAskTableViewController::initWithStyle(module);
    screen->parentType = module == 1 ? 4 : 1;
    screen->setCourseId(course);
    if (title) screen->setCourseTitle(*title);
    appfw::FloatingPanel::shared()->present(screen, false);
    panelUi = std::make_unique<UIDriver>(appfw::FloatingPanel::shared()->window());
    panelUi->runAnimations();
    EXPECT_TRUE(settled());
    return screen;
  }
  bool settled() {
    return settle([&] { return appfw::Message::queuedMessages().empty(); });
  }
  // Returns nothing because a fatal assertion can only be used in a void function. A failure
  // leaves this helper but not the calling test, which goes on.
  void searchFor(const std::string& text, const std::string& answer) {
    server.respond("POST", "/main/v6/P1/5/quiz/searchreplylist", 200, answer);
    ASSERT_TRUE(panelUi->type(screen->askTextView(), text)) << panelUi->lastFailure();
    ASSERT_TRUE(panelUi->pressReturn(screen->askTextView()));
    ASSERT_TRUE(settled());
  }
  // Builds a search answer with one result: {"a", "b"} gives items with ids 1 and 2, while
  // total_count stays 1. With no contents the count is still 1 but the items are empty, which the
  // screen takes as not found. Contents are pasted in as they are, so they must need no JSON
  // escaping.
  static std::string replies(std::initializer_list<std::string> contents) {
    std::string items;
    int id = 1;
    for (const auto& content : contents)
      items += std::string(items.empty() ? "" : ",") + R"({"id": )" + std::to_string(id++) +
               R"(, "content": ")" + content + "\"}";
    return R"({"total_count": 1, "items": [)" + items + "]}";
  }
  // Row 0 holds the question text, so the first reply is row 1. The result is null when the row
  // has no cell of this type.
  std::shared_ptr<RZAskReturnAnsTableViewCell> replyRow(long row) {
    return std::dynamic_pointer_cast<RZAskReturnAnsTableViewCell>(screen->tableView()->cellForRow({0, row}));
  }
  // Keeps an empty keyword as an entry, so a search for nothing can be told from no search at all.
  std::vector<std::string> searches() const {
    std::vector<std::string> words;
    for (const auto& request : server.requests())
      if (request.path == "/main/v6/P1/5/quiz/searchreplylist") words.push_back(part(request, "keyword"));
    return words;
  }

  std::shared_ptr<RZFAQAskTableViewController> screen;
  std::unique_ptr<UIDriver> panelUi;
};

TEST_F(RZFAQAskTest, TheTextStaysBelowAHundredCharactersAndAChangeReachingItIsRefusedWhole) {
  open(2);
  const auto& text = screen->askTextView();
  ASSERT_TRUE(panelUi->type(text, std::string(98, 'q')));
  EXPECT_EQ(screen->askContent().size(), 98u);
  EXPECT_EQ(screen->placeholder()->text(), "");
  EXPECT_TRUE(screen->submitButton()->isEnabled());
  // Two characters added to 98 make 100, which reaches the limit and is refused; replacing the
  // last one by two makes 98 - 1 + 2 = 99, which passes.
  EXPECT_FALSE(screen->shouldChangeText(*text, {98, 0}, "ab"));
  EXPECT_TRUE(screen->shouldChangeText(*text, {97, 1}, "ab"));
  ASSERT_TRUE(panelUi->type(text, "zz"));
  // The driver's first "z" brings the text to 99 and is taken; the second would make 100 and is
  // dropped.
  EXPECT_EQ(screen->askContent(), std::string(98, 'q') + "z");
  EXPECT_TRUE(searches().empty());
}

TEST_F(RZFAQAskTest, TheSearchKeyEndsEditingAndSearchesAlsoAnEmptyText) {
  open(2);
  EXPECT_FALSE(screen->submitButton()->isEnabled());
  EXPECT_EQ(screen->placeholder()->text(), "请输入您的问题");
  // Searching needs no text although submitting does: the button was disabled just above, yet the
  // request goes out with an empty keyword.
  searchFor("", replies({}));
  EXPECT_EQ(searches(), (std::vector<std::string>{""}));
  EXPECT_EQ(screen->askState(), RZFAQAskTableViewController::kNotFound);
  EXPECT_EQ(analytics->events, (std::vector<std::string>{"EL_pulic_QA1_question_search 搜索问题"}));
  EXPECT_EQ(screen->askTextView()->text(), "");
  EXPECT_EQ(screen->navigationItem().title(), "我的问答");
  EXPECT_FALSE(screen->submitButton()->isHidden());
}

TEST_F(RZFAQAskTest, OneResultShowsTheTextOneReplyAndTwoBlankRowsAndOnlyALongReplyFolds) {
  open(1, plat::Value(7), "Safety");
  const std::string longReply(300, 'x');
  searchFor("video", replies({"short", longReply}));
  ASSERT_EQ(screen->askState(), RZFAQAskTableViewController::kFound);
  const auto& table = screen->tableView();
  // The text row and three reply rows, a fixed number: with two replies, the third stays blank.
  ASSERT_EQ(table->numberOfRows(0), 4);
  EXPECT_EQ(table->rectForRow({0, 0}).size.height, 53);
  EXPECT_EQ(screen->askTextView()->frame().size.height, 53);  // 212 / 4
  EXPECT_EQ(replyRow(1)->contentLabel()->text(), "short");
  EXPECT_TRUE(replyRow(1)->indicatorButton()->isHidden());
  EXPECT_EQ(replyRow(2)->contentLabel()->text(), longReply);
  EXPECT_FALSE(replyRow(2)->indicatorButton()->isHidden());
  EXPECT_EQ(replyRow(3)->contentLabel()->text(), "");

  ASSERT_TRUE(panelUi->selectRow(table, 0, 1));
  // Reply cells are counted without the text row, so table row 1 is cell 0 and row 2 is cell 1.
  EXPECT_FALSE(screen->replyCells()[0]->isExpand);
  ASSERT_TRUE(panelUi->selectRow(table, 0, 2));
  EXPECT_TRUE(screen->replyCells()[1]->isExpand);
  EXPECT_GT(table->rectForRow({0, 2}).size.height, 53);
  ASSERT_TRUE(panelUi->selectRow(table, 0, 2));
  EXPECT_FALSE(screen->replyCells()[1]->isExpand);
  EXPECT_EQ(table->rectForRow({0, 2}).size.height, 53);

  // A later search with one reply blanks the row the earlier one filled.
  screen->loadAPISearch("again");
  server.respond("POST", "/main/v6/P1/5/quiz/searchreplylist", 200, replies({"one"}));
  ASSERT_TRUE(settled());
  EXPECT_EQ(replyRow(1)->contentLabel()->text(), "one");
  EXPECT_EQ(replyRow(2)->contentLabel()->text(), "");
}

// Typing stops below the limit, but a text put in by code is not typed: past a question's limit it
// is refused in the module's words, and nothing is sent.
TEST_F(RZFAQAskTest, AQuestionPastTheLimitIsRefusedInTheModulesWords) {
  server.respond("POST", "/main/v3/P1/5/7/quiz/create", 200, "{}");
  open(2);
  const auto& text = screen->askTextView();
  text->setText(std::string(100000, 'q'));
  // Text set in code does not pass through shouldChangeText, so the limit on typing never sees it.
  // The change is reported by hand to let the screen take the long text over.
  screen->textViewDidChange(*text);
  screen->submitPressed();
  ASSERT_TRUE(settled());
  auto alert = ui.currentAlert();
  // The alert may stand in the main window or in the panel's, so both are looked at.
  if (!alert) alert = panelUi->currentAlert();
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->title, "字数超出限制");
  EXPECT_EQ(alert->message, "问题不能超过100个字");
  EXPECT_TRUE(appfw::FloatingPanel::shared()->isShown());
  for (const auto& request : server.requests())
    EXPECT_NE(request.path, "/main/v3/P1/5/7/quiz/create");
}

TEST_F(RZFAQAskTest, ModuleOneWithoutACourseAsksForTheCourseAndModuleTwoSubmitsAtOnce) {
  open(1, plat::Value());
  const auto& table = screen->tableView();
  EXPECT_EQ(table->rectForHeader(0).size.height, 35);
  const auto header = table->headerView(0);
  ASSERT_TRUE(header);
  const auto label = std::dynamic_pointer_cast<plat::Label>(header->subviews().at(0));
  ASSERT_TRUE(label);
  EXPECT_EQ(label->text(), "请选择提问的课程");
  ASSERT_TRUE(panelUi->type(screen->askTextView(), "why"));
  screen->submitPressed();
  ASSERT_TRUE(settled());
  EXPECT_EQ(notices, (std::vector<std::string>{qa::kAskChooseThemePressed}));
  // The ask screen only posts the notice; recalling the panel is up to the Q&A top screen, which
  // does not exist in this test, so the panel stays.
  EXPECT_TRUE(appfw::FloatingPanel::shared()->isShown());
  EXPECT_EQ(analytics->events, (std::vector<std::string>{"EL_my_QA2_commit_ask 提交问题",
                                                         "EL_my_QA2_confirm_course 明确提问课程"}));

  notices.clear();
  server.respond("POST", "/main/v3/P1/5/7/quiz/create", 200, "{}");
  open(2);
  EXPECT_EQ(screen->tableView()->rectForHeader(0).size.height, 0);
  ASSERT_TRUE(panelUi->type(screen->askTextView(), "how"));
  screen->submitPressed();
  // Lets the panel's fade run to its end, so that it counts as closed below.
  advance(0.3);
  ASSERT_TRUE(settle([&] { return notices.size() == 3; }));
  EXPECT_FALSE(appfw::FloatingPanel::shared()->isShown());
  EXPECT_EQ(notices, (std::vector<std::string>{qa::kMyQAlistNeedToUpdate, qa::kQAlistNeedToUpdate,
                                               qa::kAskSubmitSuccess}));
  LoopbackHttpRequest sent;
  // Keeps the last matching request. If there was none, the path stays empty and the next check
  // fails.
  for (const auto& request : server.requests())
    if (request.path == "/main/v3/P1/5/7/quiz/create") sent = request;
  EXPECT_EQ(sent.path, "/main/v3/P1/5/7/quiz/create");
  EXPECT_EQ(part(sent, "content"), "how");
  EXPECT_EQ(part(sent, "catalogId"), "0");
  EXPECT_TRUE(searches().empty());  // closing the panel ends the editing without a search
  ASSERT_TRUE(screen->successView());
  EXPECT_TRUE(screen->successView()->superview());
}

TEST_F(RZFAQAskTest, AnAnswerBeforeThePanelHasFadedShowsItsPopupOrTipOnTheScreenBehind) {
  open(2);
  // The rows start under the panel's navigation bar, where the learner can see and tap them.
  EXPECT_EQ(screen->tableView()->frame().origin.y, 64);
  server.respond("POST", "/main/v3/P1/5/7/quiz/create", 200, "{}");
  ASSERT_TRUE(panelUi->type(screen->askTextView(), "quick"));
  screen->submitPressed();
  // The clock is not advanced, so the fade cannot finish and the answer is bound to arrive while
  // the panel is still up.
  ASSERT_TRUE(settle([&] { return notices.size() == 3; }));
  ASSERT_TRUE(appfw::FloatingPanel::shared()->isShown()) << "the answer came while the panel fades";
  ASSERT_TRUE(screen->successView());
  // The popup belongs in the window behind: placed in the panel's own window, it would vanish with
  // the panel.
  EXPECT_EQ(screen->successView()->window(), window.get());
  advance(0.3);
  EXPECT_FALSE(appfw::FloatingPanel::shared()->isShown());
  EXPECT_EQ(screen->successView()->window(), window.get()) << "the popup outlives the panel";

  server.respond("POST", "/main/v3/P1/5/7/quiz/create", 500, "{}");
  open(2);
  ASSERT_TRUE(panelUi->type(screen->askTextView(), "lost"));
  screen->submitPressed();
  // The three notices of the first question are still recorded, so the failure of the second is
  // the fourth.
  ASSERT_TRUE(settle([&] { return notices.size() == 4; }));
  EXPECT_EQ(notices.back(), qa::kAskSubmitFail);
  const auto& tip = appfw::TipCenter::shared().currentTip();
  ASSERT_TRUE(tip);
  EXPECT_EQ(tip->text, "提交失败");
  EXPECT_EQ(tip->view.lock(), window);
}

TEST_F(RZFAQAskTest, TheNotFoundPanelOffersAnExpertOnlyWhileOneIsOnline) {
  // Gives null both without a panel and for a panel without a button, so the test first makes sure
  // that the panel is there.
  const auto findButton = [&]() -> std::shared_ptr<plat::Button> {
    const auto panel = screen->notFoundPanel();
    if (!panel) return nullptr;
    for (const auto& sub : panel->subviews())
      if (auto button = std::dynamic_pointer_cast<plat::Button>(sub)) return button;
    return nullptr;
  };
  open(2);
  searchFor("x", replies({}));
  ASSERT_TRUE(screen->notFoundPanel());
  EXPECT_FALSE(findButton());

  // The course id matches the default course of open(). The screen asks for the count as it opens,
  // so it has to be opened again to learn of the change.
  server.respond("POST", "/main/v6/P1/expert/getexpertonlinecount", 200,
                 R"([{"course_id": 7, "online_count": 1}])");
  open(2);
  EXPECT_TRUE(screen->hasExpert());
  searchFor("x", replies({}));
  const auto button = findButton();
  ASSERT_TRUE(button);
  EXPECT_EQ(button->currentTitle(), "找专家");
  ASSERT_TRUE(panelUi->tap(button)) << panelUi->lastFailure();
  EXPECT_FALSE(appfw::FloatingPanel::shared()->isShown());
  EXPECT_EQ(notices, (std::vector<std::string>{qa::kAskExpertPressed}));
}

// A search that could not be answered (offline) says so on the panel, not that no answer
// matches, and is asked again once the network returns.
TEST_F(RZFAQAskTest, ASearchThatCouldNotLoadSaysSoAndSearchesAgainWhenTheNetworkReturns) {
  const auto panelWords = [&] {
    std::vector<std::string> words;
    if (const auto panel = screen->notFoundPanel())
      for (const auto& sub : panel->subviews())
        if (const auto label = std::dynamic_pointer_cast<plat::Label>(sub)) words.push_back(label->text());
    return words;
  };
  open(2);
  setOnline(false);
  // Going offline here changes only the reported reachability; the loopback server would still
  // answer, so it is made to fail as well.
  server.respond("POST", "/main/v6/P1/5/quiz/searchreplylist", 500, "{}");
  ASSERT_TRUE(panelUi->type(screen->askTextView(), "weld")) << panelUi->lastFailure();
  ASSERT_TRUE(panelUi->pressReturn(screen->askTextView()));
  ASSERT_TRUE(settled());
  EXPECT_EQ(screen->askState(), 3);
  EXPECT_EQ(panelWords(), (std::vector<std::string>{"相关问答未能加载"}));

  // The good answer has to be in place before the network returns, because that change itself sets
  // off the second search.
  server.respond("POST", "/main/v6/P1/5/quiz/searchreplylist", 200, replies({"one"}));
  setOnline(true);
  ASSERT_TRUE(settle([&] { return screen->results().size() == 1; }));
  // The same word twice, though nothing was typed in between: the screen kept the search that
  // failed.
  EXPECT_EQ(searches(), (std::vector<std::string>{"weld", "weld"}));
  EXPECT_EQ(screen->askState(), 2);
}

TEST_F(RZFAQAskTest, AFailedQuestionIsShownAfterThePanelClosedAndOfflineItIsQueued) {
  signIn();
  server.respond("POST", "/main/v3/P1/5/7/quiz/create", 500, "{}");
  open(2);
  ASSERT_TRUE(panelUi->type(screen->askTextView(), "lost?"));
  const std::weak_ptr<RZFAQAskTableViewController> weak = screen;
  screen->submitPressed();
  // Gives up the fixture's own hold on the screen, so that once the panel closes only the pending
  // submit can keep it alive. The failure must still be reported, and the weak pointer then shows
  // that the screen is freed afterwards.
  screen.reset();
  advance(0.3);
  ASSERT_TRUE(settle([&] { return !notices.empty(); }));
  EXPECT_EQ(notices, (std::vector<std::string>{qa::kAskSubmitFail}));
  EXPECT_EQ(appfw::TipCenter::shared().currentTip()->text, "提交失败");
  // An answer of failure from the server is not queued for later; only a question submitted
  // offline is, as the count of 1 further down shows.
  EXPECT_EQ(OfflineDataManage::sharedInstance()->getOfflineDataCount(), 0);
  ASSERT_TRUE(settled());
  EXPECT_TRUE(weak.expired());

  notices.clear();
  open(2);
  ASSERT_TRUE(panelUi->type(screen->askTextView(), "offline"));
  // The network goes only after the text is typed, so the submit is the first step that meets it.
  setOnline(false);
  screen->submitPressed();
  ASSERT_TRUE(settle([&] { return notices.size() == 2; }));
  EXPECT_EQ(notices, (std::vector<std::string>{qa::kAskSubmitFail, qa::kSetlistNeedToUpdate}));
  EXPECT_EQ(OfflineDataManage::sharedInstance()->getOfflineDataCount(), 1);
  const auto& record = OfflineDataManage::sharedInstance()->offlineDataArray().at(0);
  // The test is signed in, yet the stored request carries no authorization, so no credential is
  // kept with the queued question.
  EXPECT_TRUE(record->request()->dictHeader()["Authorization"].isNull());
  EXPECT_EQ(appfw::TipCenter::shared().currentTip()->text, "已保存，联网后将同步提交");
}

}  // namespace
