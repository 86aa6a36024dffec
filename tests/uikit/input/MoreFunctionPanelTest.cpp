/*
 * Checks the paged grid of function buttons that opens below the input bar, and the badge texts
 * drawn over such buttons. A panel is built from image names and titles; names that are web
 * addresses go through a loader, and their button stays blank until the load reports back. The
 * loader can be replaced by one that the test completes by hand, or left as it is to fetch from a
 * local server. Taps reach a delegate as button indices.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "InputScreenTest.h"
#include "platform/ui/Screen.h"
#include "support/LoopbackHttpServer.h"
#include "support/RunMainUntil.h"
#include "support/StopOnExit.h"
#include "uikit/input/QYVMoreFunctionMainPanelView.h"
#include "uikit/input/QYVPanelSetBadgeNotifyNumber.h"

namespace {

// Keeps the indices in the order of the taps, so both the button and the order can be checked.
struct Taps : QYVMoreFunctionMainPanelViewDelegate {
  void onClickMoreFunctionButtonWithIndex(long index) override { indices.push_back(index); }
  std::vector<long> indices;
};

// Numbered names, "f0" up to n - 1. The layout depends on how many there are, not on their text.
std::vector<std::string> titles(int n) {
  std::vector<std::string> t;
  for (int i = 0; i < n; ++i)
    t.push_back("f" + std::to_string(i));
  return t;
}

class MoreFunctionPanelTest : public InputScreenTest {
 protected:
  std::shared_ptr<QYVMoreFunctionMainPanelView> show(std::vector<std::string> images,
                                                     std::vector<std::string> names) {
    auto panel = QYVMoreFunctionMainPanelView::create({{0, 400}, {window->bounds().width(), 216}},
                                                      std::move(images), std::move(names));
    hostView()->addSubview(panel);
    ui.settle();
    return panel;
  }
  // The margin of a row: what four 60-point columns leave of the screen, in five parts.
  double m = (plat::Screen::main().bounds().width() - 240) * 16 / 80;
};

// Eight buttons fill a page. On a 375-point screen the margin is (375 - 240) / 5 = 27. Button 5 is
// in the second column and second row: x = 27 + 27 + 60 = 114, y = 15 + 80 + 15 = 110. Button 8
// opens the second page, at one page width plus the margin.
TEST_F(MoreFunctionPanelTest, ButtonsFillPagesOfTwoRowsOfFour) {
  auto panel = show(std::vector<std::string>(9, "icon.png"), titles(9));
  const double w = panel->scrollView()->bounds().width();
  ASSERT_EQ(panel->functionBtnArray().size(), 9u);
  EXPECT_EQ(panel->getMoreFunctionButtonWithIndex(0)->frame(), (plat::Rect{{m, 15}, {60, 80}}));
  EXPECT_EQ(panel->getMoreFunctionButtonWithIndex(5)->frame().origin, (plat::Point{m + (m + 60), 110}));
  EXPECT_EQ(panel->getMoreFunctionButtonWithIndex(8)->frame().origin, (plat::Point{w + m, 15}));
  // Two pages wide but just 1 point high, so the grid scrolls sideways and not up or down.
  EXPECT_EQ(panel->scrollView()->contentSize(), (plat::Size{2 * w, 1}));
  EXPECT_EQ(panel->pageControl()->numberOfPages(), 2);
  EXPECT_FALSE(panel->pageControl()->isHidden());
  // Tags are 16000 plus the index.
  EXPECT_EQ(panel->getMoreFunctionButtonWithIndex(8)->tag(), 16008);
  // An index outside the list gives null, below zero as well as past the end.
  EXPECT_EQ(panel->getMoreFunctionButtonWithIndex(9), nullptr);
  EXPECT_EQ(panel->getMoreFunctionButtonWithIndex(-1), nullptr);

  // Eight titles fill one page exactly and must not open an empty second one; with a single page
  // the dots are hidden.
  auto one = show({}, titles(8));
  EXPECT_EQ(one->pageControl()->numberOfPages(), 1);
  EXPECT_TRUE(one->pageControl()->isHidden());
}

TEST_F(MoreFunctionPanelTest, ATapTellsTheClientTheIndex) {
  auto panel = show({"a.png", "b.png", "c.png"}, titles(3));
  ASSERT_TRUE(ui.tap(panel->getMoreFunctionButtonWithIndex(2))) << ui.lastFailure();  // no client yet
  auto taps = std::make_shared<Taps>();
  panel->setDelegate(taps);
  ASSERT_TRUE(ui.tap(panel->getMoreFunctionButtonWithIndex(2))) << ui.lastFailure();
  ASSERT_TRUE(ui.tap(panel->getMoreFunctionButtonWithIndex(0)));
  // The tap made before a delegate was set is dropped and not delivered later.
  EXPECT_EQ(taps->indices, (std::vector<long>{2, 0}));
}

TEST_F(MoreFunctionPanelTest, ImagesAreDrawnAtFiftyPointsAboveTheTitle) {
  // Extra image names get no button; a title without an image name gets neither title nor image.
  auto panel = show({"missing.png", "also-missing.png", "extra.png"}, {"Photo", "Camera"});
  auto first = panel->getMoreFunctionButtonWithIndex(0);
  EXPECT_EQ(first->titleForState(plat::kStateNormal), "Photo");
  EXPECT_EQ(first->imageForState(plat::kStateNormal).width(), 50);  // a blank picture for a missing file
  // In a button 60 wide, 5 points on either side leave 50 for the picture. The -10 and 10 shift it
  // up by 10 points, making room for the title, which is shifted down by 25.
  EXPECT_EQ(first->imageEdgeInsets(), (plat::EdgeInsets{-10, 5, 10, 5}));
  EXPECT_EQ(first->titleEdgeInsets(), (plat::EdgeInsets{25, -125, -25, -75}));
  // Three image names and two titles make two buttons: the titles set the count.
  EXPECT_EQ(panel->functionBtnArray().size(), 2u);

  auto bare = show({}, {"Nothing"});
  EXPECT_EQ(bare->getMoreFunctionButtonWithIndex(0)->titleForState(plat::kStateNormal), "");
  EXPECT_TRUE(bare->getMoreFunctionButtonWithIndex(0)->imageForState(plat::kStateNormal).isEmpty());
}

// The replaced loader stores the completion calls by address, so the test decides when a load ends
// and can look at the button before and after.
TEST_F(MoreFunctionPanelTest, AddressImagesArriveWhenTheirLoadsComplete) {
  std::map<std::string, std::function<void(plat::Image)>> pending;
  QYVMoreFunctionMainPanelView::setImageLoader(
      [&](const std::string& url, std::function<void(plat::Image)> done) { pending[url] = std::move(done); });
  auto panel = show({"https://127.0.0.1/a.png", "http://127.0.0.1/b.png"}, {"A", "B"});
  ASSERT_EQ(pending.size(), 2u);
  auto a = panel->getMoreFunctionButtonWithIndex(0);
  EXPECT_EQ(a->titleForState(plat::kStateNormal), "");  // nothing until the load completes
  // 100 by 100 pixels at 4 bytes each. The picture is larger than the 50 points the button shows,
  // so the width checked below proves it was scaled.
  pending["https://127.0.0.1/a.png"](plat::Image::fromPixels(100, 100, plat::Data(100 * 100 * 4, 0xff)));
  EXPECT_EQ(a->titleForState(plat::kStateNormal), "A");
  EXPECT_EQ(a->imageForState(plat::kStateNormal).width(), 50);
  pending["http://127.0.0.1/b.png"](plat::Image());  // a failed load still gets its title
  EXPECT_EQ(panel->getMoreFunctionButtonWithIndex(1)->titleForState(plat::kStateNormal), "B");
  EXPECT_EQ(panel->getMoreFunctionButtonWithIndex(1)->imageForState(plat::kStateNormal).width(), 50);
}

// No loader is set here, so the panel's own one makes real requests to a server on this machine,
// one for a picture and one for a path without a handler.
TEST_F(MoreFunctionPanelTest, AddressImagesAreFetchedByDefault) {
  LoopbackHttpServer server;
  const plat::Data png = plat::Image::fromPixels(20, 20, plat::Data(20 * 20 * 4, 0x80)).encodePNG();
  server.get("/icon.png", [&](const auto&, auto& res) {
    res.body.assign(png.begin(), png.end());
    res.contentType = "image/png";
  });
  // Declared after png and the server, so it is destroyed before them. The handler reads png by
  // reference, and the server has to stop before those bytes go.
  const support::StopOnExit stopFirst(server);
  auto panel = show({server.baseUrl() + "/icon.png", server.baseUrl() + "/missing.png"}, {"Icon", "Missing"});
  // The loads finish on their own time, so this runs the main loop until both titles appear. A
  // failed load sets its title too, otherwise the wait for "Missing" could not end.
  ASSERT_TRUE(support::runMainUntil([&] {
    return panel->getMoreFunctionButtonWithIndex(0)->titleForState(plat::kStateNormal) == "Icon" &&
           panel->getMoreFunctionButtonWithIndex(1)->titleForState(plat::kStateNormal) == "Missing";
  }));
  EXPECT_EQ(panel->getMoreFunctionButtonWithIndex(0)->imageForState(plat::kStateNormal).width(), 50);
}

// 24 titles make three pages, so page index 2 exists. Offset 0.5 must give 1, where rounding half
// to even would give 0; 1.49 stays at 1.
TEST_F(MoreFunctionPanelTest, PageDotsRoundTheRestingOffsetHalfAwayFromZero) {
  auto panel = show({}, titles(24));
  const double w = panel->scrollView()->bounds().width();
  for (const auto& [offset, page] :
       std::vector<std::pair<double, long>>{{1.5, 2}, {1.49, 1}, {0.5, 1}, {0, 0}}) {
    panel->scrollView()->setContentOffset({offset * w, 0});
    // Called by hand, as setting the offset in code stands for a scroll without a finger and has
    // no slowing down to end.
    panel->scrollViewDidEndDecelerating(*panel->scrollView());
    EXPECT_EQ(panel->pageControl()->currentPage(), page) << offset;
  }
}

// Counts of 0 or less hide the badge and set its text to "0". Up to 99 the number itself is shown;
// above that the text is "99+", or "N" with style 1. Style 1 makes no difference at 99.
TEST(PanelBadgeTest, CountsBecomeBadgeTexts) {
  struct Case {
    std::int64_t count, style;
    bool hidden;
    std::string text;
  };
  for (const Case& c : std::vector<Case>{{0, 0, true, "0"},
                                         {-4, 0, true, "0"},
                                         {1, 0, false, "1"},
                                         {99, 1, false, "99"},
                                         {100, 0, false, "99+"},
                                         {100, 1, false, "N"},
                                         {5000, 2, false, "99+"}}) {
    auto parent = std::make_shared<plat::View>(plat::Rect{{0, 0}, {60, 80}});
    auto bubble = std::make_shared<plat::CountBubble>();
    // The corner of the 60-point-wide parent is at (60, 0); the offset of -10 and 10 puts the
    // badge's centre at (50, 10).
    bubble->attachTo(parent, plat::CountBubble::Corner::TopRight, {-10, 10}, plat::Font::boldSystemFont(11));
    // A visible 7 comes first, so that each case has to replace an earlier text and the hidden
    // cases have to hide a badge that was showing.
    setNotifyNumQYVPanel(*bubble, 7);
    setNotifyNumQYVPanel(*bubble, c.count, c.style);
    EXPECT_EQ(bubble->isHidden(), c.hidden) << c.count;
    EXPECT_EQ(bubble->text(), c.text) << c.count;
    EXPECT_EQ(bubble->center(), (plat::Point{50, 10}));  // pinned to the corner whatever its width
  }
}

}  // namespace
