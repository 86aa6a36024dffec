#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "elearning/catalogue/screens/CatalogueScreenFixture.h"
#include "elearning/catalogue/screens/TrainTableviewCtrl.h"
#include "elearning/shell/core/CommonData.h"
#include "elearning/shell/core/ZUQLinkinInfo.h"
#include "platform/app/Application.h"
#include "platform/base/ClassFactory.h"
#include "platform/base/DateFormatter.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/notify/Reachability.h"

namespace {

constexpr const char* kList = "/main/v1/P1/train/list";

// A server time `seconds` from now, as the main service writes it.
std::string at(double seconds) {
  // Formats in GMT to agree with the "+00:00" added below. Characters 0 to 9 are the day, and 11
  // onwards the time, so the space at 10 is dropped in favour of "T". Fractions of a second are
  // lost, so at(0) is never later than now.
  plat::DateFormatter formatter("yyyy-MM-dd HH:mm:ss");
  formatter.setTimeZone("GMT");
  const std::string wall = formatter.stringFromDate(plat::Date{plat::Date::now().secondsSince1970 + seconds});
  return wall.substr(0, 10) + "T" + wall.substr(11) + "+00:00";
}

// One train as JSON, with endIn in seconds from now and negative for one already ended. The name
// goes in unescaped, so a caller that wants a quote or a backslash in it must write the JSON
// escape itself.
std::string train(const std::string& name, int status, double endIn, long long target, double required = 40,
                  double earned = 10) {
  return R"({"name": ")" + name + R"(", "status": )" + std::to_string(status) + R"(, "end_time": ")" +
         at(endIn) + R"(", "target_id": )" + std::to_string(target) + R"(, "train_hour": )" +
         std::to_string(required) + R"(, "user_hour": )" + std::to_string(earned) + "}";
}

// The opening bracket makes the size 1, so the comma is left out before the first entry and put
// before the later ones.
std::string list(const std::vector<std::string>& trains) {
  std::string body = "[";
  for (const auto& t : trains)
    body += (body.size() > 1 ? "," : "") + t;
  return body + "]";
}

// The study home that presents the screen, as the side drawer does.
class PresenterDouble : public plat::ViewController {
 public:
  std::string className() const override { return "RZMainTabViewController"; }
};

class TrainTableviewCtrlTest : public CatalogueScreenTest {
 protected:
  // Reachability, the configuration and the notification centre are shared, so the constructor
  // sets a known start: a test that went offline would otherwise leave the next one offline.
  TrainTableviewCtrlTest() {
    plat::Reachability::shared()->startMonitoring();
    plat::Reachability::shared()->setStatus(plat::Reachability::Status::ReachableViaWiFi);
    AppConfig::shareInstance()->website = "elearning.example.edu";
    drawerToken = plat::NotificationCenter::defaultCenter()->addObserver(
        "MainView_msgCenter", [this](const plat::Notification& notice) {
          commands.push_back(notice.userInfo["MsgCenter_Key"].stringValue());
        });
  }
  // The observer captures this and must go before the fixture does. needNav is cleared because a
  // value left at true would make later screens close by themselves.
  ~TrainTableviewCtrlTest() override {
    plat::NotificationCenter::defaultCenter()->removeObserver(drawerToken);
    ZUQLinkinInfo::shareInstance()->needNav = false;
  }

