// The question list as the Q&A top screen hosts it: relative times, month sections, rows, paging,
// the heights kept per question, opening a question, the expert lookup and the notices it follows.

#include "QAScreenFixture.h"

#include "appframework/TipCenter.h"
#include "elearning/course/model/ThemeListModel.h"
#include "elearning/qa/model/LastQaType.h"
#include "elearning/qa/screens/MyQAQuestionView.h"
#include "elearning/qa/views/QARelativeTime.h"

namespace {

// The order of the fields matters, since tests fill them by position: {7, 3, "1", "Why?"} is
// question 7 with three replies, asked by the learner. Fields left out keep their defaults, which
// make it someone else's question without replies.
struct Question {
  int id;
  int replies = 0;
  std::string userType = "0";
  std::string content = "q";
  int course = 9;
};

// The months are put in as raw JSON, and neither they nor the total need agree with the questions,
// so a test can send counts that fall short or run over. The fixed creation time is one minute
// before the fixture's clock, hence the "1 min" expected below.
std::string listPage(int total, const std::vector<Question>& questions, const std::string& months) {
  std::string items;
  for (const auto& q : questions)
    items += (items.empty() ? "" : ",") + std::string(R"({"id": )") + std::to_string(q.id) +
             R"(, "course_id": )" + std::to_string(q.course) +
             R"(, "course_title": "Course", "catalog_title": "Ch", "content": ")" + q.content +
             R"(", "reply_count": )" + std::to_string(q.replies) + R"(, "user_type": ")" + q.userType +
             R"(", "real_name": "Ann", "create_time_for_native": "2024-05-10 13:59:00"})";
  return R"({"total_count": )" + std::to_string(total) + R"(, "items": [)" + items + R"(], "month_count": )" +
         months + "}";
}

// The ids run on from first, so questions(3, 4) gives 4, 5 and 6, and separate pages can carry
// separate ids.
std::vector<Question> questions(int count, int first = 1) {
  std::vector<Question> out;
  for (int i = 0; i < count; ++i)
    out.push_back({first + i});
  return out;
}

// Records what the list hands over and opens nothing, so tests can read it afterwards. The answers
// flag says whether this host takes expert clicks, and an absent question is written as a marker
// to tell it from an empty one.
class Host : public MyQAQuestionViewDelegate {
 public:
  void showQAdetail(const std::shared_ptr<MyQADetailView>& detail) override { details.push_back(detail); }
  bool answersExpertButtonClick() const override { return answers; }
  void expertButtonClick(const std::string& id, const std::optional<std::string>& question) override {
    experts.push_back(id + " " + question.value_or("<none>"));
  }
  bool answers = true;
  std::vector<std::shared_ptr<MyQADetailView>> details;
  std::vector<std::string> experts;
};

class MyQAQuestionViewTest : public QAScreenTest {
 protected:
  MyQAQuestionViewTest() {
    setLocalNow(2024, 5, 10, 14, 0, 0);
    ui.show(holder);
  }

  // The kind picks the address: in these tests 1 asks myquizlist and 3 asks quizlist. The list has
  // loaded nothing yet; a test asks for the first page itself or posts a notice that does.
  std::shared_ptr<MyQAQuestionView> makeList(long long kind = 1) {
    auto list = MyQAQuestionView::initWithFrame({{0, 0}, {375, 600}}, kind);
    list->delegate = host;
    holder->view()->addSubview(list);
    return list;
  }
  // The list after a first page with this answer.
  std::shared_ptr<MyQAQuestionView> loadedList(const std::string& answer, long long kind = 1) {
    server.respond("POST", "/main/v6/P1/5/quiz/(my)?quizlist", 200, answer);
    auto list = makeList(kind);
    list->needToloadQaListData();
    // EXPECT and not ASSERT, because a failed ASSERT returns without a value and this function has
    // to return the list.
    EXPECT_TRUE(settled());
    return list;
  }
  bool settled() {
    return settle([&] { return server.requestCount() > 0 && appfw::Message::queuedMessages().empty(); });
  }
  static std::vector<long> sections(const std::shared_ptr<MyQAQuestionView>& list) {
    std::vector<long> rows;
    for (long s = 0; s < list->numberOfSections(*list->tableView()); ++s)
      rows.push_back(list->numberOfRows(*list->tableView(), s));
    return rows;
  }

