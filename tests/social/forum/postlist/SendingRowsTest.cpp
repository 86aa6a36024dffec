// A section's posts still being sent, in the section home's chain, and the two empty-list rows.

#include <gtest/gtest.h>

#include "PostListFixture.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/TextMetrics.h"
#include "social/forum/postlist/HotEmptyCell.h"
#include "social/forum/postlist/SectionPostSendingCellHandler.h"

namespace {

using plat::Value;

// Shows lists of sent, unsent and failed posts and reads back which row each gets and what its
// controls do, then does the same for the rows that fill an empty list. Items go into the page's
// list first; show then builds a chain in which the server posts' handler comes first and the
// sending handler next. The list and the test hold the same post objects, so a resend or a delete
// is checked on the very post the test made. The empty rows are measured for two screen scales,
// and their button is followed to the page or delegate that counts the taps.
class HotPage : public plat::ViewController, public HotEmptyCellDelegate {
 public:
  void createButtonClick() override { ++creates; }
  int creates = 0;
};

class SendingRowsTest : public PostListTest {
 protected:
  // The list has to be filled before this is called, as the rows are read right after it settles.
  // The server handler gets the sending handler as its successor, which is how a local post
  // reaches its own kind of row.
  void show() {
    auto self = std::static_pointer_cast<ForumBaseViewController>(page);
    sendingHandler = std::make_shared<SectionPostSendingCellHandler>(self, nullptr);
    page->setCellHandler(std::make_shared<ServerPostsHandler>(self, sendingHandler));
    ui.showInNavigation(page);
    ui.settle();
  }
  plat::TableViewCellPtr row(long index) { return page->contentTableView()->cellForRow({0, index}); }
  // A row of the wrong kind is only recorded as a failure here, because gtest's ASSERT macros need
  // a function returning void. The result may then be null, so callers assert it before reading
  // the row.
  std::shared_ptr<SectionPostCell> sendingRow(long index) {
    auto cell = std::dynamic_pointer_cast<SectionPostCell>(row(index));
    EXPECT_TRUE(cell && cell->reuseIdentifier() == SectionPostSendingCellHandler::kSendingCellIdentifier);
    return cell;
  }

  std::shared_ptr<SectionHomePage> page = std::make_shared<SectionHomePage>();
  std::shared_ptr<SectionPostSendingCellHandler> sendingHandler;
};

TEST_F(SendingRowsTest, AFailedPostOffersResendAndAPostBeingSentOffersNothing) {
  const auto failed = sending("lost", true);
  const auto going = sending("going", false);
  page->list->items = {Value(failed), Value(going)};
  show();
  std::vector<Value> resent;
  plat::NotificationCenter::defaultCenter()->addObserver(
      SectionPostSendingCellHandler::kResendNotification,
      [&](const plat::Notification& n) { resent.push_back(n.object); });

  const auto failedRow = sendingRow(0);
  ASSERT_TRUE(failedRow);
  const auto time = failedRow->userInfoSubCell()->timeLabel();
  EXPECT_EQ(time->text(), "R");
  EXPECT_EQ(time->textColor(), plat::Color::redColor());
  EXPECT_TRUE(failedRow->userInfoSubCell()->deleteLabel()->isHidden());
  ASSERT_TRUE(ui.tap(time)) << ui.lastFailure();
  ASSERT_EQ(resent.size(), 1u);
  EXPECT_EQ(resent[0].asObject(), failed);

  const auto goingRow = sendingRow(1);
  ASSERT_TRUE(goingRow);
  EXPECT_EQ(goingRow->userInfoSubCell()->timeLabel()->text(), "S");
  // The tap has to fail: only a failed post's label, the "R" above, takes a touch.
  EXPECT_FALSE(ui.tap(goingRow->userInfoSubCell()->timeLabel()));
  EXPECT_TRUE(goingRow->popLabel()->isHidden());
  EXPECT_TRUE(goingRow->fineLabel()->isHidden());
  EXPECT_FALSE(goingRow->bottomSubCell()->postInfo());
  EXPECT_FALSE(goingRow->bottomSubCell()->praiseBlock());
  EXPECT_FALSE(goingRow->bottomSubCell()->commentBlock());
  EXPECT_FALSE(goingRow->userInfoSubCell()->jumpToUserHome());
  EXPECT_FALSE(goingRow->contentSubCell()->urlClickBlock());
  // These taps do land, unlike the one on the label, but the row of a post being sent has no
  // blocks behind its controls. Nothing may follow: still one resend, no praise title, and after
  // the row is selected still one page on the stack.
  ASSERT_TRUE(ui.tap(goingRow->bottomSubCell()->praiseButton())) << ui.lastFailure();
  ASSERT_TRUE(ui.tap(goingRow->userInfoSubCell()->avatarView())) << ui.lastFailure();
  EXPECT_EQ(resent.size(), 1u);
  EXPECT_EQ(goingRow->bottomSubCell()->praiseButton()->currentTitle(), "");
  ASSERT_TRUE(ui.selectRow(page->contentTableView(), 0, 1)) << ui.lastFailure();
  EXPECT_EQ(page->navigationController()->viewControllers().size(), 1u);

  // The page's answer for the row has to equal what a fresh cell works out for the same post, or
  // the row would be cut short or leave a gap.
  EXPECT_DOUBLE_EQ(
      *page->heightForRow(*page->contentTableView(), {0, 1}),
      PostListBaseCell::create<SectionPostCell>()->calculateCellHeightWithSendingPostInfo(going, {}));

  // The delete action stays installed behind the hidden label: it takes the post out.
  ASSERT_TRUE(failedRow->userInfoSubCell()->deleteFailedSending());
  // Running the block marks the shared post as deleted and takes it out of the page's list at
  // once, leaving the other post alone in it. The table follows only after settling, so its row
  // count is read last.
  failedRow->userInfoSubCell()->deleteFailedSending()();
  EXPECT_TRUE(failed->hasDeleted);
  ASSERT_EQ(page->list->items.size(), 1u);
  EXPECT_EQ(page->list->items[0].asObject(), going);
  ui.settle();
  EXPECT_EQ(page->contentTableView()->numberOfRows(0), 1);
}

TEST_F(SendingRowsTest, RowsOfAMixedListGoToTheirHandlers) {
  const auto server = post("p1", "from the server", "", 1);
  const auto local = sending("mine", false);
  page->list->items = {Value(server), Value(local), Value(post("p2", "another"))};
  show();
  ASSERT_EQ(page->contentTableView()->numberOfRows(0), 3);
  EXPECT_EQ(row(0)->reuseIdentifier(), ServerPostsHandler::kIdentifier);
  EXPECT_FALSE(std::dynamic_pointer_cast<SectionPostCell>(row(0))->popLabel()->isHidden());
  EXPECT_EQ(sendingRow(1)->userInfoSubCell()->timeLabel()->text(), "S");
  EXPECT_EQ(row(2)->reuseIdentifier(), ServerPostsHandler::kIdentifier);
}

TEST_F(SendingRowsTest, AnEmptyListShowsOneTallRowWhoseButtonReachesThePage) {
  setScreen(kWidth, kHeight, 3);  // not the tall 640 x 1136 mode
  show();
  // No items still means one row: the empty row stands in for the missing posts and has to be
  // counted by the table.
  ASSERT_EQ(page->contentTableView()->numberOfRows(0), 1);
  EXPECT_EQ(page->contentTableView()->rectForRow({0, 0}).height(), 300);
  const auto empty = std::dynamic_pointer_cast<PostListEmptyCell>(row(0));
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->reuseIdentifier(), "postEmptyCell");
  EXPECT_EQ(empty->topLabel()->text(), "No posts yet");
  EXPECT_EQ(colorKeyOf(*empty), "forum_emptycell_background");
  const auto button = empty->createButton();
  EXPECT_EQ(button->currentTitle(), "Write one");
  // The button is as wide as its title in the 15 point font, not a fixed width. From 235 its 37
  // points end at 272, inside the row's 300.
  EXPECT_EQ(button->frame(),
            (plat::Rect{100, 235, plat::TextMetrics::width("Write one", plat::Font::systemFont(15)), 37}));
  EXPECT_EQ(button->currentBackgroundImage().name().find("mygroup_find_community"), 0u);
  EXPECT_EQ(empty->topLabel()->frame().y(), 10);
  EXPECT_EQ(empty->iconImageView()->frame().y(), 40);
  EXPECT_EQ(empty->bottomLabel()->frame().y(), 195);

