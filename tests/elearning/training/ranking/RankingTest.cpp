/*
 * Runs the ranking lists against a loopback server that pages made-up learners, first as a bare
 * table view and then inside the two screens that host it. Setting a list's rank type is what
 * sends its first request; header and footer pulls send later ones, and the answers fill the rows,
 * the own-rank header and the delegate's update time. The cases read back both the recorded
 * requests and the visible texts, colours and frames. Class registration, the list factory and
 * reachability are shared state, which the fixture resets after each test.
 */
#include <gtest/gtest.h>

#include "appframework/TipCenter.h"
#include "elearning/training/ranking/RankingStartup.h"
#include "elearning/training/ranking/ZUQRankCenterViewController.h"
#include "elearning/training/ranking/ZUQRankTableView.h"
#include "elearning/training/screens/RankRowCells.h"
#include "elearning/training/screens/TrainScreenChrome.h"
#include "elearning/training/screens/TrainScreenFixture.h"
#include "elearning/training/screens/ZUQTrainRankViewController.h"
#include "platform/base/ClassFactory.h"
#include "platform/ui/Layer.h"

namespace {

constexpr const char* kProjectRanks = "/job/v1/projects/P1/ranks";
constexpr const char* kTrainRanks = "/job/v1/projects/P1/trains/42/ranks";

// Rows as the server pages them: `count` learners, positions from offset + 1.
std::string page(long offset, long rows, long count, long minePosition,
                 const std::string& valueType = "minute") {
  // Offset 20 with 5 rows yields L21 to L25 at positions 21 to 25. The comma goes before every
  // entry but the first, which keeps the array valid JSON even for zero rows.
  std::string items;
  for (long i = 0; i < rows; ++i)
    items += (i ? "," : "") + std::string(R"({"user_name": "L)") + std::to_string(offset + i + 1) +
             R"(", "position": )" + std::to_string(offset + i + 1) + R"(, "number": "30"})";
  // A minePosition of 0 leaves the "position" key out altogether, which stands for a learner who
  // has no place in the ranking. Otherwise the own figure is 10001, just past the limit where
  // minutes turn into hours.
  std::string mine = minePosition > 0 ? R"(, "mine": {"position": )" + std::to_string(minePosition) +
                                            R"(, "number": "10001"})"
                                      : R"(, "mine": {"number": "0"})";
  // The total goes out as a JSON string, not a number, and is independent of how many rows this
  // page carries. That lets a test announce more learners than it sends.
  return R"({"count": ")" + std::to_string(count) + R"(", "value_type": ")" + valueType +
         R"(", "update_time": "2026-12-01 08:00", "items": [)" + items + "]" + mine + "}";
}

class Listener : public ZUQRankTableViewDelegate {
 public:
  void reBackUpdateTimeByZUQTableView(const std::string& updateTime) override { times.push_back(updateTime); }
  std::vector<std::string> times;
};

class RankingTest : public TrainScreenTest {
 protected:
  RankingTest() { trainingRankingStartup(); }
  ~RankingTest() override {
    // These three are reached through shared or static accessors and so outlive the fixture.
    // Without the reset, a registered class, a factory or an offline status would leak into
    // whichever test runs next.
    plat::ClassFactory::shared().unregisterClass(ZUQRankCenterViewController::kClassName);
    ZUQTrainRankViewController::setRankListFactory(nullptr);
    plat::Reachability::shared()->setStatus(plat::Reachability::Status::ReachableViaWiFi);
  }
  // The time type has to be in place before setRankType, which sends the request at once. For a
  // project ranking 2 goes out as "30ds" and 4 as "all".
  std::shared_ptr<ZUQRankTableView> list(unsigned timeType = 2) {
    auto made = ZUQRankTableView::create({{0, 0}, {320, 500}});
    made->timeType = timeType;
    window->addSubview(made);
    return made;
  }
  static bool pagesOn(const ZUQRankTableView& view) {
    // A missing footer and a hidden one both count as no further pages.
    const auto& footer = view.rankTableView()->footer();
    return footer && !footer->isHidden();
  }
  std::shared_ptr<ZUQRankTableViewCell> row(const ZUQRankTableView& view, long r) {
    // Asks the view for the cell directly instead of going through the table, so a row need not be
    // scrolled into sight. The const_cast is needed because cellForRow is not const; the result is
    // null if the cell has another type.
    return std::dynamic_pointer_cast<ZUQRankTableViewCell>(
        const_cast<ZUQRankTableView&>(view).cellForRow(*view.rankTableView(), {0, r}));
  }
};