  std::shared_ptr<plat::ViewController> holder = std::make_shared<plat::ViewController>();
  std::shared_ptr<Host> host = std::make_shared<Host>();
};

TEST_F(MyQAQuestionViewTest, RelativeTimesGoFromMinutesToHoursToTodayToTheDate) {
  struct Case {
    const char* time;
    const char* text;
  };
  // Now is 14:00. Minutes and hours are cut, not rounded: 59.5 minutes give 59 and 2.5 hours give
  // 2. Half a minute is raised to 1, and so is a time still ahead, such as 14:30. At 13 hours back
  // the hours give way to today, and text that is no time gives an empty result.
  const Case afternoon[] = {
      {"2024-05-10 13:59:30", "1 min"}, {"2024-05-10 13:00:30", "59 min"},
      {"2024-05-10 13:00:00", "1 h"},   {"2024-05-10 11:30:00", "2 h"},
      {"2024-05-10 01:00:00", "today"}, {"2024-05-09 13:00:00", "2024-05-09"},
      {"2024-05-10 14:30:00", "1 min"}, {"not a time", ""},
  };
  for (const auto& c : afternoon)
    EXPECT_EQ(QARelativeTime::intervalSinceNow(c.time), c.text) << c.time;
  // At 10:00, 13 hours back falls on the day before. The age that read as today above now reads as
  // a date, so the calendar day decides there and not the age.
  setLocalNow(2024, 5, 10, 10, 0, 0);
  EXPECT_EQ(QARelativeTime::intervalSinceNow("2024-05-09 21:00:00"), "2024-05-09");  // 13 h, yesterday
  EXPECT_EQ(QARelativeTime::intervalSinceNow("2024-05-10 09:00", QARelativeTime::kMinutesPattern), "1 h");
}

TEST_F(MyQAQuestionViewTest, MonthSectionsFollowTheCountsAndNeverOutnumberTheMonths) {
  const std::string months = R"([{"date": "2024-05", "count": 3}, {"date": "2024-04", "count": 5},
                                 {"date": "2024-03", "count": 2}])";
  struct Case {
    int rows;
    std::string months;
    std::vector<long> sections;
  };
  // Questions fill the months in order until they run out. Four rows against 3, 5 and 2 give three
  // in May and one in April, and March gets no section; exactly three rows leave no empty April
  // behind. In the last case the count covers three of five rows, and two stay out.
  const Case cases[] = {
      {10, months, {3, 5, 2}},
      {4, months, {3, 1}},
      {3, months, {3}},
      {4, "[]", {}},
      {5, R"([{"date": "2024-05", "count": 3}])", {3}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rows);
    const auto list = loadedList(listPage(c.rows, questions(c.rows), c.months));
    EXPECT_EQ(sections(list), c.sections);
    EXPECT_TRUE(list->emptyView()->isHidden());
    holder->view()->subviews().back()->removeFromSuperview();
    // Cleared so that settled() waits for the next list's own request; a count left over from this
    // one would meet its first condition at once.
    server.clearRequests();
  }
  EXPECT_NE(joinedLog().find("2 questions beyond the month counts are not shown"), std::string::npos);
  const auto list = loadedList(listPage(10, questions(10), months));
  const auto header = list->viewForHeader(*list->tableView(), 1);
  ASSERT_EQ(header->subviews().size(), 2u);
  EXPECT_EQ(std::dynamic_pointer_cast<plat::Label>(header->subviews()[0])->text(), "2024-04");
  EXPECT_EQ(std::dynamic_pointer_cast<plat::Label>(header->subviews()[1])->text(), "(5)");
  // There are three months, so section 7 does not exist. The list answers with a header that holds
  // nothing, not with null, and the caller can use it like the others.
  EXPECT_EQ(list->viewForHeader(*list->tableView(), 7)->subviews().size(), 0u);
}

