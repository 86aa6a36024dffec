/*
 * Drives a segment bar, a two-picture switch and a refreshing table through taps, drags and direct
 * calls, then checks geometry, state and what their delegates hear. The fixture builds the bar and
 * owns the recorder that bar and switch report to; the table tests bring an owner of their own
 * that supplies rows and counts refresh requests. Views that get tapped are added to the window
 * and settled first. Animations are run out before a slider position or a picture's final offset
 * is read.
 */
#include <gtest/gtest.h>

#include "elearning/shell/ui/ElearningUiFixture.h"
#include "elearning/shell/ui/JWSegmentView.h"
#include "elearning/shell/ui/JWTableView.h"
#include "elearning/shell/ui/JWUISwitch.h"
#include "support/ui/UIDriver.h"

namespace {

// Appends every report in order and drops none, so a repeated selection or status shows up as a
// repeated entry.
class SelectionRecorder : public JWSegmentDelegate, public JWUISwitchDelegate {
 public:
  void jwSegmentSelectBtn(long long id) override { ids.push_back(id); }
  void JWUISwitchSetStatus(unsigned long long status) override { statuses.push_back(status); }
  std::vector<long long> ids;
  std::vector<unsigned long long> statuses;
};

class ListControlsTest : public ScreenTest {
 protected:
  // Takes the configuration by value and overwrites only the geometry, so a test can preset
  // colours and still rely on 80-point buttons with gaps of 10. Delegate and titles are in place
  // before showJWSegment, and the bar is returned settled in the window, ready to be tapped.
  std::shared_ptr<JWSegmentView> makeBar(JWSegmentView::Config config = {}) {
    config.m_btnSize = {80, 40};
    config.m_btnSpace = 10;
    config.m_btnSlideSize = {80, 2};
    config.m_btnBgPoint = {0, 42};
    auto bar = std::make_shared<JWSegmentView>(plat::Rect{{0, 100}, {320, 44}}, config);
    bar->setSegmentSelectDelegate(recorder);
    bar->setBtnMsgArray({{0, "课程"}, {1, "考试"}, {2, "问答"}});
    bar->showJWSegment();
    window->addSubview(bar);
    ui.settle();
    return bar;
  }