  // Presents the screen in the state and lets the first fetch come back.
  void open(int state) {
    host = ui.show(std::make_shared<PresenterDouble>());
    screen = std::dynamic_pointer_cast<TrainTableviewCtrl>(
        plat::ClassFactory::shared().create(TrainTableviewCtrl::kClassName));
    ASSERT_TRUE(screen);
    // The state is set by key before presenting, since presenting starts the first load.
    plat::Error error;
    ASSERT_TRUE(screen->setValueForKey(plat::Value(state), "trainState", &error));
    host->presentViewController(screen, false);
    settleAll();
  }
  // Names (header rows in brackets) in display order.
  std::vector<std::string> rows() const {
    std::vector<std::string> names;
    for (const auto& row : screen->myContentArray())
      names.push_back(row->cellType() == "0" ? "[" + row->Name() + "]" : row->Name());
    return names;
  }
  // Asks the screen directly, not the table, so a row can be measured wherever the table is
  // scrolled.
  double height(long row) const { return *screen->heightForRow(*screen->tableView(), {0, row}); }
  std::shared_ptr<TrainTableviewCell> cell(long row) const {
    return std::dynamic_pointer_cast<TrainTableviewCell>(screen->cellForRow(*screen->tableView(), {0, row}));
  }
  // Counts over the whole test, across all openings, so a second opening without a request leaves
  // the number as it was.
  std::size_t fetches() const { return requestsTo(kList).size(); }

  std::shared_ptr<PresenterDouble> host;
  std::shared_ptr<TrainTableviewCtrl> screen;
  std::vector<std::string> commands;
  plat::NotificationCenter::Token drawerToken;
};

// Running trains are ordered by status first, then by the nearest end: Sooner (2 days) precedes
// Later (9 days), while Failed comes last although it ends within the hour. Ended trains go from
// the latest end to the earliest whatever their status, so Recent with status 1 stands between
// NowEnds and Old. The reply is shuffled so that its own order cannot pass.
TEST_F(TrainTableviewCtrlTest, BothGroupsComeInTheirOrderEachSortedWithNoGapUnderAHeader) {
  server.respond(
      "POST", kList, 200,
      list({train("Old", 0, -86400 * 9, 1), train("Later", 0, 86400 * 9, 2), train("Passed", 1, 86400, 3),
            train("Failed", 2, 3600, 4), train("Sooner", 0, 86400 * 2, 5), train("Recent", 1, -3600, 6),
            train("NowEnds", 0, 0, 7)}));
  open(TrainTableviewCtrl::kStateNormal);
  ASSERT_EQ(fetches(), 1u);
  EXPECT_EQ(rows(), (std::vector<std::string>{"[学习中的培训]", "Sooner", "Later", "Passed", "Failed",
                                              "[已结束的培训]", "NowEnds", "Recent", "Old"}));
  // Points at the first ended train, not at its header: header 0, trains 1 to 4, header 5, so 6.
  EXPECT_EQ(screen->yiJieShuFirst(), 6);
  EXPECT_EQ(screen->myContentArray()[1]->cellType(), "xuexizhong");
  EXPECT_EQ(screen->myContentArray()[3]->cellType(), "yihege");
  EXPECT_EQ(screen->myContentArray()[4]->cellType(), "weitongguo");
  EXPECT_EQ(screen->myContentArray()[6]->cellType(), "guoqi");  // ending exactly now has ended

  const double name = TrainTableviewCtrl::titleHeight("Sooner");
  EXPECT_EQ(height(0), 42);
  EXPECT_EQ(height(1), name + 87);  // first under its header
  // The 15 is the gap above a row. It is left out for the first row under a header, and the button
  // area inside the cell moves down by the same 15, so the height and the offset have to change
  // together.
  EXPECT_EQ(height(2), name + 87 + 15);
  EXPECT_EQ(height(6), TrainTableviewCtrl::titleHeight("NowEnds") + 87);
  EXPECT_EQ(height(7), TrainTableviewCtrl::titleHeight("Recent") + 87 + 15);
  EXPECT_EQ(cell(1)->btnBg()->frame().origin.y, 0);
  EXPECT_DOUBLE_EQ(cell(2)->btnBg()->frame().origin.y, 15);
  // The headers' colours tell the two groups apart.
  const auto header = screen->cellForRow(*screen->tableView(), {0, 0});
  const auto label =
      std::dynamic_pointer_cast<plat::Label>(header->viewWithTag(TrainTableviewCtrl::kHeaderLabelTag));
  ASSERT_TRUE(label);
  EXPECT_EQ(label->text(), "学习中的培训");
  EXPECT_EQ(label->textColor(), plat::Color::rgb255(21, 140, 219));
  // Everything was running: no tip, and the back button shows.
  EXPECT_EQ(screen->myState(), TrainTableviewCtrl::kStateNormal);
  EXPECT_TRUE(screen->topBgView()->isHidden());
  EXPECT_FALSE(screen->navigationView()->m_leftBtn()->isHidden());
}

