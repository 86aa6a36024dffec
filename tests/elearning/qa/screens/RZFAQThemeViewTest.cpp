// The course Q&A panel inside a course-screen double: paging, month sections, the empty state,
// the rows, sign-in, the expert path and the animated re-layout.

#include "QAScreenFixture.h"

#include "appframework/FloatingPanel.h"
#include "appframework/TipCenter.h"
#include "container/KQPComponentManager.h"
#include "container/KQPPageUri.h"
#include "elearning/qa/screens/RZFAQAskTableViewController.h"
#include "elearning/qa/screens/RZFAQThemeView.h"
#include "elearning/qa/views/RZFAQCustomCell.h"
#include "platform/base/ClassFactory.h"
#include "platform/base/SelectorTable.h"
#include "platform/net/NetworkPolicy.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

namespace {

// Stands in for the course screen as the panel's delegate and keeps what the panel hands over, so
// a test can compare it afterwards. Whether it takes experts is fixed at construction, which lets
// one test open the panel under both kinds of host.
class CourseScreenDouble : public FAQThemeViewScrollDelegate {
 public:
  explicit CourseScreenDouble(bool takesExperts) : takesExperts_(takesExperts) {}
  bool answersExpectAnsButtonPressed() const override { return takesExperts_; }
  void onExpectAnsButtonPressed(const std::string& expertId, const std::string& question) override {
    // Id and question share one string so that a single comparison checks both. A request without
    // a question leaves the bar at the end, as in "90001|".
    experts.push_back(expertId + "|" + question);
  }
  void showQAdetail(const std::shared_ptr<MyQADetailView>& detail) override { details.push_back(detail); }
  void stopMovie() override { ++stops; }
  std::vector<std::string> experts;
  std::vector<std::shared_ptr<MyQADetailView>> details;
  int stops = 0;

 private:
  bool takesExperts_;
};

// The user centre's component: records the pages opened.
class SignInPages : public KQPComponentBase {
 public:
  // The arguments are ignored: the count proves that a page was requested, not which one.
  void goPage(const plat::Value&, const std::shared_ptr<KQPPageUri>&) override { ++opened; }
  int opened = 0;
};

// The usual course of a test is serveList() to set the reply, open() to build a host and a panel
// on screen, settled() to wait for the answers, then checks on the panel, the host and the
// recorded requests. A reply has to be in place before open(), because the panel loads its list as
// soon as it is shown.
class RZFAQThemeViewTest : public QAScreenTest {
 protected:
  RZFAQThemeViewTest() {
    // By default the reply lists no expert. A test that needs one online answers the same path
    // again before it opens the panel.
    server.respond("POST", "/main/v6/P1/expert/getexpertonlinecount", 200, "[]");
    // signInPages has a default member initializer, so it already exists when this body registers
    // it. Registration is skipped if the "cmp" protocol is not a KQPComponentManager.
    if (const auto manager =
            std::dynamic_pointer_cast<KQPComponentManager>(KQPWendel::instance()->getProtocol("cmp")))
      manager->registerComponent(signInPages, "com.jw.vqj.uc_component");
  }
  // The floating panel is shared by the whole process, so one left open by a test would still be
  // there for the next test that checks isShown().
  ~RZFAQThemeViewTest() override { appfw::FloatingPanel::shared()->dismiss(false); }