  TempSandbox sandbox;
  // Built from the sandbox, so it must stay declared after it: members are initialised in
  // declaration order.
  TestResources resources{sandbox};
  std::shared_ptr<SelectionRecorder> recorder = std::make_shared<SelectionRecorder>();
};

// A button's tag is its id plus 30, whereas setBtnSelect and the delegate speak in plain ids.
// Buttons step by width plus gap, so the first at 40 puts the second at 40 + 80 + 10 = 130. Until
// something is selected, selectBtnTag is 0, which no button here carries.
TEST_F(ListControlsTest, SegmentButtonsAreTaggedByIdAndReportTheirId) {
  auto bar = makeBar();
  ASSERT_EQ(bar->btnArray().size(), 3u);
  EXPECT_EQ(bar->btnArray()[0]->tag(), 30);
  EXPECT_EQ(bar->btnArray()[2]->tag(), 32);
  EXPECT_EQ(bar->btnArray()[0]->frame().origin, (plat::Point{40, 2}));
  EXPECT_EQ(bar->btnArray()[1]->frame().x(), 130);
  EXPECT_EQ(bar->selectBtnTag(), 0);

  EXPECT_TRUE(bar->setBtnSelect(2));
  EXPECT_TRUE(bar->btnArray()[2]->isSelected());
  // An id without a button is refused and leaves the earlier selection alone, hence tag 32
  // afterwards.
  EXPECT_FALSE(bar->setBtnSelect(7));
  EXPECT_EQ(bar->selectBtnTag(), 32);

  ASSERT_TRUE(ui.tap(bar->btnArray()[0])) << ui.lastFailure();
  ASSERT_TRUE(ui.tap(bar->btnArray()[0]));  // the selected tab again: reported again
  // The leading 2 comes from setBtnSelect: a selection made in code is reported just like a tap,
  // while the refused 7 leaves no entry.
  EXPECT_EQ(recorder->ids, (std::vector<long long>{2, 0, 0}));
  EXPECT_TRUE(bar->btnArray()[0]->isSelected());
  EXPECT_FALSE(bar->btnArray()[2]->isSelected());

  ui.runAnimations();
  // The slider travels by animation, so its place is read after the run; its x is then that of the
  // selected first button.
  EXPECT_EQ(bar->atransitionBgView()->frame().origin, (plat::Point{40, 40}));
}

TEST_F(ListControlsTest, SegmentBackgroundSliderAndSeparators) {
  JWSegmentView::Config config;
  config.m_bgColor = plat::Color::whiteColor();
  config.m_btnSepline = plat::Color::grayColor();
  auto bar = makeBar(config);
  // Background first, then the slider: 2 × 10 + 3 × 80 + 2 × 10 long.
  EXPECT_EQ(bar->subviews()[0]->frame().size, (plat::Size{280, 44}));
  // The test sets no slider colour, so this opaque dark red is what the bar supplies by itself.
  const plat::Image slider = bar->atransitionBgView()->image();
  EXPECT_EQ(slider.pixelAt(0, 0), (std::array<std::uint8_t, 4>{173, 0, 0, 255}));
  // A line after every button moves the next one a point further.
  EXPECT_EQ(bar->btnArray()[1]->frame().x(), 131);
  // Two lines precede the third button: 40 + 2 × (80 + 10 + 1) = 222, against 220 without them.
  EXPECT_EQ(bar->btnArray()[2]->frame().x(), 222);
}

// The pictures have to exist before the switch is built, because its size comes from them: a frame
// of zero size becomes 90 by 30. The knob's travel is then 60 points, with both pictures shifted
// by 60 when off and by 0 when on, and the picture of the current status lies in front.
TEST_F(ListControlsTest, SwitchTogglesMovesOnceAndAlwaysReports) {
  resources.writeImage("elearning2Bundle.bundle/switchOne_on.png", 90, 30);
  resources.writeImage("elearning2Bundle.bundle/switchOne_off.png", 90, 30);
  auto toggle = std::make_shared<JWUISwitch>(plat::Rect{{20, 200}, {0, 0}}, "", "");
  EXPECT_EQ(toggle->onImage().name(), "switchOne_on");
  EXPECT_EQ(toggle->frame().size, (plat::Size{90, 30}));
  toggle->setDelegate(recorder);
  window->addSubview(toggle);
  ui.settle();
  EXPECT_DOUBLE_EQ(toggle->minusTranslate(), 60);
  EXPECT_EQ(toggle->status(), 0u);
  EXPECT_EQ(toggle->jwuiSwitch()->subviews().back(), toggle->offButton());

  toggle->setStatus(1);
  ui.runAnimations();
  EXPECT_EQ(toggle->onButton()->transform().tx, 0);
  EXPECT_EQ(toggle->jwuiSwitch()->subviews().back(), toggle->onButton());
  // Setting the status it already has must not swap the pictures again, or the off picture would
  // come to the front; the delegate is told all the same, which gives the second 1.
  toggle->setStatus(1);
  EXPECT_EQ(toggle->jwuiSwitch()->subviews().back(), toggle->onButton());
  EXPECT_EQ(recorder->statuses, (std::vector<unsigned long long>{1, 1}));

  ASSERT_TRUE(ui.tap(toggle)) << ui.lastFailure();
  ui.runAnimations();
  EXPECT_EQ(toggle->status(), 0u);
  EXPECT_EQ(toggle->onButton()->transform().tx, 60);
  EXPECT_EQ(toggle->jwuiSwitch()->subviews().back(), toggle->offButton());

  // Off, a drag left of less than a third of the travel settles back; a longer one switches on.
  ASSERT_TRUE(ui.pan(toggle, {-12, 0}, 4)) << ui.lastFailure();
  ui.runAnimations();
  // A third of the 60-point travel is 20, so 12 falls short. The switch slides back to 60 and
  // reports nothing, as the final list shows; the next drag of 30 is enough.
  EXPECT_EQ(toggle->status(), 0u);
  EXPECT_EQ(toggle->offButton()->transform().tx, 60);
  ASSERT_TRUE(ui.pan(toggle, {-30, 0}, 6));
  ui.runAnimations();
  EXPECT_EQ(toggle->status(), 1u);
  EXPECT_EQ(toggle->offButton()->transform().tx, 0);
  // On, half the travel to the right switches off.
  ASSERT_TRUE(ui.pan(toggle, {35, 0}, 6));
  ui.runAnimations();
  // Half the travel is 30, which the drag of 35 exceeds.
  EXPECT_EQ(toggle->status(), 0u);
  // In order: two setStatus calls, the tap, the long drag left and the drag right.
  EXPECT_EQ(recorder->statuses, (std::vector<unsigned long long>{1, 1, 0, 1, 0}));
}

// Serves as data source and refresh delegate in one, which is why the tests pass it to
// set_delegate three times. The row count is a plain field, so a test can change the list and then
// call reloadData. The counters tell how often a refresh was requested, not whether it ended;
// ending it is left to the test.
class RefreshOwner : public JWTableView_Delegate {
 public:
  long numberOfRows(plat::TableView&, long) override { return rows; }
  plat::TableViewCellPtr cellForRow(plat::TableView& table, plat::IndexPath) override {
    return JWTableView::GetStaticCell_ParentTableView(table, nullptr);
  }
  void JWTableViewDelegate_beginLoadData_Header() override { ++headers; }
  void JWTableViewDelegate_beginLoadData_Footer() override { ++footers; }
  long rows = 3;
  int headers = 0;
  int footers = 0;
};

// A refresh stays open from the request until finishReloadingData or doneWithView closes it. A
// second pull in between returns false and does not reach the owner, so the count stays at 1.
TEST_F(ListControlsTest, TableRefreshControlsAskTheOwnerAndWaitForIt) {
  auto table = std::make_shared<JWTableView>(plat::Rect{{0, 0}, {320, 400}}, plat::TableView::Style::Plain);
  auto owner = std::make_shared<RefreshOwner>();
  table->set_delegate(owner, owner, owner);
  table->load();
  EXPECT_EQ(table->rowsPerPage(), "10");
  EXPECT_EQ(table->cellHeight(), 80);

  table->finishReloadingData();  // nothing began: nothing to end
  table->setAutoRefreshHeader(true, false);
  ASSERT_TRUE(table->header());
  EXPECT_FALSE(table->footer());
  EXPECT_TRUE(table->header()->pull(70));
  EXPECT_EQ(owner->headers, 1);
  EXPECT_FALSE(table->header()->pull(70));  // still refreshing until the owner is done
  table->finishReloadingData();
  EXPECT_FALSE(table->header()->isRefreshing());

  // Switching the header off hides the existing control instead of dropping it, so header() can
  // still be used here.
  table->setAutoRefreshHeader(false, true);
  EXPECT_TRUE(table->header()->isHidden());
  table->footer()->beginRefreshing();
  EXPECT_EQ(owner->footers, 1);
  EXPECT_EQ(table->curfootRefreshView(), table->footer());
  table->doneWithView(*table->footer());
  EXPECT_FALSE(table->footer()->isRefreshing());

  // Starting a reload in code asks the owner too, even with the header control hidden.
  table->beginReloadingDataHeader();
  EXPECT_EQ(owner->headers, 2);
  // The table does not keep its owner alive. Ending a refresh and starting a new one must both
  // work after the owner is gone.
  owner.reset();
  table->finishReloadingData();
  EXPECT_TRUE(table->footer()->pull(70));  // the owner went: the pull asks nobody
}

// A list made empty with its pull-up control, then filled: a tap on the first row reaches the
// row, and the control waits below the last one.
TEST_F(ListControlsTest, ThePullUpControlStaysBelowTheRowsAsTheyCome) {
  auto table = std::make_shared<JWTableView>(plat::Rect{{0, 0}, {320, 400}}, plat::TableView::Style::Plain);
  auto owner = std::make_shared<RefreshOwner>();
  owner->rows = 0;
  table->set_delegate(owner, owner, owner);
  table->setAutoRefreshHeader(true, true);
  window->addSubview(table);
  ui.settle();
  // The control was placed while the list was empty, so it has to move when rows arrive. Left at
  // the top, it would cover the first row and take its touches.
  owner->rows = 2;
  table->reloadData();
  ui.settle();
  ASSERT_TRUE(table->footer());
  EXPECT_EQ(table->footer()->frame().minY(), table->contentSize().height);
  const auto first = table->cellForRow({0, 0});
  ASSERT_TRUE(first);
  // Converting to no particular view gives window coordinates, which is what the window's hit test
  // takes. The hit may be the cell itself or something inside it.
  const auto centre = first->convertRectTo(first->bounds(), nullptr).center();
  const auto hit = window->hitTest(centre);
  ASSERT_TRUE(hit);
  EXPECT_TRUE(hit == first || hit->isDescendantOf(first.get())) << hit->className();
}

TEST_F(ListControlsTest, TableEmptyViewSectionsAndStaticCells) {
  auto table = std::make_shared<JWTableView>(plat::Rect{{0, 0}, {320, 400}}, plat::TableView::Style::Plain);
  // Showing the empty view without emptyViewInit first must work and yields the standard text. A
  // later emptyViewInit replaces the texts and leaves the view hidden until it is asked for.
  table->emptyViewShow(true);
  ASSERT_TRUE(table->emptyView());
  EXPECT_FALSE(table->emptyView()->isHidden());
  EXPECT_EQ(table->emptyTitleLabel()->text(), "暂无消息");
  EXPECT_EQ(table->emptyView()->backgroundColor(), plat::Color::whiteColor());
  table->emptyViewInit("none.png", "空", "去看看", plat::Color::redColor());
  EXPECT_TRUE(table->emptyView()->isHidden());
  EXPECT_EQ(table->emptySubTitleLabel()->text(), "去看看");
  table->emptyViewShow(false);
  EXPECT_TRUE(table->emptyView()->isHidden());

  // The call flips a mark on the section, but the mark alone hides nothing: the row count passed
  // in comes back as 5 until setIsHideSection turns hiding on. Then the marked section 1 gives 0
  // and the unmarked section 0 keeps its 5.
  table->hideOrShowSectionWithSection(1);
  EXPECT_TRUE(table->getSectionStatus(1));
  EXPECT_EQ(table->getSectionNumberWithSection(1, 5), 5);
  table->setIsHideSection(true);
  EXPECT_EQ(table->getSectionNumberWithSection(1, 5), 0);
  EXPECT_EQ(table->getSectionNumberWithSection(0, 5), 5);
  table->hideOrShowSectionWithSection(1);
  EXPECT_FALSE(table->getSectionStatus(1));

  EXPECT_EQ(JWTableView::staticCellIdentifier({1, 2}), "12Cell");
  // Simply joining the numbers would turn both paths into 123, and cells of different rows would
  // then be reused for one another.
  EXPECT_NE(JWTableView::staticCellIdentifier({1, 23}), JWTableView::staticCellIdentifier({12, 3}));
  auto cell = JWTableView::GetStaticCell_ParentTableView(*table, nullptr, {1, 2});
  EXPECT_EQ(cell->reuseIdentifier(), "12Cell");
  EXPECT_EQ(cell->selectionStyle(), plat::TableViewCell::SelectionStyle::Gray);
}

}  // namespace