TEST_F(RankingTest, NothingIsAskedUntilTheKindIsSetThenPagesFollowTheTotal) {
  server.get(kProjectRanks, [](const LoopbackHttpRequest& req, LoopbackHttpResponse& res) {
    // The answer depends on the requested offset: 20 rows at offset 0, then the remaining 5, out
    // of a total of 25. A wrong offset would therefore show up as a wrong row count.
    const long offset = std::stol(req.params.find("$offset")->second);
    res.body = page(offset, offset == 0 ? 20 : 5, 25, 3);
  });
  auto view = list();
  auto listener = std::make_shared<Listener>();
  view->zuqTableViewDelegate = listener;
  settleScreens();
  EXPECT_EQ(server.requestCount(), 0u) << "set-up sends nothing";

  view->setRankType(ZUQRankTableView::kProjectRanking);
  settleScreens();
  ASSERT_EQ(requestsTo(kProjectRanks).size(), 1u);
  const auto first = requestsTo(kProjectRanks)[0];
  EXPECT_EQ(first.params.find("rank_type")->second, "30ds");
  EXPECT_EQ(first.params.find("$limit")->second, "20");
  EXPECT_EQ(view->rankListArray().size(), 20u);
  // The update time is reported with the first page. After the second page the count below is
  // still 1, so appended pages must not report it again.
  EXPECT_EQ(listener->times, (std::vector<std::string>{"2026-12-01 08:00"}));
  EXPECT_TRUE(pagesOn(*view)) << "more rows to come";

  // The next offset equals the number of rows already held, 20. Once 25 of 25 rows are there the
  // footer has to go, or the user could pull for a page that does not exist.
  view->JWTableViewDelegate_beginLoadData_Footer();
  settleScreens();
  EXPECT_EQ(requestsTo(kProjectRanks).back().params.find("$offset")->second, "20");
  EXPECT_EQ(view->rankListArray().size(), 25u) << "a later page is appended";
  EXPECT_EQ(listener->times.size(), 1u);
  EXPECT_FALSE(pagesOn(*view)) << "all rows are there";

  // A header pull starts over at offset 0. The 25 rows held become the 20 of the first page;
  // appending instead would give 45 with duplicates.
  view->JWTableViewDelegate_beginLoadData_Header();
  settleScreens();
  EXPECT_EQ(view->rankListArray().size(), 20u) << "a first page replaces the list";
}

TEST_F(RankingTest, HeaderAndRows) {
  server.respond("GET", kProjectRanks, 200, page(0, 10, 10, 3));
  auto view = list(4);
  view->setRankType(ZUQRankTableView::kProjectRanking);
  settleScreens();
  EXPECT_EQ(requestsTo(kProjectRanks)[0].params.find("rank_type")->second, "all");
  EXPECT_EQ(view->rankLabel()->text(), "3");
  EXPECT_EQ(view->studyLabel()->text(), "166小时") << "10001 minutes show as whole hours";
  // Place 3 of 10 leaves 7 learners behind, and 7 / 10 gives 70 %. The hours above are cut, not
  // rounded: 10001 / 60 is about 166.7 and shows as 166.
  EXPECT_EQ(view->detailLabel()->text(), "70 %");
  EXPECT_FALSE(view->detailNameLabel()->isHidden());
  EXPECT_EQ(view->detailNameLabel()->text(), "超越");
  // The header takes up 56 points only when the learner has a place; the train ranking case below
  // sees it shrink to 0.
  EXPECT_EQ(view->personInfoView()->frame().size.height, 56);

  const auto top = row(*view, 0);
  ASSERT_TRUE(top);
  EXPECT_EQ(top->rankLabel()->text(), "1");
  EXPECT_EQ(top->nameLabel()->text(), "L1");
  EXPECT_EQ(top->infoLabel()->text(), "30分钟");
  // The first three places each have a badge colour of their own. From the fourth on the badge is
  // clear and the number itself is coloured, so it stays readable without a background.
  EXPECT_EQ(top->rankBackView()->backgroundColor(), trainscreens::hexColor(0xFF5151));
  EXPECT_EQ(row(*view, 1)->rankBackView()->backgroundColor(), trainscreens::hexColor(0xD97600));
  EXPECT_EQ(row(*view, 2)->rankBackView()->backgroundColor(), trainscreens::hexColor(0xC28300));
  EXPECT_EQ(row(*view, 2)->nameLabel()->textColor(), trainscreens::hexColor(0x0093FA)) << "the own row";
  EXPECT_EQ(row(*view, 1)->nameLabel()->textColor(), plat::Color::blackColor());
  const auto later = row(*view, 3);
  EXPECT_EQ(later->rankBackView()->backgroundColor(), plat::Color::clearColor());
  EXPECT_EQ(later->rankLabel()->textColor(), trainscreens::hexColor(0x0093FA));
  EXPECT_EQ(later->rankLabel()->text(), "4");
}