  // Builds one page of the list reply. Ids run upward from first, the content is "q" plus the id,
  // and reply_count is the id modulo 2, so odd questions have one reply and even ones none. The
  // total, the item count and the months are not checked against each other, which lets tests
  // serve replies where they differ.
  static std::string page(int total, int first, int count, const std::string& months) {
    std::string items;
    for (int i = 0; i < count; ++i)
      items += (i ? "," : "") + std::string(R"({"id": )") + std::to_string(first + i) + R"(, "content": "q)" +
               std::to_string(first + i) + R"(", "reply_count": )" + std::to_string((first + i) % 2) +
               R"(, "course_id": 7, "create_time_for_native": "2016-07-01 10:00:00"})";
    return R"({"total_count": )" + std::to_string(total) + R"(, "items": [)" + items +
           R"(], "month_count": )" + months + "}";
  }
  // Names the months backwards from December 2016: {10, 8, 5} gives 2016-12, 2016-11 and 2016-10.
  // The number is not padded, so two-digit months last for three counts only.
  static std::string months(std::initializer_list<int> counts) {
    std::string out;
    int month = 12;
    for (const int count : counts)
      out += std::string(out.empty() ? "" : ",") + R"({"date": "2016-)" + std::to_string(month--) +
             R"(", "count": )" + std::to_string(count) + "}";
    return "[" + out + "]";
  }
  // The 5 in the path is the target id that open() gives the panel; change both together. A later
  // call replaces the reply for the requests that follow.
  void serveList(const std::string& body) {
    server.respond("POST", "/main/v6/P1/5/quiz/quizlist", 200, body);
  }

  // Builds a fresh host and panel on each call, so the host's records start empty. The delegate
  // and parentType are set before the panel joins the view tree, since being shown is what starts
  // the load.
  std::shared_ptr<RZFAQThemeView> open(bool takesExperts = true) {
    host = std::make_shared<CourseScreenDouble>(takesExperts);
    auto root = std::make_shared<plat::ViewController>();
    ui.show(root);
    panel = RZFAQThemeView::initWithFrame({{0, 0}, {width(), 500}}, 7, 5);
    panel->parentType = 1;
    panel->delegate = host;
    root->view()->addSubview(panel);
    // EXPECT is used because gtest's ASSERT macros can't be used in a function that returns a
    // value.
    EXPECT_TRUE(settled());
    ui.settle();
    return panel;
  }
  // Waits until no message is left in the queue. Tests assert the result, so a load that does not
  // finish fails there and not in a later, less clear check.
  bool settled() {
    return settle([&] { return appfw::Message::queuedMessages().empty(); });
  }
  static double width() { return plat::Screen::main().bounds().size.width; }
  // Gives one number per section and keeps a section without rows as 0, so the number of sections
  // and their sizes are compared at once.
  std::vector<long> sectionRows() {
    std::vector<long> rows;
    const auto& table = panel->myTableView();
    for (long s = 0; s < table->numberOfSections(); ++s)
      rows.push_back(table->numberOfRows(s));
    return rows;
  }
  // Lists the pageIndex of the list requests in the order they were sent and skips other paths
  // such as the expert count. "<absent>" marks a request that carried no pageIndex.
  std::vector<std::string> listPages() const {
    std::vector<std::string> pages;
    for (const auto& request : server.requests())
      if (request.path == "/main/v6/P1/5/quiz/quizlist") pages.push_back(part(request, "pageIndex"));
    return pages;
  }

  std::shared_ptr<SignInPages> signInPages = std::make_shared<SignInPages>();
  std::shared_ptr<CourseScreenDouble> host;
  std::shared_ptr<RZFAQThemeView> panel;
};

TEST_F(RZFAQThemeViewTest, ThePullUpShowsOnlyWhileFewerThanTheTotalAreShownAndAsksTheNextPage) {
  // Ten of ten questions are shown, so there is no further page to pull for. The second half
  // serves ten of eleven, the smallest case with something left.
  serveList(page(10, 1, 10, months({10})));
  open();
  const auto& request = server.requests();
  ASSERT_FALSE(request.empty());
  // The list request is searched for by path because the panel sends others too. If there is none,
  // an empty request comes back and the checks on its parts fail.
  const auto first = [&] {
    for (const auto& r : server.requests())
      if (r.path == "/main/v6/P1/5/quiz/quizlist") return r;
    return LoopbackHttpRequest{};
  }();
  EXPECT_EQ(part(first, "courseId"), "7");
  EXPECT_EQ(part(first, "quizType"), "3");
  EXPECT_EQ(part(first, "pageSize"), "10");
  EXPECT_EQ(part(first, "pageIndex"), "<absent>");
  EXPECT_FALSE(panel->myTableView()->isHidden());
  EXPECT_TRUE(panel->emptyView()->isHidden());
  // No footer at all and a hidden one both count as no pull-up.
  EXPECT_TRUE(!panel->myTableView()->footer() || panel->myTableView()->footer()->isHidden());

  // Takes the first panel off the screen before the second opens, then drops its requests so that
  // only those of the new panel are counted.
  window->setRootViewController(nullptr);
  server.clearRequests();
  serveList(page(11, 1, 10, months({11})));
  open();
  ASSERT_TRUE(panel->myTableView()->footer());
  EXPECT_FALSE(panel->myTableView()->footer()->isHidden());
  // Calls the footer's load callback directly, without a drag.
  panel->JWTableViewDelegate_beginLoadData_Footer();
  ASSERT_TRUE(settled());
  // The first page goes out without an index and the next one with 1, so the index counts from
  // zero.
  EXPECT_EQ(listPages(), (std::vector<std::string>{"<absent>", "1"}));
}

