/*
 * Drives the exam ranking, learner list and train leaderboard screens against canned JSON pages
 * from the loopback server and checks what they request and show. Handlers go in before a screen
 * opens, because opening it starts the first load. settleScreens then runs the routines and the
 * main queue until nothing is queued, so the assertions see a finished state. Further pages and
 * reloads are triggered by calling the table's footer and header delegate methods directly. Plain
 * TEST cases cover opening screens by name and the static text helpers, which need no server.
 */
#include <gtest/gtest.h>

#include <string>

#include "TrainScreenFixture.h"
#include "elearning/shell/ui/ElearningResources.h"
#include "elearning/shell/ui/ZUQScreenFactory.h"
#include "elearning/training/screens/ExamRankViewController.h"
#include "elearning/training/screens/RankRowCells.h"
#include "elearning/training/screens/TrainRemindViewController.h"
#include "elearning/training/screens/TrainingScreensStartup.h"
#include "elearning/training/screens/ZUQTrainLearnerViewController.h"
#include "elearning/training/screens/ZUQTrainRankViewController.h"

namespace {

// `count` rows of a page starting at `from`, ranked by their place; learner 2 is "mine".
std::string rows(int from, int count, const std::string& prefix) {
  // Values go out as JSON strings, and a place is the index plus one, so index 2 has user_id "2"
  // and position "3". A count of zero or less skips the loop and gives "[]", which is how an empty
  // page is served.
  std::string items;
  for (int i = from; i < from + count; ++i)
    items += std::string(items.empty() ? "" : ",") + R"({"user_id": ")" + std::to_string(i) +
             R"(", "user_name": ")" + prefix + std::to_string(i) + R"(", "position": ")" +
             std::to_string(i + 1) + R"(", "score": "90", "cost_second": "125"})";
  return "[" + items + "]";
}

// Trains and exams are addressed by the ids in kPath, so open() has to set trainId 7 and examId 9
// for a request to reach the handler.
class ExamRankTest : public TrainScreenTest {
 protected:
  static constexpr const char* kPath = "/job/v1/projects/P1/trains/7/exams/9/ranks";
  // Answers pages by "$offset" from a total of `total` rows.
  void servePages(int total, const std::string& mine) {
    // The handler runs long after servePages has returned, so it captures total and mine by value.
    // An empty mine leaves the key out of the answer altogether, which stands for a learner
    // without a rank.
    server.get(kPath, [total, mine](const LoopbackHttpRequest& request, LoopbackHttpResponse& res) {
      const int offset = std::stoi(request.param("$offset"));
      // With a total of 45, offsets 0, 20 and 40 give 20, 20 and 5 rows. An offset past the total
      // would make the difference negative, and the clamp to 0 turns that into an empty page.
      const int count = std::max(0, std::min(20, total - offset));
      res.contentType = "application/json";
      res.body = R"({"count": ")" + std::to_string(total) + R"(", "items": )" + rows(offset, count, "L") +
                 (mine.empty() ? "" : R"(, "mine": )" + mine) + "}";
    });
  }
  std::shared_ptr<ExamRankViewController> open() {
    auto screen = std::make_shared<ExamRankViewController>();
    // Both ids are set before the push, since showing the screen makes it build its request from
    // them.
    screen->trainId = "7";
    screen->examId = "9";
    auto nav = ui.showInNavigation(std::make_shared<plat::ViewController>());
    nav->pushViewController(screen, false);
    ui.runAnimations();
    // EXPECT rather than ASSERT, because ASSERT returns without a value and so cannot be used in a
    // function that returns the screen.
    EXPECT_TRUE(settleScreens());
    return screen;
  }
};