TEST_F(RankingTest, ARowsFigureShowsWholeWithItsUnitAndTheNameStopsBeforeIt) {
  server.respond("GET", kProjectRanks, 200, page(0, 1, 1, 0));
  auto view = list(4);
  view->setRankType(ZUQRankTableView::kProjectRanking);
  settleScreens();
  const auto top = row(*view, 0);
  ASSERT_TRUE(top);
  for (const char* figure : {"8学时", "10.50学时", "1234.50学时"}) {
    SCOPED_TRACE(figure);
    // Sets the text on the label directly, so widths can be tried that the served row does not
    // have. The cell must be marked for layout each time, or the frames of the previous figure
    // would be measured again.
    top->infoLabel()->setText(figure);
    top->setNeedsLayout();
    top->layoutIfNeeded();
    const auto info = top->infoLabel()->frame();
    // The figure's label is as wide as its text needs but no narrower than kValueWidth, and its
    // right edge stays 15 points inside the cell. It grows to the left, so the name has to give
    // way.
    EXPECT_GE(info.size.width, top->infoLabel()->intrinsicContentSize().width);
    EXPECT_GE(info.size.width, ZUQRankTableViewCell::kValueWidth);
    EXPECT_EQ(info.origin.x + info.size.width, top->bounds().size.width - 15);
    const auto name = top->nameLabel()->frame();
    EXPECT_LE(name.origin.x + name.size.width, info.origin.x);
  }
}

TEST_F(RankingTest, ValueAndShareTexts) {
  // Minutes up to 10000 show as minutes, more as whole hours; hours show as study hours.
  EXPECT_EQ(ZUQRankTableView::ownValueText("minute", "10000"), "10000分钟");
  // 10000 is the last value shown in minutes; one more switches to hours, 10001 / 60 cut to 166.
  EXPECT_EQ(ZUQRankTableView::ownValueText("minute", "10001"), "166小时");
  EXPECT_EQ(ZUQRankTableView::rowValueText("minute", "10000"), "10000分钟");
  EXPECT_EQ(ZUQRankTableView::rowValueText("minute", "10001"), "166小时，");
  // A fractional hour figure is padded to two decimals, 12.5 to 12.50, while a whole one such as 8
  // stays bare. Zero hours show as a dash.
  EXPECT_EQ(ZUQRankTableView::ownValueText("hour", "12.5"), "12.50学时");
  EXPECT_EQ(ZUQRankTableView::rowValueText("hour", "8"), "8学时");
  EXPECT_EQ(ZUQRankTableView::ownValueText("hour", "0"), "-");
  // The share is (count - position) / count: place 1 of 10 gives 90 %, and 999 of 1000 gives 0.1
  // %, raised to 1 %. Place 12 of 10 would be negative and is held at 0 %. A missing position, or
  // a count that is empty or zero, gives a dash, which also keeps the division away from zero.
  struct Case {
    plat::Value position;
    std::string count, text;
  };
  // The last place surpasses nobody; a share under one percent shows as 1 %.
  for (const Case& c : {Case{plat::Value(10), "10", "0 %"}, Case{plat::Value(2), "2", "0 %"},
                        Case{plat::Value(1), "10", "90 %"}, Case{plat::Value(999), "1000", "1 %"},
                        Case{plat::Value(3), "0", "-"}, Case{plat::Value(3), "", "-"},
                        Case{plat::Value(), "10", "-"}, Case{plat::Value(12), "10", "0 %"}}) {
    SCOPED_TRACE(c.position.stringValue() + " of " + c.count);
    EXPECT_EQ(ZUQRankTableView::surpassedText(c.position, c.count), c.text);
  }
}