TEST_F(RZFAQThemeViewTest, SectionsFollowTheMonthsTheShownQuestionsReachIncludingAnEmptyOne) {
  // Fifteen questions fill the first month's 10 and leave 5 for the second month's 8. The third
  // month is not reached and gets no section.
  serveList(page(23, 1, 15, months({10, 8, 5})));
  open();
  EXPECT_EQ(sectionRows(), (std::vector<long>{10, 5}));

  window->setRootViewController(nullptr);
  // The months add up to the five questions shown. The middle one has none but lies before the
  // last month reached, so it keeps its section and header.
  serveList(page(5, 1, 5, months({2, 0, 3})));
  open();
  EXPECT_EQ(sectionRows(), (std::vector<long>{2, 0, 3}));
  const auto header = panel->myTableView()->headerView(1);
  ASSERT_TRUE(header);
  std::vector<std::string> texts;
  for (const auto& sub : header->subviews())
    if (const auto label = std::dynamic_pointer_cast<plat::Label>(sub)) texts.push_back(label->text());
  EXPECT_EQ(texts, (std::vector<std::string>{"2016-11", "(0)"}));

  window->setRootViewController(nullptr);
  serveList(page(9, 1, 9, months({4})));  // rows beyond the months stay out
  open();
  EXPECT_EQ(sectionRows(), (std::vector<long>{4}));
}

TEST_F(RZFAQThemeViewTest, NoQuestionShowsTheEmptyStateWhoseTapReloads) {
  serveList(page(0, 1, 0, "[]"));
  open();
  EXPECT_FALSE(panel->emptyView()->isHidden());
  EXPECT_TRUE(panel->myTableView()->isHidden());
  server.clearRequests();
  ASSERT_TRUE(ui.tap(panel->emptyView())) << ui.lastFailure();
  ASSERT_TRUE(settled());
  // The tap asks for the first page again, hence no index.
  EXPECT_EQ(listPages(), (std::vector<std::string>{"<absent>"}));

  server.clearRequests();
  // The two notifications are posted without a wait between them, and each must bring its own
  // request: the reloads are not merged.
  plat::NotificationCenter::defaultCenter()->post(qa::kAskSubmitSuccess);
  plat::NotificationCenter::defaultCenter()->post(qa::kMyQAlistNeedToUpdate);
  ASSERT_TRUE(settled());
  EXPECT_EQ(listPages().size(), 2u);
}

// Offline, a panel whose questions never loaded says so in place, not that there are none, and
// no notice over the page says it again; with the network back the list loads by itself.
TEST_F(RZFAQThemeViewTest, OfflineTheListSaysOnceThatItDidNotLoadAndLoadsWhenTheNetworkIsBack) {
  useShippedTexts();
  serveList(page(1, 1, 1, months({1})));
  // Both the policy and the simulated connection go off before the panel opens, so that its very
  // first load is the one that fails.
  plat::NetworkPolicy::setNetworkOff(true);
  setOnline(false);
  open();
  // Reads the first label directly inside the empty view, or an empty string if there is none,
  // which then fails the comparison.
  const auto said = [&] {
    for (const auto& child : panel->emptyView()->subviews())
      if (const auto label = std::dynamic_pointer_cast<plat::Label>(child)) return label->text();
    return std::string();
  };
  // Searches the whole view tree of the key window, since a notice may be attached at any depth.
  // The walk is a std::function because a lambda can't call itself by name.
  const auto noticeShown = [&] {
    std::function<bool(const plat::View&)> walk = [&](const plat::View& view) {
      if (const auto* hud = dynamic_cast<const plat::ProgressHUD*>(&view); hud && hud->isShown()) return true;
      for (const auto& child : view.subviews())
        if (walk(*child)) return true;
      return false;
    };
    const auto window = plat::Window::keyWindow();
    return window && walk(*window);
  };
  EXPECT_FALSE(panel->emptyView()->isHidden());
  EXPECT_EQ(said(), "问答加载失败");
  EXPECT_FALSE(noticeShown());

  plat::NetworkPolicy::setNetworkOff(false);
  setOnline(true);
  // Waits for the table to appear and not for an empty queue, which could already be seen before
  // the reload has begun. The test itself asks for no reload.
  ASSERT_TRUE(settle([&] { return !panel->myTableView()->isHidden(); }));
  EXPECT_EQ(sectionRows(), (std::vector<long>{1}));
  EXPECT_TRUE(panel->emptyView()->isHidden());
}