TEST_F(ExamRankTest, PagesOfTwentyUntilTheTotalWithTheLearnersOwnBand) {
  servePages(45, R"({"user_id": "2", "position": "3", "score": "-1", "cost_second": "60"})");
  const auto screen = open();
  const auto table = screen->rankTableView();
  EXPECT_EQ(screen->rankArray().size(), 20u);
  const auto first = requestsTo(kPath).at(0);
  EXPECT_EQ(first.param("$offset"), "0");
  EXPECT_EQ(first.param("$limit"), "20");
  ASSERT_TRUE(table->footer());
  EXPECT_FALSE(table->footer()->isHidden());

  // Each footer load is settled before the next one starts, so the second asks from the 40 rows
  // already held. The 5 rows it gets bring the list to 45, the served count, and the footer is
  // hidden.
  screen->JWTableViewDelegate_beginLoadData_Footer();
  ASSERT_TRUE(settleScreens());
  screen->JWTableViewDelegate_beginLoadData_Footer();
  ASSERT_TRUE(settleScreens());
  EXPECT_EQ(requestsTo(kPath).back().param("$offset"), "40");
  EXPECT_EQ(screen->rankArray().size(), 45u);
  EXPECT_TRUE(table->footer()->isHidden());
  // A header load replaces the list instead of adding to it: 45 rows drop back to the first 20.
  screen->JWTableViewDelegate_beginLoadData_Header();
  ASSERT_TRUE(settleScreens());
  EXPECT_EQ(screen->rankArray().size(), 20u);

  // The band shows what "mine" holds, the time as received up to a minute.
  EXPECT_EQ(screen->personInfoView()->frame(), (plat::Rect{{0, 64}, {375, 56}}));
  // The table starts where the band ends: 64 + 56 = 120.
  EXPECT_EQ(table->frame().origin.y, 120);
  EXPECT_EQ(screen->rankLabel()->text(), "3");
  EXPECT_EQ(screen->studyLabel()->text(), "-");
  EXPECT_EQ(screen->detailLabel()->text(), "0'60");

  // Rows are numbered by place; the learner's own position is blue.
  auto own = std::dynamic_pointer_cast<ZUQExamRankCell>(table->cellForRow({0, 2}));
  // Index 2 is the learner's own row: its user_id "2" and position "3" are the ones in "mine".
  // Index 4 below serves as the contrast, with the colours the other way round.
  ASSERT_TRUE(own);
  EXPECT_EQ(own->rankLabel()->text(), "3");
  EXPECT_EQ(own->nameLabel()->textColor(), plat::Color::rgb255(0x00, 0x93, 0xFA));
  EXPECT_EQ(own->rankLabel()->textColor(), plat::Color::whiteColor());
  // 125 seconds are 2 * 60 + 5. A row splits the time into minutes and seconds, unlike the band
  // above, which keeps 60 as 0'60.
  EXPECT_EQ(own->detailLabel()->text(), "2'5''");
  auto other = std::dynamic_pointer_cast<ZUQExamRankCell>(table->cellForRow({0, 4}));
  ASSERT_TRUE(other);
  EXPECT_EQ(other->nameLabel()->textColor(), plat::Color::blackColor());
  EXPECT_EQ(other->rankLabel()->textColor(), plat::Color::rgb255(0x00, 0x93, 0xFA));
  EXPECT_EQ(screen->heightForHeader(*table, 0), 42);
}

// Each row's score and time stand under the header's captions, whatever the width; the name
// takes the room before the score.
TEST_F(ExamRankTest, ARowsScoreAndTimeStandInTheHeadersColumns) {
  servePages(1, R"({"user_id": "2", "position": "1", "score": "90", "cost_second": "0"})");
  const auto screen = open();
  const auto table = screen->rankTableView();
  const auto header = screen->viewForHeader(*table, 0);
  // Finds a caption among the header's direct subviews by its text. ADD_FAILURE records the miss
  // without returning, so the lambda can still hand back an empty rectangle.
  const auto caption = [&](const std::string& text) {
    for (const auto& view : header->subviews())
      if (const auto label = std::dynamic_pointer_cast<plat::Label>(view); label && label->text() == text)
        return label->frame();
    ADD_FAILURE() << "no caption " << text;
    return plat::Rect{};
  };
  const auto row = std::dynamic_pointer_cast<ZUQExamRankCell>(table->cellForRow({0, 0}));
  ASSERT_TRUE(row);
  // Both columns hang off the right edge: at 375 the score starts at 233 and the time at 314, at
  // 414 they start at 272 and 353. Testing two widths catches a position fixed for one of them.
  for (const double width : {375.0, 414.0}) {
    row->setFrame({{0, 0}, {width, 56}});
    row->layoutIfNeeded();
    const auto score = row->infoLabel()->frame();
    const auto time = row->detailLabel()->frame();
    EXPECT_EQ(score.origin.x, width - 61 - 31 - 50) << width;
    EXPECT_EQ(time.origin.x, width - 61) << width;
    EXPECT_LE(row->nameLabel()->frame().maxX(), score.origin.x);
    EXPECT_EQ(score.midY(), 28);  // beside the name, not under it
  }
  // The header was laid out for the table's width, so the row goes back to that width before its
  // columns are compared with the captions.
  row->setFrame({{0, 0}, {table->frame().size.width, 56}});
  row->layoutIfNeeded();
  EXPECT_EQ(row->infoLabel()->frame().origin.x, caption("成绩").origin.x);
  EXPECT_EQ(row->detailLabel()->frame().origin.x, caption("用时").origin.x);
}