TEST_F(MyQAQuestionViewTest, RowsShowTheReplyCountTheOwnMarkAndTheQuestionAsText) {
  // The counts sit around the step to thousands: 999 is shown whole, 1000 becomes 1K and 2500 is
  // cut to 2K. No replies hide the number, so the first entry of counts is not compared. The first
  // question is also the learner's own, and its text is a tag.
  const auto list =
      loadedList(listPage(4, {{1, 0, "1", "<img src=x onerror=alert(1)>"}, {2, 999}, {3, 1000}, {4, 2500}},
                          R"([{"date": "2024-05", "count": 4}])"));
  const char* counts[] = {"", "999", "1K", "2K"};
  for (long r = 0; r < 4; ++r) {
    const auto cell =
        std::dynamic_pointer_cast<MyQATableViewCell>(list->cellForRow(*list->tableView(), {0, r}));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->replyCountLabel->isHidden(), r == 0);
    EXPECT_EQ(cell->replyCountTemp->isHidden(), r == 0);
    if (r > 0) {
      EXPECT_EQ(cell->replyCountLabel->text(), counts[r]);
    }
    EXPECT_EQ(cell->wenImageView->isHidden(), r != 0);
    EXPECT_EQ(cell->separatorView->isHidden(), false);  // the only month is the last
  }
  const auto first =
      std::dynamic_pointer_cast<MyQATableViewCell>(list->cellForRow(*list->tableView(), {0, 0}));
  // The question and its age share one web page, so the text has to be escaped on its way in; with
  // the raw tag there, the page would try to load an image.
  const std::string& html = first->contentWebview->html();
  EXPECT_NE(html.find("&lt;img src=x onerror=alert(1)&gt;"), std::string::npos);
  EXPECT_EQ(html.find("<img"), std::string::npos);
  EXPECT_NE(html.find("1 min"), std::string::npos);
  EXPECT_EQ(first->frame().size.height, first->contentWebview->frame().size.height + 45);
}

// Fifteen pages pulled up one after the other: a page lays out its own new questions alone for
// their heights and builds only the rows the table shows, however many pages came before.
TEST_F(MyQAQuestionViewTest, APageMeasuresItsOwnQuestionsAloneAndBuildsOnlyTheRowsShown) {
  constexpr int kPages = 15;
  const int pageSize = static_cast<int>(MyQAQuestionView::kPageSize);
  // An absent or empty index is the first page. Ids carry on from page to page: were a page ten
  // questions, index 2 would bring 21 to 30. The month's count covers all fifteen pages from the
  // start, so no question falls beyond it.
  server.post("/main/v6/P1/5/quiz/(my)?quizlist", [&](const LoopbackHttpRequest& request,
                                                      LoopbackHttpResponse& response) {
    const std::string asked = part(request, "pageIndex");
    const int page = asked == "<absent>" || asked.empty() ? 0 : std::stoi(asked);
    response.contentType = "application/json";
    response.body = listPage(kPages * pageSize, questions(pageSize, 1 + page * pageSize),
                             R"([{"date": "2024-05", "count": )" + std::to_string(kPages * pageSize) + "}]");
  });
  auto list = makeList();
  list->needToloadQaListData();
  ASSERT_TRUE(settled());
  ui.settle();
  EXPECT_EQ(list->rowsMeasured(), pageSize);
  const auto& table = list->tableView();
  for (int page = 1; page < kPages; ++page) {
    SCOPED_TRACE(page);
    // Both counters run on over the list's life, so a page's share is the difference from these
    // values. A list that measured its older questions again would add more than one page size.
    const auto requests = server.requestCount();
    const int measured = list->rowsMeasured();
    const int built = list->rowsBuilt();
    list->JWTableViewDelegate_beginLoadData_Footer();
    // The number of questions held is part of the wait, so the counters are not read before the
    // new page has been added.
    ASSERT_TRUE(settle([&] {
      return server.requestCount() > requests && appfw::Message::queuedMessages().empty() &&
             list->myContentArr().size() == static_cast<std::size_t>((page + 1) * pageSize);
    }));
    ui.settle();
    EXPECT_EQ(list->rowsMeasured() - measured, pageSize) << "the page's own questions alone";
    // An upper bound and not an equality, since a visible row may stay as it is and need no
    // building.
    EXPECT_LE(list->rowsBuilt() - built, static_cast<int>(table->indexPathsForVisibleRows().size()))
        << "the rows shown alone";
  }
  EXPECT_EQ(sections(list), (std::vector<long>{kPages * pageSize}));
  // A row's height is the one its cell has.
  for (const auto& path : table->indexPathsForVisibleRows())
    EXPECT_EQ(table->rectForRow(path).size.height, table->cellForRow(path)->frame().size.height);
  EXPECT_EQ(list->cellForRow(*table, {0, kPages * pageSize - 1})->frame().size.height,
            table->rectForRow({0, kPages * pageSize - 1}).size.height);
}