TEST_F(RZFAQThemeViewTest, TheAnswerCountHidesForNoRepliesAlsoInAReusedCell) {
  serveList(page(1, 1, 1, months({1})));  // question 1 has one reply
  open();
  const auto& table = panel->myTableView();
  // Fetches the cell anew at each call, because a reload may put another one in the row.
  const auto shown = [&] {
    return std::dynamic_pointer_cast<RZQuestionTableViewCell>(table->cellForRow({0, 0}));
  };
  const auto first = shown();
  ASSERT_TRUE(first);
  EXPECT_FALSE(first->answerTotalLabel()->isHidden());
  EXPECT_EQ(first->contentLabel()->text(), "q1");
  // The list is narrower than the screen: the count ends inside the row, as far from its edge.
  const auto total = first->answerTotalLabel();
  EXPECT_EQ(first->frame().size.width, table->frame().size.width);
  EXPECT_EQ(first->contentView()->frame().size.width - total->frame().maxX(), 15);
  // The question, sized to its text, keeps that size.
  EXPECT_EQ(first->contentLabel()->frame().size, first->contentLabel()->sizeThatFits({0, 0}));

  serveList(page(1, 2, 1, months({1})));  // question 2 has none
  panel->reloadFirstPage();
  ASSERT_TRUE(settled());
  const auto second = shown();
  // Same pointer, so the checks below see a cell that still carried question 1's visible count. A
  // cell that only ever showed the label would fail here.
  EXPECT_EQ(second, first);  // the row's cell came back from the queue
  EXPECT_EQ(second->contentLabel()->text(), "q2");
  EXPECT_TRUE(second->answerTotalLabel()->isHidden());

  // The way back: the label hidden for question 2 has to appear again for question 3, whose odd id
  // gives it one reply.
  serveList(page(1, 3, 1, months({1})));
  panel->reloadFirstPage();
  ASSERT_TRUE(settled());
  EXPECT_FALSE(shown()->answerTotalLabel()->isHidden());
}

// A long question of the learner's own is cut at the row's edge with its mark after it, and the
// last row scrolls clear of the round buttons floating over the list's lower right.
TEST_F(RZFAQThemeViewTest, ALongQuestionStaysInsideItsRowAndTheLastRowClearsTheFloatingButtons) {
  std::string text;
  for (int i = 0; i < 12; ++i)
    text += "Where is the eye-wash station? ";
  // Written by hand because page() can set neither a long content nor user_type.
  serveList(R"({"total_count": 1, "items": [{"id": 1, "content": ")" + text +
            R"(", "user_type": "1", "reply_count": 1, "course_id": 7,
            "create_time_for_native": "2016-07-01 10:00:00"}], "month_count": [{"date": "2016-07", "count": 1}]})");
  open();
  const auto& table = panel->myTableView();
  const auto row = std::dynamic_pointer_cast<RZQuestionTableViewCell>(table->cellForRow({0, 0}));
  ASSERT_TRUE(row);
  const double edge = table->bounds().size.width;
  EXPECT_LE(row->contentLabel()->frame().maxX(), edge - 15);
  ASSERT_FALSE(row->askImageView()->isHidden());
  EXPECT_LE(row->askImageView()->frame().maxX(), edge - 15 + 0.5);
  // A floating button is 50 high and ends 10 above the panel's lower edge, so 60 of inset lets the
  // last row scroll past it.
  EXPECT_GE(table->contentInset().bottom, 60);
}