TEST_F(TrainTableviewCtrlTest, OnlyEndedTrainsTurnTheScreenToAllEndedWithTheTableReachingTheBottom) {
  // Makes Fire the current train before the screen opens, so its name can be looked up in the
  // reply.
  CommonData::sharedInstance()->setLastStudyTargetId(plat::Value(8));
  server.respond("POST", kList, 200, list({train("Fire", 0, -7200, 8), train("Water", 1, -60, 9)}));
  open(TrainTableviewCtrl::kStateExpired);
  EXPECT_EQ(rows(), (std::vector<std::string>{"[已结束的培训]", "Water", "Fire"}));
  EXPECT_EQ(screen->yiJieShuFirst(), 1);
  // The screen was opened as expired, but with no running train left the loaded list overrides
  // that state.
  EXPECT_EQ(screen->myState(), TrainTableviewCtrl::kStateAllEnded);
  EXPECT_EQ(screen->myCurTrain(), "Fire");
  EXPECT_EQ(height(1), TrainTableviewCtrl::titleHeight("Water") + 87);

  // From here on the name is the height of the area shared by the tip bar and the table, and hides
  // the list() helper.
  const double list = screen->bgView()->frame().size.height;
  EXPECT_FALSE(screen->topBgView()->isHidden());
  EXPECT_EQ(screen->topBgView()->frame().size.height, 60);
  EXPECT_EQ(screen->tableView()->frame(),
            (plat::Rect{{0, 60}, {screen->tableView()->frame().size.width, list - 60}}));
  EXPECT_NE(screen->contentString().find("您的培训都已过期，请登录<a href=\"http://elearning.example.edu\">"),
            std::string::npos);
  // Changing the state lays the page out again without a fetch. In this state the table stops 15
  // short of the bottom, and with the lower choosing tip of 34 it gains the 26 points between 60
  // and 34.
  screen->setTrainState(TrainTableviewCtrl::kStateExpired);
  EXPECT_EQ(screen->tableView()->frame().size.height, list - 60 - 15);
  screen->setTrainState(TrainTableviewCtrl::kStateChoose);
  EXPECT_EQ(screen->topBgView()->frame().size.height, 34);
  EXPECT_EQ(screen->tableView()->frame().size.height, list - 34 - 15);
}