TEST_F(ExamRankTest, WithoutARankThereIsNoBandAndAnEmptyPageShowsTheEmptyState) {
  servePages(0, "");
  const auto screen = open();
  // Without "mine" the band collapses to no height, so the table moves up from 120 to 64. With no
  // rows the column header goes as well, its height being 0 instead of 42.
  EXPECT_EQ(screen->personInfoView()->frame().size.height, 0);
  EXPECT_EQ(screen->rankTableView()->frame().origin.y, 64);
  EXPECT_FALSE(screen->rankEmptyView()->isHidden());
  EXPECT_EQ(screen->heightForHeader(*screen->rankTableView(), 0), 0);
  EXPECT_TRUE(screen->rankTableView()->footer()->isHidden());

  // The new answer takes over from the handler set by servePages. A failed reload of an empty list
  // must leave the empty view visible.
  server.respond("GET", kPath, 500, "{}");
  screen->JWTableViewDelegate_beginLoadData_Header();
  ASSERT_TRUE(settleScreens());
  EXPECT_FALSE(screen->rankEmptyView()->isHidden());
}

// An exam's ranking opened offline says it could not load, not that nobody is ranked, and
// loads by itself once the network returns.
TEST_F(ExamRankTest, OfflineTheRankingSaysItCouldNotLoadAndLoadsWhenTheNetworkReturns) {
  // The status is set before the screen opens, so the failed first load is reported as offline.
  // The request still goes out and gets the 500, which is why two requests are counted at the end.
  plat::Reachability::shared()->setStatus(plat::Reachability::Status::NotReachable);
  server.respond("GET", kPath, 500, "{}");
  const auto screen = open();
  EXPECT_FALSE(screen->rankEmptyView()->isHidden());
  EXPECT_EQ(screen->rankEmptyView()->textLab()->text(), "排行榜未能加载");
  EXPECT_EQ(screen->rankEmptyView()->subTextLab()->text(), "");

  servePages(3, "");
  // The working handler is already in place here, because the status change alone starts the
  // reload; the test calls no load method itself.
  plat::Reachability::shared()->setStatus(plat::Reachability::Status::ReachableViaWiFi);
  ASSERT_TRUE(settleScreens());
  EXPECT_EQ(requestsTo(kPath).size(), 2u);
  EXPECT_EQ(screen->rankArray().size(), 3u);
  EXPECT_TRUE(screen->rankEmptyView()->isHidden());
}

TEST(TrainingScreensByName, TheRankingAndTheRemindersOpenWithTheirOpenersKeys) {
  // Runs first, as the lookups below go through the screen factory by name.
  trainingScreensStartup();
  const auto rank = std::dynamic_pointer_cast<ExamRankViewController>(ZUQScreenFactory::screenNamed(
      ExamRankViewController::kClassName, {{"trainId", plat::Value(7)}, {"examId", plat::Value("9")}}));
  ASSERT_TRUE(rank);
  // The opener passed trainId as the number 7 and the screen holds it as the text "7", so openers
  // may send either form.
  EXPECT_EQ(rank->trainId, "7");
  EXPECT_EQ(rank->examId, "9");
  const auto reminders = std::dynamic_pointer_cast<TrainRemindViewController>(
      ZUQScreenFactory::screenNamed(TrainRemindViewController::kNibName, {{"targetId", plat::Value(501)}}));
  ASSERT_TRUE(reminders);
  EXPECT_EQ(reminders->targetId().integerValue(), 501);
}

TEST(ExamRankTexts, TimesAndScoresAsTheListAndTheBandShowThem) {
  // Zero, negative and unreadable times all become a dash. Under a minute the minutes read 0 and
  // there is no closing mark; whole minutes drop the seconds, so 120 gives 2'.
  const std::pair<const char*, const char*> rowTimes[] = {
      {"0", "-"}, {"-3", "-"}, {"45", "0'45"}, {"60", "1'"}, {"120", "2'"}, {"125", "2'5''"}, {"abc", "-"}};
  for (const auto& [given, shown] : rowTimes)
    EXPECT_EQ(ExamRankViewController::rowTimeText(given), shown) << given;
  EXPECT_EQ(ExamRankViewController::bandTimeText("0"), "-");
  // The same 60 seconds are 1' in a row but 0'60 in the band, so the two helpers are not
  // interchangeable.
  EXPECT_EQ(ExamRankViewController::bandTimeText("60"), "0'60");
  EXPECT_EQ(ExamRankViewController::bandTimeText("45"), "0'45");
  // A score of -1 stands for none and shows a dash; other text passes through unchanged, decimals
  // included.
  EXPECT_EQ(ExamRankViewController::rowScoreText("-1"), "-");
  EXPECT_EQ(ExamRankViewController::rowScoreText("88.5"), "88.5");
}