  ASSERT_TRUE(ui.tap(button)) << ui.lastFailure();
  EXPECT_EQ(page->creates, 1);
}

TEST_F(SendingRowsTest, TheEmptyRowsLayOutFullOrCompactAndLowerOnATallScreen) {
  struct Case {
    double scale;
    double full[4];
    double compact[4];
  };
  // Each case lists the y of the top label, icon, bottom label and button. Scale 2 lowers the full
  // layout by 40 throughout (30 to 70, 301 to 341) but the compact one by only 10 (10 to 20, 235
  // to 245). The compact values at scale 3 are also those the section's own empty row shows.
  for (const Case& c :
       {Case{3, {30, 70, 261, 301}, {10, 40, 195, 235}}, Case{2, {70, 110, 301, 341}, {20, 50, 205, 245}}}) {
    SCOPED_TRACE(c.scale);
    // The scale has to be set before the cell is created, as the full layout is read straight from
    // the new cell with no layout pass between.
    setScreen(kWidth, kHeight, c.scale);
    auto hot = HotEmptyCell::create();
    const double full[] = {hot->topLabel()->frame().y(), hot->iconImageView()->frame().y(),
                           hot->bottomLabel()->frame().y(), hot->createButton()->frame().y()};
    EXPECT_EQ(std::vector<double>(std::begin(full), std::end(full)), std::vector<double>(c.full, c.full + 4));
    EXPECT_EQ(hot->createButton()->frame().size, (plat::Size{120, 37}));
    EXPECT_EQ(hot->createButton()->frame().x(), 100);
    EXPECT_EQ(hot->iconImageView()->image().name().find("hot_team_empty_cell_bg"), 0u);
    hot->resetSubviewFrame();
    const double compact[] = {hot->topLabel()->frame().y(), hot->iconImageView()->frame().y(),
                              hot->bottomLabel()->frame().y(), hot->createButton()->frame().y()};
    EXPECT_EQ(std::vector<double>(std::begin(compact), std::end(compact)),
              std::vector<double>(c.compact, c.compact + 4));
  }

  // The hot list's row: clear, and its button reaches its delegate once however often it is laid out.
  auto hotPage = std::make_shared<HotPage>();
  auto hot = HotEmptyCell::create();
  EXPECT_EQ(hot->backgroundColor(), plat::Color::clearColor());
  hot->resetSubviewFrame();
  hot->setDelegate(hotPage);
  hot->setFrame({0, 0, kWidth, 300});
  hotPage->view()->addSubview(hot);
  ui.show(hotPage);
  ASSERT_TRUE(ui.tap(hot->createButton())) << ui.lastFailure();
  EXPECT_EQ(hotPage->creates, 1);
}

}  // namespace