TEST_F(TrainTableviewCtrlTest, RowsShowTheirHoursClosingDateAndFill) {
  // The end times rise by 100 seconds, so the sorted rows keep this order and cell(1) to cell(4)
  // are None, Over, Full and Part.
  server.respond("POST", kList, 200,
                 list({train("None", 0, 100, 1, 0, 5), train("Over", 0, 200, 2, 10, 15),
                       train("Full", 0, 300, 3, 12.5, 12.5), train("Part", 0, 400, 4, 40, 12.0004)}));
  open(TrainTableviewCtrl::kStateNormal);
  ASSERT_EQ(rows().size(), 5u);
  const auto none = cell(1);
  // Nothing is required, so there is no ratio to draw: the fill is 0 wide even though 5 hours were
  // earned.
  EXPECT_EQ(none->rateView()->frame().size.width, 0);
  const auto over = cell(2);
  const double track = over->rateBgView()->frame().size.width;
  // 15 of 10 hours is not cut back to the track.
  EXPECT_GT(over->rateView()->frame().size.width, track);
  const auto full = cell(3);
  // An exactly full bar is 2 wider than its track.
  EXPECT_EQ(full->rateView()->frame().size.width, full->rateBgView()->frame().size.width + 2);
  EXPECT_EQ(full->userHourLabel()->text(), "12.50");
  EXPECT_EQ(full->allHoursLabel()->text(), "/ 12.50 学时");
  const auto part = cell(4);
  // Hours show two decimals unless they come out whole: 12.5 reads "12.50" while 12.0004 reads
  // "12".
  EXPECT_EQ(part->userHourLabel()->text(), "12");
  EXPECT_EQ(part->allHoursLabel()->text(), "/ 40 学时");
  // Only the day is shown, the first ten characters of the server time.
  EXPECT_EQ(part->closingDate()->text(), at(400).substr(0, 10));
  EXPECT_EQ(part->closingCaption()->text(), "截止时间：");
  // The track lies along the bottom of the button area; the earned text pushes the required one.
  EXPECT_DOUBLE_EQ(part->rateBgView()->frame().origin.y, part->btnBg()->frame().size.height - 1);
  EXPECT_EQ(part->allHoursLabel()->frame().origin.x,
            16.5 + 8 + plat::TextMetrics::width("12", plat::Font::systemFont(13)));
  EXPECT_EQ(part->trainId.integerValue(), 4);  // what a tap on the row chooses
  EXPECT_EQ(part->statuLabel()->text(), "学习中");
  // The state the my-courses list gives a row reads in the learner's words.
  part->setTrainState(3);
  EXPECT_EQ(part->statuLabel()->text(), "已完成");
  part->setTrainState(2);
  EXPECT_EQ(part->statuLabel()->text(), "学习中");
}

TEST_F(TrainTableviewCtrlTest, ATapOnARunningTrainChoosesItAndAnEndedOneSaysItHasEnded) {
  // A second observer beside the fixture's: that one keeps the command key, this one the train
  // sent along. Notices without a train are skipped.
  std::vector<std::string> chosen;
  const auto token = plat::NotificationCenter::defaultCenter()->addObserver(
      "MainView_msgCenter", [&](const plat::Notification& notice) {
        if (const auto train = notice.userInfo["Train"].as<EntityTrainList2>())
          chosen.push_back(train->Name());
      });
  server.respond("POST", kList, 200,
                 list({train("A", 0, 3600, 1), train("B", 0, 7200, 2), train("Gone", 0, -3600, 3)}));
  open(TrainTableviewCtrl::kStateChoose);
  ASSERT_EQ(rows(), (std::vector<std::string>{"[学习中的培训]", "A", "B", "[已结束的培训]", "Gone"}));
  // An ended train is no longer being learnt.
  EXPECT_FALSE(cell(1)->imageStatu()->isHidden());
  EXPECT_TRUE(cell(4)->imageStatu()->isHidden());

  // Row 4 is Gone. The tap must send no train, name the ended one in the tip and leave the screen
  // up.
  cell(4)->btnBg()->sendActionsForControlEvents(plat::kTouchUpInside);
  settleAll();
  EXPECT_TRUE(chosen.empty());
  EXPECT_EQ(screen->tipsLable()->text(), "\"Gone\"已过期，换个培训学习吧");
  EXPECT_TRUE(screen->presentingViewController());

  // Row 2 is B. Choosing sends the change once, puts the state back to normal and closes the
  // screen, without also asking for the drawer as leaving with no current train does.
  cell(2)->btnBg()->sendActionsForControlEvents(plat::kTouchUpInside);
  settleAll();
  ui.runAnimations();
  EXPECT_EQ(chosen, (std::vector<std::string>{"B"}));
  EXPECT_EQ(std::count(commands.begin(), commands.end(), "changeStudyTrain"), 1);
  EXPECT_EQ(std::count(commands.begin(), commands.end(), "openDrawerCtrl"), 0);
  EXPECT_EQ(screen->myState(), TrainTableviewCtrl::kStateNormal);
  EXPECT_FALSE(screen->presentingViewController());
  // The observer refers to the local chosen, so it is removed before that goes out of scope.
  plat::NotificationCenter::defaultCenter()->removeObserver(token);
}