TEST_F(RZFAQThemeViewTest, SignedOutAskingAndOpeningLeadToTheSignInPage) {
  serveList(page(1, 1, 1, months({1})));
  open();
  ASSERT_TRUE(ui.tap(panel->askButton()));
  EXPECT_EQ(signInPages->opened, 1);
  EXPECT_FALSE(appfw::FloatingPanel::shared()->isShown());
  ASSERT_TRUE(ui.selectRow(panel->myTableView(), 0, 0)) << ui.lastFailure();
  EXPECT_EQ(signInPages->opened, 2);
  EXPECT_TRUE(host->details.empty());
  // Only the ask button was logged: its event comes even when signed out, while selecting a row
  // without signing in leaves none.
  EXPECT_EQ(analytics->events, (std::vector<std::string>{"EL_pulic_QA1_ask 提问题"}));

  signIn();
  ASSERT_TRUE(ui.selectRow(panel->myTableView(), 0, 0));
  ASSERT_EQ(host->details.size(), 1u);
  EXPECT_EQ(host->details[0]->m_QAtype, 3);
  EXPECT_EQ(host->details[0]->contentText, "q1");
  EXPECT_EQ(analytics->events.back(), "EL_pulic_QA1_ask_detail 问题详情");
  ASSERT_TRUE(ui.tap(panel->askButton()));
  const auto ask =
      std::dynamic_pointer_cast<RZFAQAskTableViewController>(appfw::FloatingPanel::shared()->content());
  ASSERT_TRUE(ask);
  EXPECT_EQ(ask->usingIn(), 2);
  EXPECT_EQ(ask->courseId().integerValue(), 7);
  EXPECT_EQ(ask->parentType, 1);
  // Two taps on the ask button and two row selections, signed out and signed in, stopped the movie
  // just once.
  EXPECT_EQ(host->stops, 1);
}

TEST_F(RZFAQThemeViewTest, TheExpertPathHandsTheTypedTextOnlyToAHostThatTakesIt) {
  serveList(page(0, 1, 0, "[]"));
  // Replaces the fixture's empty list before the panel opens, so course 7 has an expert online and
  // the button shows.
  server.respond("POST", "/main/v6/P1/expert/getexpertonlinecount", 200,
                 R"([{"course_id": 7, "online_count": 1}])");
  server.respond("POST", "/main/v6/P1/expert/getonlineexpert", 200, R"({"uid": 501, "idvesk": 90001})");
  open();
  EXPECT_FALSE(panel->expectAnsButton()->isHidden());
  plat::NotificationCenter::defaultCenter()->post(qa::kAskExpertPressed, plat::Value("stuck here"));
  // Read before settled(), while the expert request is still pending; afterwards the tip may have
  // changed.
  EXPECT_EQ(appfw::TipCenter::shared().currentTip()->text, "正在请求专家号...");
  ASSERT_TRUE(settled());
  ASSERT_TRUE(ui.tap(panel->expectAnsButton()));
  ASSERT_TRUE(settled());
  // The id passed on is idvesk, not uid. The notification carries the typed text, whereas a tap on
  // the button has none and leaves the question empty.
  EXPECT_EQ(host->experts, (std::vector<std::string>{"90001|stuck here", "90001|"}));

  window->setRootViewController(nullptr);
  // open() makes a new host, so an empty list means that this one was never called.
  open(false);
  ASSERT_TRUE(ui.tap(panel->expectAnsButton()));
  ASSERT_TRUE(settled());
  EXPECT_TRUE(host->experts.empty());

  // The host that declines experts is still in place: a failed request shows its tip regardless of
  // what the host takes.
  server.respond("POST", "/main/v6/P1/expert/getonlineexpert", 500, "{}");
  ASSERT_TRUE(ui.tap(panel->expectAnsButton()));
  ASSERT_TRUE(settled());
  EXPECT_EQ(appfw::TipCenter::shared().currentTip()->text, "网络连接失败，请稍后重试");
}

TEST_F(RZFAQThemeViewTest, TheResizeMovesAndFadesTheButtonsOverOneSecond) {
  serveList(page(0, 1, 0, "[]"));
  open();
  panel->isFullScreenType = true;
  panel->resizeThemeView({{0, 0}, {width(), 400}});
  // The button has to be visible from the start of the fade, or its rising alpha could not be
  // seen.
  EXPECT_FALSE(panel->returnTopButton()->isHidden());
  // The clock moves by the full length of the animation first; running the animations then brings
  // them to their end values.
  advance(1.0);
  ui.runAnimations();
  // In a height of 400 the return button takes the lower place, 340 + 50 + 10 = 400, and the
  // expert button sits 60 above it. Across, 50 of width and a margin of 10 give width - 60.
  EXPECT_EQ(panel->expectAnsButton()->frame(), (plat::Rect{{width() - 60, 280}, {50, 50}}));
  EXPECT_EQ(panel->returnTopButton()->frame(), (plat::Rect{{width() - 60, 340}, {50, 50}}));
  EXPECT_EQ(panel->returnTopButton()->alpha(), 1);
  EXPECT_FALSE(panel->returnTopButton()->isHidden());

  panel->isFullScreenType = false;
  panel->resizeThemeView({{0, 0}, {width(), 450}});
  advance(1.0);
  ui.runAnimations();
  // Without full screen the expert button moves into the lower place: 390 + 50 + 10 = 450.
  EXPECT_EQ(panel->expectAnsButton()->frame(), (plat::Rect{{width() - 60, 390}, {50, 50}}));
  EXPECT_EQ(panel->returnTopButton()->alpha(), 0);
  // Hidden only once faded out, so that it takes no part in the page while its alpha is 0.
  EXPECT_TRUE(panel->returnTopButton()->isHidden());
  EXPECT_EQ(panel->frame().size.height, 450);
}

}  // namespace