TEST_F(RankingTest, TrainRankingWithoutOwnPlaceFillsTheViewAndCancelsAnEarlierOne) {
  server.respond("GET", kTrainRanks, 200, page(0, 3, 3, 0));
  auto first = list();
  first->trainId = "42";
  auto second = list();
  second->trainId = "42";
  // Both requests start before the screens settle, so the first is still under way when the second
  // is sent. Settling in between would let the first list fill and the cancelling would not be
  // seen.
  first->setRankType(ZUQRankTableView::kTrainRanking);
  second->setRankType(ZUQRankTableView::kTrainRanking);
  settleScreens();
  EXPECT_TRUE(first->rankListArray().empty()) << "the second train request cancelled the first";
  ASSERT_EQ(second->rankListArray().size(), 3u);
  const auto sent = requestsTo(kTrainRanks).back();
  // The time type is still the default 2, yet a train ranking asks for "7ds" and a limit of 10,
  // where a project ranking sends "30ds" and 20.
  EXPECT_EQ(sent.params.find("rank_type")->second, "7ds");
  EXPECT_EQ(sent.params.find("$limit")->second, "10");
  second->layoutIfNeeded();
  EXPECT_EQ(second->personInfoView()->frame().size.height, 0);
  // With the header at height 0 the table starts at the very top and covers the full 320 by 500 of
  // the view.
  EXPECT_EQ(second->rankTableView()->frame(), (plat::Rect{{0, 0}, {320, 500}}));
  EXPECT_TRUE(second->detailLabel()->isHidden());
  EXPECT_FALSE(pagesOn(*second)) << "train rankings are not paged";
}

// A ranking whose first page failed says it could not load, never that nobody is ranked, and
// is asked again when the network returns.
TEST_F(RankingTest, OfflineFailuresShowTheNetworkTipOthersAreSilent) {
  server.respond("GET", kProjectRanks, 500, "{}");
  auto view = list();
  view->setRankType(ZUQRankTableView::kProjectRanking);
  settleScreens();
  // The server error arrives while the network counts as reachable, so no tip appears; the empty
  // view alone tells of the failure. Its second line is blank so that it does not claim there is
  // no data.
  EXPECT_FALSE(appfw::TipCenter::shared().isShowingTip());
  EXPECT_FALSE(view->emptyView()->isHidden());
  EXPECT_EQ(view->emptyView()->textLab()->text(), "排行榜未能加载");
  EXPECT_EQ(view->emptyView()->subTextLab()->text(), "");
  plat::Reachability::shared()->setStatus(plat::Reachability::Status::NotReachable);
  view->JWTableViewDelegate_beginLoadData_Header();
  settleScreens();
  ASSERT_TRUE(appfw::TipCenter::shared().currentTip());
  EXPECT_EQ(appfw::TipCenter::shared().currentTip()->text, "网络连接失败，请稍后重试");
  EXPECT_EQ(view->emptyView()->textLab()->text(), "排行榜未能加载");

  // The good answer must be in place before the status changes, because the return of the network
  // itself triggers the reload. No pull is made here.
  server.respond("GET", kProjectRanks, 200, page(0, 2, 2, 1));
  plat::Reachability::shared()->setStatus(plat::Reachability::Status::ReachableViaWiFi);
  settleScreens();
  // The three are the initial load, the header pull while offline, and the reload on reconnecting.
  EXPECT_EQ(requestsTo(kProjectRanks).size(), 3u);
  EXPECT_EQ(view->rankListArray().size(), 2u);
  EXPECT_TRUE(view->emptyView()->isHidden());
  // The view is hidden again, but its second line must also be back to the ordinary wording, or a
  // later, truly empty ranking would show a blank one.
  EXPECT_EQ(view->emptyView()->subTextLab()->text(), "当前暂无数据");
}