class LearnersTest : public TrainScreenTest {
 protected:
  static constexpr const char* kPath = "/job/v1/projects/P1/trains/7/learners";
};

TEST_F(LearnersTest, LoadsTwentyAtATimeAndStartsOverOnAPullDown) {
  // Offsets 0, 20 and 40 give 20, 20 and 5 rows out of 45.
  server.get(kPath, [](const LoopbackHttpRequest& request, LoopbackHttpResponse& res) {
    const int offset = std::stoi(request.param("$offset"));
    res.contentType = "application/json";
    res.body = R"({"count": "45", "items": )" + rows(offset, std::min(20, 45 - offset), "N") + "}";
  });
  auto screen = std::make_shared<ZUQTrainLearnerViewController>();
  screen->trainId = "7";
  ui.showInNavigation(screen);
  ASSERT_TRUE(settleScreens());
  EXPECT_EQ(screen->learnerArray().size(), 20u);
  EXPECT_FALSE(screen->learnerTable()->footer()->isHidden());
  for (int page = 0; page < 2; ++page) {
    screen->JWTableViewDelegate_beginLoadData_Footer();
    ASSERT_TRUE(settleScreens());
  }
  EXPECT_EQ(screen->learnerArray().size(), 45u);
  EXPECT_TRUE(screen->learnerTable()->footer()->isHidden());
  EXPECT_TRUE(screen->learnerEmptyView()->isHidden());
  screen->JWTableViewDelegate_beginLoadData_Header();
  ASSERT_TRUE(settleScreens());
  EXPECT_EQ(screen->learnerArray().size(), 20u);
  const auto sent = requestsTo(kPath);
  // One opening load, two footer loads and one header load make four requests. The ASSERT also
  // guards the indexing below, where sent[2] is the last page and sent[3] the restart from 0.
  ASSERT_EQ(sent.size(), 4u);
  EXPECT_EQ(sent[2].param("$offset"), "40");
  EXPECT_EQ(sent[3].param("$offset"), "0");
  EXPECT_EQ(sent[0].param("$limit"), "20");

  auto cell =
      std::dynamic_pointer_cast<ZUQTrainLearnersTableViewCell>(screen->learnerTable()->cellForRow({0, 1}));
  ASSERT_TRUE(cell);
  // Must be an ASSERT, since the next line dereferences the attributed text.
  ASSERT_TRUE(cell->infoLabel()->attributedText());
  EXPECT_EQ(cell->infoLabel()->attributedText()->string(), "N1");
}

TEST_F(LearnersTest, AnEmptyTrainShowsTheEmptyStateAndNoTrainAsksForNothing) {
  // This screen gets no trainId and so must send nothing. It is checked before the second screen
  // opens, as requestCount covers the whole server.
  auto idle = std::make_shared<ZUQTrainLearnerViewController>();
  ui.show(idle);
  ASSERT_TRUE(settleScreens());
  EXPECT_EQ(server.requestCount(), 0u);

  server.respond("GET", kPath, 200, R"({"count": "0", "items": []})");
  auto screen = std::make_shared<ZUQTrainLearnerViewController>();
  screen->trainId = "7";
  ui.show(screen);
  ASSERT_TRUE(settleScreens());
  EXPECT_FALSE(screen->learnerEmptyView()->isHidden());
  EXPECT_EQ(screen->learnerEmptyView()->subTextLab()->text(), "当前暂无数据");
}