TEST_F(TrainTableviewCtrlTest, ANewLearnerChoosesOnceTrainsCameAndCannotGoBackWhileChoosing) {
  server.respond("POST", kList, 200, "[]");
  open(TrainTableviewCtrl::kStateNoTrain);
  EXPECT_EQ(screen->myState(), TrainTableviewCtrl::kStateNoTrain);

  server.respond("POST", kList, 200, list({train("A", 0, 3600, 1), train("B", 0, 7200, 2)}));
  // Pulling down to refresh takes the new reply. Coming from the no-train state, the screen moves
  // on to choosing, where the back button is hidden so the learner has to pick.
  screen->tableView()->beginReloadingDataHeader();
  settleAll();
  EXPECT_EQ(fetches(), 2u);
  EXPECT_EQ(screen->myState(), TrainTableviewCtrl::kStateChoose);
  EXPECT_TRUE(screen->navigationView()->m_leftBtn()->isHidden());
  // The button is brought back by refreshUI, called after the state has changed.
  screen->setTrainState(TrainTableviewCtrl::kStateNormal);
  screen->refreshUI();
  EXPECT_FALSE(screen->navigationView()->m_leftBtn()->isHidden());
}

// The tip's site is a link a person taps where it stands: the second line, after "请登录" (three
// wide units of the page's 14 points, inside its 8-point margin), hands the site to the system.
TEST_F(TrainTableviewCtrlTest, ATapOnTheNoTrainTipsSiteOpensItInTheSystem) {
  server.respond("POST", kList, 200, "[]");
  open(TrainTableviewCtrl::kStateNoTrain);
  ASSERT_EQ(screen->myState(), TrainTableviewCtrl::kStateNoTrain);
  auto& application = plat::Application::shared();
  // The application is shared, so openings are counted from here and not from zero.
  const std::size_t opened = application.openedURLs().size();
  // The margin of 8 plus one and a half lines of 14 * 1.2 = 16.8 points gives 33.2, the middle of
  // the second line.
  const double secondLine = 8 + 14 * 1.2 * 1.5;
  // Beside the link, on "请登录", nothing opens.
  ASSERT_TRUE(ui.press(screen->tipsView(), plat::Point{8 + 14, secondLine})) << ui.lastFailure();
  ui.lift();
  EXPECT_EQ(application.openedURLs().size(), opened);
  // The three wide units end at 8 + 42 = 50, so x = 70 lies 20 points inside the link.
  ASSERT_TRUE(ui.press(screen->tipsView(), plat::Point{8 + 3 * 14 + 20, secondLine})) << ui.lastFailure();
  ui.lift();
  settleAll();
  ASSERT_EQ(application.openedURLs().size(), opened + 1) << ui.describe();
  EXPECT_EQ(application.openedURLs().back(), "http://elearning.example.edu");
  EXPECT_EQ(screen->tipsView()->pageHTMLString(), screen->contentString());
}

TEST_F(TrainTableviewCtrlTest, LeavingWithoutACurrentTrainAsksForTheDrawer) {
  server.respond("POST", kList, 200, list({train("A", 0, 3600, 1)}));
  open(TrainTableviewCtrl::kStateNormal);
  // No target id was stored, so no train in the reply counts as current, which is shown as -1.
  EXPECT_EQ(screen->curTrainId(), -1);
  ASSERT_TRUE(ui.tap(screen->navigationView()->m_leftBtn())) << ui.describe();
  ui.runAnimations();
  EXPECT_EQ(commands, (std::vector<std::string>{"openDrawerCtrl"}));
  EXPECT_FALSE(screen->presentingViewController());
}