TEST_F(MyQAQuestionViewTest, APullUpAsksTheNextPageAndTheFooterGoesAtTheTotal) {
  // The next index follows from the rows held and not from the number of requests: after a single
  // request, 15 rows ask for page 1 and 20 rows for page 2. The total of 30 keeps the footer in
  // both cases.
  for (const auto& [rows, index] : {std::pair{15, "1"}, {20, "2"}}) {
    server.clearRequests();
    const auto list = loadedList(listPage(30, questions(rows), R"([{"date": "2024-05", "count": 30}])"));
    EXPECT_FALSE(list->tableView()->footer()->isHidden());
    list->JWTableViewDelegate_beginLoadData_Footer();
    ASSERT_TRUE(settle([&] { return server.requestCount() == 2; }));
    EXPECT_EQ(part(server.requests().at(1), "pageIndex"), index);
    holder->view()->subviews().back()->removeFromSuperview();
  }
  server.clearRequests();
  const auto full = loadedList(listPage(3, questions(3), R"([{"date": "2024-05", "count": 3}])"));
  EXPECT_TRUE(full->tableView()->footer()->isHidden());
}

TEST_F(MyQAQuestionViewTest, ATapOpensTheQuestionsDetailThroughTheHost) {
  const auto list = loadedList(listPage(1, {{7, 3, "1", "Why?"}}, R"([{"date": "2024-05", "count": 1}])"));
  list->type = 1;
  // Selecting a row fills a detail and passes it to the delegate. The host pushes nothing, so the
  // fields can be read as they were filled. The chapter gains its brackets on the way, and the
  // type set on the list arrives as m_QAtype.
  list->didSelectRow(*list->tableView(), {0, 0});
  ASSERT_EQ(host->details.size(), 1u);
  const auto& detail = host->details[0];
  EXPECT_EQ(detail->myId, plat::Value(7));
  EXPECT_EQ(detail->contentText, "Why?");
  EXPECT_EQ(detail->cataLabelText, "[Ch]");
  EXPECT_EQ(detail->answersLabelNumText, "3");
  EXPECT_EQ(detail->user_type, "1");
  EXPECT_EQ(detail->myTimeLabelText, "1 min");
  EXPECT_EQ(detail->m_QAtype, 1);
  EXPECT_EQ(list->myQADetailView(), detail);
  EXPECT_EQ(analytics->events, (std::vector<std::string>{"EL_my_QA1_all_detail 全部问题详情"}));
}

TEST_F(MyQAQuestionViewTest, TheNoticesReloadTheListsTheyConcern) {
  server.respond("POST", "/main/v6/P1/5/quiz/(my)?quizlist", 200,
                 listPage(1, questions(1), R"([{"date": "2024-05", "count": 1}])"));
  const auto mine = makeList(1);
  const auto all = makeList(3);
  const auto center = plat::NotificationCenter::defaultCenter();
  center->post(qa::kTargetChanged);         // no tab stored for the target
  center->post(qa::kMyQAlistNeedToUpdate);  // no question opened yet
  ASSERT_TRUE(settle());
  EXPECT_EQ(server.requestCount(), 0u);

  center->post(qa::kQAlistNeedToUpdate);
  ASSERT_TRUE(settle([&] { return server.requestCount() == 2; }));
  std::vector<std::string> paths;
  for (const auto& request : server.requests())
    paths.push_back(request.path);
  // The two lists ask independently of each other, so the paths are sorted and the order of
  // arrival does not matter.
  std::sort(paths.begin(), paths.end());
  EXPECT_EQ(paths,
            (std::vector<std::string>{"/main/v6/P1/5/quiz/myquizlist", "/main/v6/P1/5/quiz/quizlist"}));

  // An answer written anywhere reloads every list that shows questions, so their counts follow.
  ASSERT_TRUE(settle());
  // Cleared after the earlier answers are handled, so the 2 counts new requests. This notice sent
  // nothing at the start of the test, when neither list had loaded; now both have, and both ask
  // again.
  server.clearRequests();
  center->post(qa::kMyQAlistNeedToUpdate);
  ASSERT_TRUE(settle([&] { return server.requestCount() == 2; }));

  ASSERT_TRUE(settle());
  server.clearRequests();
  // With a tab stored for the target, the notice that did nothing at first brings a single
  // request, to quizlist, the address the kind 3 list asks.
  LastQaType().setLastQaType(mine->targetId, plat::Value(3));
  center->post(qa::kTargetChanged);
  ASSERT_TRUE(settle([&] { return server.requestCount() == 1; }));
  EXPECT_EQ(server.requests().at(0).path, "/main/v6/P1/5/quiz/quizlist");
}