// A train's learners opened offline say they could not load, not that the train has nobody,
// and load by themselves once the network returns.
TEST_F(LearnersTest, OfflineTheLearnersSayTheyCouldNotLoadAndLoadWhenTheNetworkReturns) {
  plat::Reachability::shared()->setStatus(plat::Reachability::Status::NotReachable);
  server.respond("GET", kPath, 500, "{}");
  auto screen = std::make_shared<ZUQTrainLearnerViewController>();
  screen->trainId = "7";
  ui.showInNavigation(screen);
  ASSERT_TRUE(settleScreens());
  EXPECT_FALSE(screen->learnerEmptyView()->isHidden());
  EXPECT_EQ(screen->learnerEmptyView()->textLab()->text(), "学员列表未能加载");
  EXPECT_EQ(screen->learnerEmptyView()->subTextLab()->text(), "");

  server.respond("GET", kPath, 200, R"({"count": "2", "items": )" + rows(0, 2, "N") + "}");
  plat::Reachability::shared()->setStatus(plat::Reachability::Status::ReachableViaWiFi);
  ASSERT_TRUE(settleScreens());
  // The first request is the failed one made on opening, the second the reload set off by the
  // returning network.
  EXPECT_EQ(requestsTo(kPath).size(), 2u);
  EXPECT_EQ(screen->learnerArray().size(), 2u);
  EXPECT_TRUE(screen->learnerEmptyView()->isHidden());
}

TEST(LearnerTexts, TheStyledTextJoinsThreePartsAndStylesOnlyCompleteOnes) {
  // The arguments are three groups of text, font and colour. The first has an empty text, the
  // second lacks a colour and the third is absent, yet the second's text is still kept.
  const auto text = ZUQTrainLearnerViewController::na_attribuedStringWithLeftIndentify(
      "", plat::Font::systemFont(17), plat::Color::blackColor(), "(1024)", plat::Font::systemFont(14),
      std::nullopt, std::nullopt, std::nullopt, std::nullopt);
  EXPECT_EQ(text.string(), "(1024)");
}

TEST_F(TrainScreenTest, ServerIdsStayOnePathSegmentAndAvatarsComeOnlyFromTheWeb) {
  // The path is a pattern, so the request gets an answer whatever the train id turns into, and the
  // exact target can be checked afterwards.
  server.respond(
      "GET", "/job/v1/projects/P1/trains/.*/learners", 200,
      R"({"count": "1", "items": [{"user_id": "5", "user_name": "A", "user_logo": "file:///etc/passwd"}]})");
  auto screen = std::make_shared<ZUQTrainLearnerViewController>();
  screen->trainId = "1/../2";
  ui.show(screen);
  ASSERT_TRUE(settleScreens());
  ASSERT_EQ(server.requestCount(), 1u);
  // The slashes in "1/../2" are sent as %2F, so the server sees one segment and not a step up to
  // another train. rfind with position 0 gives 0 only when the target starts with the text.
  EXPECT_EQ(server.requests()[0].target.rfind("/job/v1/projects/P1/trains/1%2F..%2F2/learners", 0), 0u)
      << server.requests()[0].target;
  ASSERT_EQ(screen->learnerArray().size(), 1u);
  auto cell =
      std::dynamic_pointer_cast<ZUQTrainLearnersTableViewCell>(screen->learnerTable()->cellForRow({0, 0}));
  ASSERT_TRUE(cell);
  // The row's user_logo is a file address, so the cell falls back to the placeholder picture.
  EXPECT_EQ(cell->logoImageView()->image().name(), "chat_system_icon_personal_placeholder");
  EXPECT_EQ(server.requestCount(), 1u) << "a local file is never read for an avatar";
}

TEST_F(TrainScreenTest, TheLeaderboardHostsTheRankingListOfItsTrainAndAlwaysShowsTheTip) {
  std::string asked;
  plat::Rect at;
  // The factory is shared by the whole class, and this one captures the test's locals by
  // reference. It is reset to nullptr right after the screen is shown, so that no later screen can
  // call it once those locals are gone.
  ZUQTrainRankViewController::setRankListFactory(
      [&](plat::Rect frame, const std::shared_ptr<ZUQTrainRankViewController>&, const std::string& trainId) {
        asked = trainId;
        at = frame;
        return std::make_shared<plat::View>(frame);
      });
  auto screen = std::make_shared<ZUQTrainRankViewController>();
  screen->trainId = "7";
  ui.showInNavigation(screen);
  ZUQTrainRankViewController::setRankListFactory(nullptr);
  EXPECT_EQ(asked, "7");
  const double height = screen->view()->frame().size.height;
  EXPECT_EQ(at, (plat::Rect{{0, 64}, {375, height - 100}}));
  EXPECT_EQ(screen->title(), "总排行");
  EXPECT_EQ(screen->dateDetailLabel()->text(), "排行榜每天更新一次");
  EXPECT_EQ(screen->dateDetailLabel()->frame(), (plat::Rect{{0, height - 44}, {375, 44}}));
}

}  // namespace