TEST_F(TrainTableviewCtrlTest, TheCurrentTrainIsFoundInTheCacheSoLeavingDoesNotOpenTheDrawer) {
  server.respond("POST", kList, 200, list({train("A", 0, 3600, 1), train("B", 0, 7200, 2)}));
  open(TrainTableviewCtrl::kStateNormal);
  // Leaves the first screen the way the back button would. With no current train yet that asks for
  // the drawer, so the commands are cleared before the part under test.
  screen->defaultMsgCenter(1);
  ui.settle();
  commands.clear();

  // A second opening reads the stored list first.
  CommonData::sharedInstance()->setLastStudyTargetId(plat::Value(2));
  // The failing reply makes sure that what shows next comes from the stored list.
  server.respond("POST", kList, 500, "{}");
  open(TrainTableviewCtrl::kStateNormal);
  // This is B's zero-based place among the trains, not its target id, which is 2.
  EXPECT_EQ(screen->curTrainId(), 1);
  EXPECT_EQ(screen->myCurTrain(), "B");
  EXPECT_EQ(rows().size(), 3u);  // the failure kept the cached rows
  EXPECT_TRUE(screen->trainEmptyView()->isHidden());
  screen->defaultMsgCenter(1);
  ui.settle();
  // With a current train found, leaving sends no command at all.
  EXPECT_TRUE(commands.empty());
}

TEST_F(TrainTableviewCtrlTest, TheTipBarShowsTheTrainNameAsTextAndHandsItsLinksToTheSystem) {
  CommonData::sharedInstance()->setLastStudyTargetId(plat::Value(3));
  server.respond("POST", kList, 200,
                 list({train("<img src=x onerror=alert(1)>\\\"&", 0, -60, 3), train("Open", 0, 3600, 4)}));
  open(TrainTableviewCtrl::kStateNormal);
  // Train 3 is the current one and has ended, but Open still runs, so the state is expired and not
  // all-ended.
  EXPECT_EQ(screen->myState(), TrainTableviewCtrl::kStateExpired);
  // The label takes the name as plain text, while the page needs it escaped. Both are filled from
  // the same train, so they are checked separately.
  EXPECT_EQ(screen->tipsLable()->text(), "\"<img src=x onerror=alert(1)>\"&\"已过期，换个培训学习吧");
  const std::string& html = screen->contentString();
  EXPECT_EQ(html.find("<img"), std::string::npos);
  EXPECT_NE(html.find("&lt;img"), std::string::npos);
  EXPECT_NE(html.find("&amp;"), std::string::npos);
  EXPECT_EQ(screen->tipsView()->pageHTMLString(), html);

  auto& application = plat::Application::shared();
  const std::size_t opened = application.openedURLs().size();
  const auto& bar = *screen->tipsView();
  // The tip page itself follows none of the three requests, as the answer is false for each. Two
  // addresses reach the system, the site first, and the page keeps its content.
  EXPECT_FALSE(screen->shouldStartLoadWithRequest(*screen->tipsView(),
                                                  plat::URLRequest("http://elearning.example.edu"),
                                                  plat::WebViewNavigationType::LinkClicked));
  EXPECT_FALSE(screen->shouldStartLoadWithRequest(*screen->tipsView(),
                                                  plat::URLRequest("javascript:alert(1)"),
                                                  plat::WebViewNavigationType::LinkClicked));
  EXPECT_FALSE(screen->shouldStartLoadWithRequest(*screen->tipsView(),
                                                  plat::URLRequest("https://elsewhere.example/x.png"),
                                                  plat::WebViewNavigationType::Other));
  ASSERT_EQ(application.openedURLs().size(), opened + 2);
  EXPECT_EQ(application.openedURLs()[opened], "http://elearning.example.edu");
  EXPECT_EQ(bar.pageHTMLString(), html);
}

TEST_F(TrainTableviewCtrlTest, AFailedFirstFetchShowsTheRetryViewAndATapAsksAgain) {
  server.respond("POST", kList, 500, "{}");
  open(TrainTableviewCtrl::kStateNormal);
  // With no stored list to fall back on, the retry view takes the place of the table.
  EXPECT_FALSE(screen->trainEmptyView()->isHidden());
  EXPECT_TRUE(screen->tableView()->isHidden());
  EXPECT_EQ(screen->trainEmptyView()->textLab()->text(), "培训列表加载失败");

  server.respond("POST", kList, 200, list({train("A", 0, 3600, 1)}));
  // The tap sends the second request, and its success swaps the two views back.
  ASSERT_TRUE(ui.tap(screen->trainEmptyView())) << ui.describe();
  settleAll();
  EXPECT_EQ(fetches(), 2u);
  EXPECT_TRUE(screen->trainEmptyView()->isHidden());
  EXPECT_FALSE(screen->tableView()->isHidden());
  EXPECT_EQ(rows(), (std::vector<std::string>{"[学习中的培训]", "A"}));
}