TEST_F(MyQAQuestionViewTest, ThePlatformExpertLookupHandsTheExpertsIdAndTheQuestionToTheHost) {
  // The answer carries two ids, and the host must get idvesk, the 77, and not uid.
  server.respond("POST", "/main/v6/P1/expert/getonlineexpert", 200, R"({"uid": 5, "idvesk": 77})");
  const auto list = makeList(1);
  plat::NotificationCenter::defaultCenter()->post(qa::kAskPlatformExpertPressed, plat::Value("How?"),
                                                  plat::Value::dictionary({{"courseId", plat::Value(9)}}));
  EXPECT_EQ(appfw::TipCenter::shared().currentTip()->text, "正在请求专家号...");
  ASSERT_TRUE(settle([&] { return !host->experts.empty(); }));
  EXPECT_EQ(host->experts, (std::vector<std::string>{"77 How?"}));
  EXPECT_EQ(part(server.requests().at(0), "courseId"), "9");
  EXPECT_FALSE(appfw::TipCenter::shared().isShowingTip());

  // The host now declines expert clicks, yet the lookup is still sent. The test waits until that
  // second answer is handled, since an empty list of experts seen any sooner would prove nothing.
  host->answers = false;
  host->experts.clear();
  plat::NotificationCenter::defaultCenter()->post(qa::kAskPlatformExpertPressed, plat::Value("Again"),
                                                  plat::Value::dictionary({{"courseId", plat::Value(9)}}));
  ASSERT_TRUE(settle([&] { return server.requestCount() == 2 && appfw::Message::queuedMessages().empty(); }));
  EXPECT_TRUE(host->experts.empty());
}

TEST_F(MyQAQuestionViewTest, OfflineTheFirstPageShowsTheEmptyStateWithTheNetworksWordsOnceAndSendsNothing) {
  setOnline(false);
  const auto list = makeList(1);
  list->needToloadQaListData();
  ASSERT_TRUE(settle());
  EXPECT_EQ(server.requestCount(), 0u);
  EXPECT_TRUE(list->tableView()->isHidden());
  EXPECT_FALSE(list->emptyView()->isHidden());
  EXPECT_EQ(list->emptyView()->textLab()->text(), "查看问答需要连接网络");
  // No tip goes with the empty state, or the learner would be told the same thing twice.
  EXPECT_FALSE(appfw::TipCenter::shared().isShowingTip());
}