namespace {

// A host that answers the page's requests only as selectors, as the course home does.
class SelectorHost : public plat::Object {
 public:
  std::string className() const override { return "SelectorHost"; }
  // Built once, on the first call, and shared by all instances, which is why each handler gets the
  // receiver as self. The casts hold because only SelectorHost returns this table.
  static const plat::SelectorTable& classSelectors() {
    static const plat::SelectorTable table = [] {
      plat::SelectorTable selectors;
      selectors.add("showQAdetail:", [](plat::Object& self, const plat::Value&, const plat::Value& screen) {
        static_cast<SelectorHost&>(self).details.push_back(screen.as<MyQADetailView>());
        return plat::Value();
      });
      selectors.add("stopMovie", [](plat::Object& self, const plat::Value&, const plat::Value&) {
        ++static_cast<SelectorHost&>(self).stops;
        return plat::Value();
      });
      return selectors;
    }();
    return table;
  }
  const plat::SelectorTable* selectorTable() const override { return &classSelectors(); }
  std::vector<std::shared_ptr<MyQADetailView>> details;
  int stops = 0;
};

}  // namespace

// Made by its class name, the page takes its ids by key, loads once it is on screen, follows the
// size it is given and reaches a host that answers only selectors.
TEST_F(RZFAQThemeViewTest, ByItsClassNameThePageLoadsOnScreenAndReachesASelectorHost) {
  // The factory creates by name, so the class must be registered before create() is called;
  // otherwise the pointer checked below would be null.
  RZFAQThemeView::registerClass();
  serveList(page(1, 1, 1, months({1})));
  const auto made =
      std::dynamic_pointer_cast<RZFAQThemeView>(plat::ClassFactory::shared().create("RZFAQThemeView"));
  ASSERT_TRUE(made);
  const auto selectorHost = std::make_shared<SelectorHost>();
  made->setFrame({{0, 0}, {width(), 300}});
  // The keys supply what open() passes to initWithFrame: course 7 and target 5.
  made->setValueForKey(plat::Value(7LL), "courseId");
  made->setValueForKey(plat::Value(5LL), "targetId");
  made->setValueForKey(plat::Value(1LL), "parentType");
  // The host does not derive from FAQThemeViewScrollDelegate, so the panel can reach it only
  // through its selector table.
  made->setValueForKey(plat::Value(std::static_pointer_cast<plat::Object>(selectorHost)), "delegate");
  EXPECT_EQ(made->valueForKey("myTableView").as<plat::ScrollView>(), made->myTableView());
  ASSERT_TRUE(settled());
  // Waiting until the page is shown leaves time to set the ids by key, one after another, before a
  // request needs them.
  EXPECT_TRUE(listPages().empty()) << "nothing is asked before the page is shown";

  auto root = std::make_shared<plat::ViewController>();
  ui.show(root);
  root->view()->addSubview(made);
  ASSERT_TRUE(settled());
  ui.settle();
  EXPECT_EQ(listPages().size(), 1u);
  // The height of 300 was set after creation, so both checks prove that the subviews follow the
  // frame: the table down to the edge, the button 10 above it.
  EXPECT_EQ(made->myTableView()->frame().maxY(), 300);
  EXPECT_EQ(made->returnTopButton()->frame().maxY(), 300 - 10);

  signIn();
  ASSERT_TRUE(ui.selectRow(made->myTableView(), 0, 0)) << ui.lastFailure();
  ASSERT_EQ(selectorHost->details.size(), 1u);
  EXPECT_EQ(selectorHost->details[0]->contentText, "q1");
}