TEST_F(RankingTest, CentreLoadsThreeRangesAndSwitchesPages) {
  server.get(kProjectRanks, [](const LoopbackHttpRequest& req, LoopbackHttpResponse& res) {
    // The number of rows encodes the range: one for 7 days, two for 30 days, three for all. Each
    // list's size thus proves that it got the answer to its own request and not a neighbour's.
    const std::string range = req.params.find("rank_type")->second;
    res.body = page(0, range == "7ds" ? 1 : range == "30ds" ? 2 : 3, 3, 1);
  });
  auto nav = ui.showInNavigation(std::make_shared<plat::ViewController>());
  // The screen is created by class name, as registered by the start-up call in the fixture. An
  // unregistered name or another type ends in a null pointer here.
  auto screen = std::dynamic_pointer_cast<ZUQRankCenterViewController>(
      plat::ClassFactory::shared().create(ZUQRankCenterViewController::kClassName));
  ASSERT_TRUE(screen);
  nav->pushViewController(screen, false);
  settleScreens();
  ASSERT_EQ(screen->rankLists().size(), 3u);
  EXPECT_EQ(requestsTo(kProjectRanks).size(), 3u);
  EXPECT_EQ(screen->rankLists()[0]->rankListArray().size(), 1u);
  EXPECT_EQ(screen->rankLists()[1]->rankListArray().size(), 2u);
  EXPECT_EQ(screen->rankLists()[2]->rankListArray().size(), 3u) << "the three lists load side by side";
  // Button tags count from 100, so page 0 is 100 and a swipe to page 1 gives 101.
  EXPECT_EQ(screen->currentTag(), 100);
  EXPECT_EQ(screen->title(), "总排行");
  EXPECT_EQ(screen->tipLabel()->text(), "排行榜每天更新一次");
  std::vector<std::string> captions;
  for (const auto& button : screen->buttons())
    captions.push_back(button->titleForState(plat::kStateNormal));
  EXPECT_EQ(captions, (std::vector<std::string>{"7天", "30天", "总榜"}));

  // A swipe to the second page selects its button and restyles the bar.
  const auto& scroll = screen->contentScrollView();
  const double w = scroll->frame().size.width;
  scroll->setContentOffset({w, 0});
  // Moving the offset does not report the end of a swipe, so the callback is made by hand. The
  // page follows from offset / width, here w / w = 1.
  screen->scrollViewDidEndDecelerating(*scroll);
  EXPECT_EQ(screen->currentTag(), 101);
  const auto& selected = screen->buttons()[1];
  EXPECT_EQ(selected->titleColorForState(plat::kStateNormal), trainscreens::hexColor(0x0093FA));
  EXPECT_DOUBLE_EQ(selected->layer().borderWidth(), 0.5);
  EXPECT_DOUBLE_EQ(selected->layer().cornerRadius(), selected->frame().size.height / 2);
  EXPECT_DOUBLE_EQ(screen->buttons()[0]->layer().borderWidth(), 0);
  EXPECT_EQ(screen->buttons()[0]->titleColorForState(plat::kStateNormal), plat::Color::blackColor());

  // Tapping the selected button again changes nothing; another one moves the page.
  scroll->setContentOffset({w / 2, 0});
  ASSERT_TRUE(ui.tap(selected)) << ui.lastFailure();
  // Half a page is an offset no selection would produce. Had the tap on the selected button
  // scrolled, the offset would now be w.
  EXPECT_DOUBLE_EQ(scroll->contentOffset().x, w / 2);
  ASSERT_TRUE(ui.tap(screen->buttons()[2])) << ui.lastFailure();
  // The third button is page index 2, hence twice the page width.
  EXPECT_DOUBLE_EQ(scroll->contentOffset().x, 2 * w);
  EXPECT_EQ(screen->rankLists()[1]->rankListArray().size(), 2u) << "the lists keep their rows";
}

TEST_F(RankingTest, TheTrainRankingScreenGetsItsList) {
  server.respond("GET", kTrainRanks, 200, page(0, 2, 2, 1));
  auto nav = ui.showInNavigation(std::make_shared<plat::ViewController>());
  auto screen = std::make_shared<ZUQTrainRankViewController>();
  // The train id belongs to the request path, so it has to be set before the push brings up the
  // screen and its list.
  screen->trainId = "42";
  nav->pushViewController(screen, false);
  settleScreens();
  // The screen exposes its list under a more general type. The cast succeeds only if the factory
  // set at start-up supplied a ZUQRankTableView.
  const auto shown = std::dynamic_pointer_cast<ZUQRankTableView>(screen->rankTableView());
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->rankType(), ZUQRankTableView::kTrainRanking);
  EXPECT_EQ(shown->rankListArray().size(), 2u);
}

}  // namespace