TEST_F(TrainTableviewCtrlTest, OfflineTheCachedRowsShowWithoutAFetch) {
  server.respond("POST", kList, 200, list({train("A", 0, 3600, 1)}));
  open(TrainTableviewCtrl::kStateNormal);
  // The first opening has stored its list by now; this closes it so the second one starts afresh.
  screen->defaultMsgCenter(1);
  ui.settle();

  plat::Reachability::shared()->setStatus(plat::Reachability::Status::NotReachable);
  open(TrainTableviewCtrl::kStateNormal);
  // Still the one request of the first opening: offline, the screen does not try the server.
  EXPECT_EQ(fetches(), 1u);
  EXPECT_EQ(rows(), (std::vector<std::string>{"[学习中的培训]", "A"}));
  EXPECT_FALSE(screen->tableView()->isHidden());
}

// An empty list that loaded is what the learner's trains last were: offline it shows as the
// empty list it was, saying he has no train, and a later fetch that fails leaves it so; only a
// list never had says it could not load.
TEST_F(TrainTableviewCtrlTest, AStoredEmptyListShowsAsEmptyOfflineAndAfterAFailedFetch) {
  server.respond("POST", kList, 200, "[]");
  open(TrainTableviewCtrl::kStateNormal);
  screen->defaultMsgCenter(1);
  ui.settle();

  plat::Reachability::shared()->setStatus(plat::Reachability::Status::NotReachable);
  open(TrainTableviewCtrl::kStateNormal);
  EXPECT_EQ(fetches(), 1u);
  EXPECT_TRUE(screen->trainEmptyView()->isHidden());
  EXPECT_FALSE(screen->tableView()->isHidden());
  // The stored list has no rows yet counts as loaded, so the state is no-train and the retry view
  // stays hidden.
  EXPECT_EQ(screen->myState(), TrainTableviewCtrl::kStateNoTrain);
  EXPECT_NE(screen->tipsView()->pageHTMLString().value_or("").find("您还未报名任何培训"), std::string::npos);
  screen->defaultMsgCenter(1);
  ui.settle();

  plat::Reachability::shared()->setStatus(plat::Reachability::Status::ReachableViaWiFi);
  server.respond("POST", kList, 500, "{}");
  open(TrainTableviewCtrl::kStateNormal);
  // Requests came from the first and third openings; the offline one in between sent none.
  EXPECT_EQ(fetches(), 2u);
  EXPECT_TRUE(screen->trainEmptyView()->isHidden());
  EXPECT_FALSE(screen->tableView()->isHidden());
}

TEST_F(TrainTableviewCtrlTest, AnOutsideLaunchLeavesHalfASecondAfterTheList) {
  // Set before opening, as the screen's closing is timed from the list's arrival. The destructor
  // of the fixture resets it.
  ZUQLinkinInfo::shareInstance()->needNav = true;
  server.respond("POST", kList, 200, list({train("A", 0, 3600, 1)}));
  open(TrainTableviewCtrl::kStateNormal);
  EXPECT_TRUE(screen->presentingViewController());
  // The clock is moved by hand: at 499 ms the screen must still be up, and one more millisecond
  // makes the 500 at which it leaves. The animations are run last because the dismissal is
  // complete after them.
  time.advance(std::chrono::milliseconds(499));
  ui.settle();
  EXPECT_TRUE(screen->presentingViewController());
  time.advance(std::chrono::milliseconds(1));
  ui.settle();
  ui.runAnimations();
  EXPECT_FALSE(screen->presentingViewController());
}

}  // namespace
