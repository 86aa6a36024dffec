/*
 * Checks the preview bubble that appears when a smiley key is held, and what happens to the smiley
 * when the finger lifts. The fixture builds the input bar and its container, opens the smiley
 * panel through the bar's own button, and then presses and drags in window coordinates. The
 * outcome is read from the bar's draft text or from the host's list of sent messages. The bubble
 * belongs to a shared preview object, so it is fetched through that object rather than held by the
 * fixture.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "InputHost.h"
#include "InputScreenTest.h"
#include "foundation/categories/ZXUViewTag.h"
#include "platform/files/Bundle.h"
#include "uikit/input/QYVInputCustomToolPanel.h"
#include "uikit/input/QYVInputPanel.h"
#include "uikit/input/QYVUIReviewSmileyView.h"
#include "uikit/smiley/QYVSmileyManager.h"

namespace {

using Bar = QYVInputCustomToolPanel;

class SmileyPreviewTest : public InputScreenTest {
 protected:
  // The container starts at the bottom with the 49-high bar as its content, and the tap opens the
  // panel. Animations must finish before a test reads key positions, or the window points it works
  // out would belong to a panel still moving.
  void show(unsigned smileyType = 27) {
    const double w = window->bounds().width();
    bar = Bar::initWithFrame({{0, 0}, {w, 49}}, {}, {}, smileyType);
    container = QYVInputPanel::initWithFrame({{0, hostView()->bounds().height() - 49}, {w, 0}}, bar);
    hostView()->addSubview(container);
    container->setDelegate(host);
    ui.tap(bar->smileyNode()->smileyButton);
    ui.runAnimations();
  }
  std::shared_ptr<QYVInputSmileyMainPanel> panel() const { return bar->smileyNode()->mainPanel; }
  // The system tab is at index 1 for each mask used here (27, 7 and 3), since all of them include
  // the recent tab before it.
  std::shared_ptr<QYVInputSmileyNode> systemTab() const { return panel()->smileyTabArray().at(1); }
  plat::ButtonPtr systemKey(std::size_t i) const { return systemTab()->pages().at(0)->keys().at(i); }
  // The window's y of a point v points below the top of the pages area.
  double pagesY(double v) const { return systemTab()->smileScrollView()->convertPointTo({0, v}, nullptr).y; }
  std::string text() const { return bar->textViewNode()->textView()->text(); }
  std::shared_ptr<plat::ImageView> bubble() const { return QYVUIReviewSmileyView::instance()->bgImageView(); }
  // Presses the key, holds until the preview shows, and moves to each point in turn.
  void pressAndDrag(const plat::ButtonPtr& key, std::vector<plat::Point> path) {
    ASSERT_TRUE(ui.press(key)) << ui.lastFailure();
    ui.hold(0.35);
    ASSERT_NE(bubble(), nullptr);
    EXPECT_FALSE(bubble()->isHidden());
    for (const auto& p : path)
      ui.moveFinger(p);
  }

  std::shared_ptr<InputHost> host = std::make_shared<InputHost>();
  std::shared_ptr<Bar> bar;
  std::shared_ptr<QYVInputPanel> container;
};

TEST_F(SmileyPreviewTest, ReleasedWithoutMovingTheSmileyGoesIntoTheDraft) {
  show();
  pressAndDrag(systemKey(0), {});
  EXPECT_EQ(QYVUIReviewSmileyView::instance()->floatImageView()->image().name(),
            QYVSmileyManager::instance()->smileyForStrId("sys:0").name());
  ui.lift();
  // The draft receives the smiley's bracketed name, not its id.
  EXPECT_EQ(text(), "[微笑]");
  EXPECT_TRUE(bubble()->isHidden());
  EXPECT_TRUE(host->sent.empty());
}

TEST_F(SmileyPreviewTest, WhereTheFingerIsLiftedDecides) {
  show();
  struct Case {
    const char* name;
    double v;
    std::string draft;
    std::vector<std::string> sent;
  };
  // The height is measured from the top of the pages: -20 lies on the bar above them, -100 is
  // beyond the bar and 60 is back on the pages. The last case leaves no trace, unlike a release
  // without any movement, which inserts the smiley. A sent smiley carries its id, while a draft
  // one carries its name.
  for (const Case& c : std::vector<Case>{{"over the bar", -20, "[微笑]", {}},
                                         {"far above", -100, "", {"[sys:0]"}},
                                         {"on the pages after moving", 60, "", {}}}) {
    // All cases share one screen, so the results of the previous case are cleared first.
    host->sent.clear();
    bar->setText("");
    const plat::Point start = systemKey(0)->convertPointTo(systemKey(0)->bounds().center(), nullptr);
    pressAndDrag(systemKey(0), {{start.x, start.y + 1}, {start.x + 30, pagesY(c.v)}});
    ui.lift();
    EXPECT_EQ(text(), c.draft) << c.name;
    EXPECT_EQ(host->sent, c.sent) << c.name;
  }
  // The smiley sent from the preview leads the recent list.
  const auto& recent = QYVSmileyManager::instance()->arrRecentSmiley();
  ASSERT_TRUE(recent && !recent->empty());
  EXPECT_EQ(recent->front(), QYVRecentSmiley::textPic("sys:0"));
}

TEST_F(SmileyPreviewTest, TheBubbleFollowsTheFingerWithinTheScreen) {
  show();
  const plat::Point start = systemKey(0)->convertPointTo(systemKey(0)->bounds().center(), nullptr);
  ASSERT_TRUE(ui.press(systemKey(0)));
  ui.hold(0.35);
  // Where the press begins the bubble is placed without limits: partly off the left edge.
  EXPECT_EQ(bubble()->frame(), (plat::Rect{{start.x - 40, start.y - 90}, {80, 80}}));
  EXPECT_LT(bubble()->frame().x(), 0);
  ui.moveFinger({start.x, 30});
  // Once the finger moves, limits apply: x is raised to 0, and y would be 30 - 90 = -60 but stops
  // at 20.
  EXPECT_EQ(bubble()->frame().origin, (plat::Point{0, 20}));
  const double width = window->bounds().width();
  ui.moveFinger({width - 2, 300});
  // On the right, width - 2 - 40 would run past the edge, so x stops at width - 80; y is 300 - 90
  // = 210, within the limits.
  EXPECT_EQ(bubble()->frame().origin, (plat::Point{width - 80, 210}));
  ui.lift();
}

TEST_F(SmileyPreviewTest, OtherPagesHaveNoPreviewAndAPressActsAsATap) {
  show(7);
  ASSERT_TRUE(ui.tap(panel()->smileyTabArray().at(2)->smileyNodeButton()));
  const auto emojiKey = panel()->smileyTabArray().at(2)->pages().at(0)->keys().at(0);
  // With no gesture recognizer on the key, nothing takes the touch over, so even a 0.6 s press
  // ends as an ordinary tap.
  EXPECT_TRUE(emojiKey->gestureRecognizers().empty());
  ASSERT_TRUE(ui.longPress(emojiKey, 0.6));
  EXPECT_EQ(text(), QYVSmileyManager::instance()->arrEmojiSmiley().at(0));
}

TEST_F(SmileyPreviewTest, AfterTheRecentTabIsRebuiltThePreviewStillShows) {
  show();
  pressAndDrag(systemKey(1), {});
  ui.lift();
  ASSERT_TRUE(ui.tap(panel()->smileyTabArray().at(0)->smileyNodeButton()));  // rebuilds its pages
  ASSERT_TRUE(ui.tap(systemTab()->smileyNodeButton()));
  pressAndDrag(systemKey(2), {});
  // The bubble hangs on the window rather than on a page, so rebuilding pages does not take it
  // away.
  EXPECT_EQ(bubble()->superviewPtr(), window.get());
  ui.lift();
  EXPECT_EQ(text(), "[撇嘴][色]");
}

TEST_F(SmileyPreviewTest, AnAnimatedSmileyPlaysInThePreview) {
  // A system group whose one smiley is a GIF: the shipped cat picture.
  const std::string shipped = plat::Bundle::main().pathForResource("QYVSmileyBundle.bundle/qyv_cat_00.gif");
  ASSERT_FALSE(shipped.empty());
  const std::string folder = sandbox.path("res/QYVSmileyBundle.bundle");
  std::filesystem::create_directories(folder);
  std::filesystem::copy_file(shipped, folder + "/moving.gif");
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before the manager reads it.
  std::ofstream(folder + "/QYV_sys_smiley.xml")
      << "<r><group id=\"sys\" ext=\"gif\"><smiley id=\"1\" filename=\"moving\"><tip><def>动</def></tip>"
         "</smiley></group></r>";
  plat::Bundle::main().setResourcePath(sandbox.path("res"));
  // Dropping the shared manager makes the next use build one from the new resource path. This must
  // happen before show(), which builds the panel from the catalogue.
  QYVSmileyManager::resetInstance();
  show(3);
  pressAndDrag(systemKey(0), {});
  const auto image = QYVUIReviewSmileyView::instance()->floatImageView();
  EXPECT_TRUE(image->isAnimating());
  EXPECT_GT(image->animationImages().size(), 1u);
  ui.lift();
  EXPECT_FALSE(image->isAnimating());
  EXPECT_EQ(text(), "[动]");
}

}  // namespace