// A list that could not load says so in its empty state, offline that the network is needed and
// online that the questions did not load, never that there are none; with the network back the
// next first page lists them, and an empty answer says there are none again.
TEST_F(MyQAQuestionViewTest, AListThatCouldNotLoadSaysWhyNotThatThereAreNone) {
  useShippedTexts();
  setOnline(false);
  const auto list = makeList(1);
  list->needToloadQaListData();
  ASSERT_TRUE(settle());
  EXPECT_FALSE(list->emptyView()->isHidden());
  EXPECT_EQ(list->emptyView()->textLab()->text(), "查看问答需要连接网络");
  EXPECT_EQ(list->emptyView()->subTextLab()->text(), "");

  // The network's return asks for the list by itself; the server then fails it.
  server.respond("POST", "/main/v6/P1/5/quiz/(my)?quizlist", 500, "{}");
  // The failing answer has to be in place before this line, because going online sends the request
  // without a call from the test. Requests are not cleared here, so the waits for 1, 2 and 3 stand
  // for one more load apiece, and the 1 also shows that the offline attempt sent nothing.
  setOnline(true);
  ASSERT_TRUE(settle([&] { return server.requestCount() == 1 && appfw::Message::queuedMessages().empty(); }));
  EXPECT_FALSE(list->emptyView()->isHidden());
  EXPECT_EQ(list->emptyView()->textLab()->text(), "问答加载失败");

  server.respond("POST", "/main/v6/P1/5/quiz/(my)?quizlist", 200,
                 listPage(1, questions(1), R"([{"date": "2024-05", "count": 1}])"));
  list->needToloadQaListData();
  ASSERT_TRUE(settle([&] { return server.requestCount() == 2 && appfw::Message::queuedMessages().empty(); }));
  EXPECT_TRUE(list->emptyView()->isHidden());
  EXPECT_FALSE(list->tableView()->isHidden());
  EXPECT_EQ(sections(list), (std::vector<long>{1}));

  // The list holds a question at this point, so the empty answer must replace it and bring the
  // empty state back, with the words for no questions and not those of the failure.
  server.respond("POST", "/main/v6/P1/5/quiz/(my)?quizlist", 200, listPage(0, {}, "[]"));
  list->needToloadQaListData();
  ASSERT_TRUE(settle([&] { return server.requestCount() == 3 && appfw::Message::queuedMessages().empty(); }));
  EXPECT_FALSE(list->emptyView()->isHidden());
  EXPECT_EQ(list->emptyView()->textLab()->text(), "暂无问答");
}

TEST_F(MyQAQuestionViewTest, TheExpertButtonFollowsTheOnlineCountsAndAsksForItsRowsCourse) {
  server.respond("POST", "/main/v6/P1/target/getalltargets", 200,
                 R"([{"target_id": 5, "courses": [{"id": 9}, {"id": 10}]}])");
  // The target's courses are loaded before the list, so they are known by the time the online
  // counts are asked for.
  const auto themes = appfw::Model::create<ThemeListModel>();
  themes->getThemeListData();
  ASSERT_TRUE(settle([&] { return server.requestCount() == 1 && appfw::Message::queuedMessages().empty(); }));
  server.respond("POST", "/main/v6/P1/expert/getexpertonlinecount", 200,
                 R"([{"course_id": 9, "online_count": 2}, {"course_id": 10, "online_count": 0}])");
  server.respond("POST", "/main/v6/P1/expert/getonlineexpert", 200, R"({"uid": 5, "idvesk": 88})");
  const auto list = loadedList(
      listPage(2, {{1, 0, "0", "a", 9}, {2, 0, "0", "b", 10}}, R"([{"date": "2024-05", "count": 2}])"));
  ASSERT_TRUE(settled());
  // The request for the counts is searched for by its path, so its place among the others does not
  // matter. The course ids are in the query, which target keeps and path leaves out.
  std::string counts;
  for (const auto& request : server.requests())
    if (request.path == "/main/v6/P1/expert/getexpertonlinecount") counts = request.target;
  EXPECT_NE(counts.find("courseIds=9&courseIds=10"), std::string::npos) << counts;
  ui.settle();
  const auto withExpert = std::dynamic_pointer_cast<MyQATableViewCell>(list->tableView()->cellForRow({0, 0}));
  const auto without = std::dynamic_pointer_cast<MyQATableViewCell>(list->tableView()->cellForRow({0, 1}));
  ASSERT_TRUE(withExpert && without);
  EXPECT_FALSE(withExpert->expertButton->isHidden());
  EXPECT_TRUE(without->expertButton->isHidden());

  ASSERT_TRUE(ui.tap(withExpert->expertButton)) << ui.lastFailure();
  EXPECT_EQ(appfw::TipCenter::shared().currentTip()->text, "正在请求专家号...");
  ASSERT_TRUE(settle([&] { return !host->experts.empty(); }));
  // The row's button passes no question, unlike the notice, so the host records that none came.
  // The id is idvesk again, and the course asked for is the tapped row's 9.
  EXPECT_EQ(host->experts, (std::vector<std::string>{"88 <none>"}));
  EXPECT_EQ(part(server.requests().back(), "courseId"), "9");
}

}  // namespace
