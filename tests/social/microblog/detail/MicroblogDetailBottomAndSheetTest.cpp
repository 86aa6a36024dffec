// The detail bottom bar, the more-actions sheet, the hot-list guide and the report page.
#include <gtest/gtest.h>

#include "DetailFixture.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/TableViewCell.h"
#include "social/microblog/common/MicroBlogCommonMethods.h"
#include "social/microblog/detail/MicroblogDetailBottomView.h"
#include "social/microblog/detail/MicroblogDetailMoreActionView.h"
#include "social/microblog/detail/MicroblogHotWeiboGuideView.h"
#include "social/microblog/detail/MicroblogReportViewController.h"

namespace {

// Keeps the callbacks in order of arrival. It sends nothing back to the bar, so new counts and
// icons after a tap come from the bar alone, before any answer from a server.
class RecordingBarListener : public MicroblogDetailBottomViewDelegate {
 public:
  void favoriteMicroblog() override { calls.push_back("favorite"); }
  void forwardMicroblog() override { calls.push_back("forward"); }
  void commentMicroblog() override { calls.push_back("comment"); }
  void praiseMicroblog() override { calls.push_back("praise"); }
  std::vector<std::string> calls;
};

class BottomBarTest : public DetailTest {
 protected:
  // Each call adds one more bar to the window at the same place, on top of the earlier ones, and
  // all of them report to the same listener.
  std::shared_ptr<MicroblogDetailBottomView> bar() {
    auto view = std::make_shared<MicroblogDetailBottomView>(plat::Rect{0, 568 - 44, kWidth, 44});
    view->setDelegate(listener);
    window->addSubview(view);
    return view;
  }
  // A button that is not offered has a width of 0, so the width decides what counts as shown. The
  // positions come back in the order favourite, forward, comment, praise, which is also the order
  // from left to right.
  static std::vector<double> shownXs(const MicroblogDetailBottomView& view) {
    std::vector<double> xs;
    for (const auto& button :
         {view.favoriteButton(), view.forwardButton(), view.commentButton(), view.praiseButton()})
      if (button->frame().size.width > 0) xs.push_back(button->frame().origin.x);
    return xs;
  }
  std::shared_ptr<RecordingBarListener> listener = std::make_shared<RecordingBarListener>();
};

TEST_F(BottomBarTest, SlotsFollowThePostingRightTheSettingsAndTheScope) {
  // The first four fields after the name up to scoped are input, as far as right, retweetHide and
  // scoped go; slots and forward are the expected number of visible buttons and whether forward is
  // among them.
  struct Case {
    const char* name;
    std::int64_t right;
    bool retweetHide;
    bool scoped;
    int slots;
    bool forward;
  };
  // Hiding forwarding and scoping the post are tried only together, and then favourite disappears
  // along with forward. Rights 2 and 4 take away forward alone, so three buttons share the width.
  const std::vector<Case> cases{
      {"right 2: no forward", 2, false, false, 3, false},
      {"right 1: all four", 1, false, false, 4, true},
      {"right 3: all four", 3, false, false, 4, true},
      {"no forwarding, scoped post: comment and praise", 1, true, true, 2, false},
      {"right 4 shows no forward and counts no slot for it", 4, false, false, 3, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    setOPTIONRIGH(c.right);
    // Set on every pass, also when false, so that the hidden forwarding of the fourth case does
    // not carry over into the fifth. Right and settings must both be in place before
    // drawBottomView lays out the slots.
    settings([&](MicroBlogSettingValues& v) { v.PROPERTY_MICROBLOG_RETWEET_FUNCTION_HIDE = c.retweetHide; });
    auto p = post("1", 5);
    if (c.scoped) p->orgId = p->vOrgId = 9;
    auto view = bar();
    view->drawBottomView(p);
    // Each slot gives half a point to the line beside its button. With a width of 320 and 4 slots,
    // w is 79.5 and the buttons start at 0, 80, 160 and 240.
    const double w = kWidth / c.slots - 0.5;
    const auto xs = shownXs(*view);
    // Has to stop the test on a mismatch, since the loop below would otherwise compare the
    // positions of the wrong buttons.
    ASSERT_EQ(xs.size(), static_cast<std::size_t>(c.slots));
    for (std::size_t i = 0; i < xs.size(); ++i)
      EXPECT_DOUBLE_EQ(xs[i], i * (w + 0.5));
    EXPECT_DOUBLE_EQ(view->praiseButton()->frame().size.width, w);
    EXPECT_EQ(view->forwardButton()->frame().size.width > 0, c.forward);
    // The top half point of the 44 high bar stays free, which leaves 43.5 for the buttons.
    EXPECT_DOUBLE_EQ(view->commentButton()->frame().origin.y, 0.5);
    EXPECT_DOUBLE_EQ(view->commentButton()->frame().size.height, 43.5);
    // The line begins where the comment button ends, in the half point that w leaves free.
    EXPECT_DOUBLE_EQ(view->seperateLine_Comment()->frame().origin.x,
                     view->commentButton()->frame().origin.x + w);
  }
}

TEST_F(BottomBarTest, CountsShowAsNumbersAndZeroShowsTheButtonsName) {
  auto view = bar();
  auto p = post("1", 5);
  view->drawBottomView(p);
  EXPECT_EQ(view->favoriteButton()->currentTitle(), MicroblogDetailBottomView::kCollectKey);
  EXPECT_EQ(view->forwardButton()->currentTitle(), MicroblogDetailBottomView::kForwardKey);
  EXPECT_EQ(view->commentButton()->currentTitle(), MicroblogDetailBottomView::kCommentKey);
  EXPECT_EQ(view->praiseButton()->currentTitle(), MicroblogDetailBottomView::kPraiseKey);
  p->microblog.retweetNumber = 2;
  p->microblog.commentNumber = 3;
  p->microblog.praiseNumber = 4;
  // The favourite count lives in microblogFavorite, apart from the other three counts in
  // microblog. The second drawBottomView on the same bar must replace the names with all four
  // numbers.
  p->microblogFavorite->favoriteNum = 1;
  view->drawBottomView(p);
  EXPECT_EQ(view->favoriteButton()->currentTitle(), "1");
  EXPECT_EQ(view->forwardButton()->currentTitle(), "2");
  EXPECT_EQ(view->commentButton()->currentTitle(), "3");
  EXPECT_EQ(view->praiseButton()->currentTitle(), "4");
}

TEST_F(BottomBarTest, FavouriteAndPraiseChangeAtOnceOnlyForServerPosts) {
  auto view = bar();
  // For these two types the taps reach the buttons but change nothing: both flags stay false and
  // the listener hears nothing, so no request can start from a post that the server does not have.
  for (const std::int64_t type : {1, 2}) {
    view->drawBottomView(post("local", 5, type));
    ASSERT_TRUE(ui.tap(view->praiseButton()));
    ASSERT_TRUE(ui.tap(view->favoriteButton()));
    EXPECT_FALSE(view->isPraise());
    EXPECT_FALSE(view->isFavorited());
  }
  EXPECT_TRUE(listener->calls.empty());

  auto p = post("1", 5);
  p->microblog.praiseNumber = 9;
  view->drawBottomView(p);
  ASSERT_TRUE(ui.tap(view->praiseButton()));
  EXPECT_TRUE(view->isPraise());
  // The bar adds the praise to its own count, 9 + 1 = 10, without being drawn again.
  EXPECT_EQ(view->praiseButton()->currentTitle(), "10");
  EXPECT_EQ(view->praiseButton()->imageForState(plat::kStateNormal).name(),
            MicroblogDetailBottomView::kPraiseChosenIcon);
  ASSERT_TRUE(ui.tap(view->favoriteButton()));
  EXPECT_TRUE(view->isFavorited());
  EXPECT_EQ(view->favoriteButton()->currentTitle(), "1");
  ASSERT_TRUE(ui.tap(view->commentButton()));
  ASSERT_TRUE(ui.tap(view->forwardButton()));
  EXPECT_EQ(listener->calls, (std::vector<std::string>{"praise", "favorite", "comment", "forward"}));

  // Withdrawing the one praise shows the name again; a stale favourite never goes below 0.
  p->microblog.isPraised = true;
  p->microblog.praiseNumber = 1;
  p->microblogFavorite->isFavorited = true;
  p->microblogFavorite->favoriteNum = 0;
  // Drawing takes over the post's values again, so the bar counts from 1 and not from the 10 of
  // the earlier tap. Withdrawing the praise gives 1 - 1 = 0, and the favourite, already at 0, is
  // held there instead of going to -1.
  view->drawBottomView(p);
  ASSERT_TRUE(ui.tap(view->praiseButton()));
  EXPECT_EQ(view->praiseButton()->currentTitle(), MicroblogDetailBottomView::kPraiseKey);
  ASSERT_TRUE(ui.tap(view->favoriteButton()));
  EXPECT_EQ(view->favoriteButton()->currentTitle(), MicroblogDetailBottomView::kCollectKey);
}

class SheetTest : public DetailTest {
 protected:
  // The content is set before the sheet is shown, and settle lets the opening finish so that taps
  // meet the views in their final places. The same sheet is used again after each closing.
  std::shared_ptr<MicroblogDetailMoreActionView> open(const std::shared_ptr<UIMicroblogInfo>& p) {
    sheet->drawActionViewWithUIMicroblog(p);
    sheet->showInApplicationWindow();
    ui.settle();
    return sheet;
  }
  // The callback refers to kinds, which is declared after sheet. That works because it runs only
  // on a tap, when the whole fixture has been built.
  std::shared_ptr<MicroblogDetailMoreActionView> sheet = [this] {
    auto view = std::make_shared<MicroblogDetailMoreActionView>(plat::Rect{0, 0, kWidth, 568});
    view->clickActionItem = [this](std::uint64_t kind) { kinds.push_back(kind); };
    return view;
  }();
  std::vector<std::uint64_t> kinds;
};

TEST_F(SheetTest, OwnPostsAreDeletedAfterTheConfirmationAndOthersReportedAtOnce) {
  // The user must be signed in before the sheet is drawn: the author of the post, 7 or 8, is set
  // against this user to choose between deleting and reporting.
  signIn(7);
  open(post("mine", 7));
  ASSERT_EQ(sheet->superview(), window);
  EXPECT_EQ(sheet->itemView()->frame(), (plat::Rect{20, 19.5, 50, 80}));
  EXPECT_EQ(sheet->itemView()->titleLabel()->text(), "MicroBlogDetailViewController.showCommentMenu3");
  ASSERT_TRUE(ui.tap(sheet->itemView()->iconButton()));
  ASSERT_TRUE(ui.currentAlert());
  ASSERT_TRUE(ui.pressAlertButton(0));  // cancel: the sheet stays, nothing happens
  EXPECT_EQ(sheet->superview(), window);
  EXPECT_TRUE(kinds.empty());
  // Cancelling used up the first alert, so the item has to be tapped again to get another. Button
  // 1 confirms, and only then is kind 1 reported and the sheet removed.
  ASSERT_TRUE(ui.tap(sheet->itemView()->iconButton()));
  ASSERT_TRUE(ui.pressAlertButton(1));
  EXPECT_EQ(kinds, (std::vector<std::uint64_t>{1}));
  EXPECT_FALSE(sheet->superview());

  open(post("theirs", 8));
  EXPECT_EQ(sheet->itemView()->titleLabel()->text(), "MicroBlogEditDecorator.reportTitle");
  EXPECT_EQ(sheet->itemView()->iconButton()->backgroundImageForState(plat::kStateNormal).name(),
            "general_weibo_button_report_normal");
  ASSERT_TRUE(ui.tap(sheet->itemView()->iconButton()));
  // Reporting needs no alert: the tap itself adds kind 2 behind the 1 of the deletion and closes
  // the sheet.
  EXPECT_EQ(kinds, (std::vector<std::uint64_t>{1, 2}));
  EXPECT_FALSE(sheet->superview());
}

TEST_F(SheetTest, CancelAndTheDimmedAreaCloseWithoutAnAction) {
  open(post("1", 8));
  ASSERT_TRUE(ui.tap(sheet->cancelButton()));
  EXPECT_FALSE(sheet->superview());
  open(post("1", 8));
  ASSERT_TRUE(ui.tap(sheet));  // its middle is in the dimmed area
  EXPECT_FALSE(sheet->superview());
  open(post("1", 8));
  ASSERT_TRUE(ui.tap(sheet->actionView(), 1));
  EXPECT_FALSE(sheet->superview());
  // Checked once at the end, since kinds collects over all three ways of closing.
  EXPECT_TRUE(kinds.empty());
}

TEST_F(SheetTest, ItGoesToAWindowOfNormalLevel) {
  auto alertWindow = std::make_shared<plat::Window>();
  alertWindow->setWindowLevel(2000);
  // The alert window is now the key window, yet the sheet must land in the fixture's window.
  // Simply taking the key window would put it into the wrong one.
  alertWindow->makeKeyAndVisible();
  open(post("1", 8));
  EXPECT_EQ(sheet->superview(), window);
}

TEST_F(SheetTest, TheGuideRestartsTheCarouselAndLeavesOnAnyTouch) {
  int restarts = 0;
  const auto token = plat::NotificationCenter::defaultCenter()->addObserver(
      MicroblogHotWeiboGuideView::kRestartCarouselNotification,
      [&](const plat::Notification&) { ++restarts; });
  auto guide = std::make_shared<MicroblogHotWeiboGuideView>(plat::Rect{0, 0, kWidth, 568});
  window->addSubview(guide);
  EXPECT_EQ(guide->guideImageView()->frame(), (plat::Rect{0, 0, kWidth, 180}));
  // The name is compared exactly, including the space before "guide01".
  EXPECT_EQ(guide->guideImageView()->image().name(), "social_hotweibo_ guide01");
  ui.settle();
  // The tap lands in the middle of the guide, at a height of 284 and so below the 180 high
  // picture: a touch outside the picture closes it too.
  ASSERT_TRUE(ui.tap(guide));
  EXPECT_FALSE(guide->superview());
  EXPECT_EQ(restarts, 1);
  // The observer holds a reference to the local restarts, so it must be gone before the test
  // returns; a later notification would write to a dead variable.
  plat::NotificationCenter::defaultCenter()->removeObserver(token);
}

class ReportPageTest : public DetailTest {
 protected:
  ReportPageTest() {
    ui.showInNavigation(page);
    ui.settle();
  }
  // Gives the name of the row's image, which is how a reason shows whether it is chosen. A row
  // without a cell gives an empty name instead of a null access.
  std::string markOf(long row) {
    const auto cell = page->tableView()->cellForRow(plat::IndexPath{0, row});
    return cell ? cell->imageView()->image().name() : "";
  }
  std::shared_ptr<MicroblogReportViewController> page = std::make_shared<MicroblogReportViewController>();
};

TEST_F(ReportPageTest, TheFirstReasonIsMarkedAndATapMovesTheMark) {
  EXPECT_EQ(page->tableView()->numberOfRows(0), 5);
  EXPECT_EQ(markOf(0), MicroblogReportViewController::kOptionSelectedImage);
  EXPECT_EQ(markOf(1), MicroblogReportViewController::kOptionImage);
  // Tapping the marked row again keeps the mark, so the rows act as a single choice and not as
  // switches.
  ASSERT_TRUE(ui.selectRow(page->tableView(), 0, 0));
  EXPECT_EQ(markOf(0), MicroblogReportViewController::kOptionSelectedImage);
  EXPECT_EQ(page->selIndex(), 0);
  ASSERT_TRUE(ui.selectRow(page->tableView(), 0, 4));
  EXPECT_EQ(markOf(0), MicroblogReportViewController::kOptionImage);
  EXPECT_EQ(markOf(4), MicroblogReportViewController::kOptionSelectedImage);
  // The code sent for a reason is not its row number: row 4 stands for 30.
  EXPECT_EQ(page->selectedReasonCode(), 30);
}

TEST_F(ReportPageTest, ThePlaceholderEmptiesForTypingAndReturnsGreyWhenLeftEmpty) {
  const auto field = page->txtMessage();
  ASSERT_TRUE(field);
  // The placeholder is the field's real text in grey. Typing must therefore clear it first, or
  // "spam" would be appended to it.
  EXPECT_EQ(field->text(), MicroblogReportViewController::kPlaceholderKey);
  EXPECT_EQ(field->textColor(), plat::Color::grayColor());
  ASSERT_TRUE(ui.type(field, "spam"));
  EXPECT_EQ(field->text(), "spam");
  EXPECT_EQ(field->textColor(), plat::Color::blackColor());
  EXPECT_EQ(page->reportDescription(), "spam");
  field->setText("");
  // Leaving the field is what brings the placeholder back; emptying the text alone happens while
  // it is still being edited.
  field->resignFirstResponder();
  ui.settle();
  EXPECT_EQ(field->text(), MicroblogReportViewController::kPlaceholderKey);
  EXPECT_EQ(field->textColor(), plat::Color::grayColor());
  // The field holds the placeholder text at this point, so reportDescription must tell it from
  // typed words and return nothing for it.
  EXPECT_EQ(page->reportDescription(), "");
}

TEST_F(ReportPageTest, TheKeyboardLiftsTheListByItsHeightAndLowersItAgain) {
  // Taken before the keyboard appears, as both later checks measure from this resting place.
  const double top = page->tableView()->frame().origin.y;
  ASSERT_TRUE(ui.type(page->txtMessage(), "a"));
  // The list moves in an animation, so its frame is read only after that has run. The same holds
  // for the way down, which must end exactly at top, or the list would drift with each use of the
  // keyboard.
  ui.runAnimations();
  EXPECT_DOUBLE_EQ(page->tableView()->frame().origin.y, top - plat::Keyboard::kDefaultHeight);
  page->txtMessage()->resignFirstResponder();
  ui.runAnimations();
  EXPECT_DOUBLE_EQ(page->tableView()->frame().origin.y, top);
}

}  // namespace
