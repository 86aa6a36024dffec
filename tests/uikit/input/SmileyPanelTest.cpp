/*
 * Exercises the smiley panel by tapping and holding its real keys, then checking both what the
 * delegate hears and what the shared smiley catalogue records. A mask passed to the panel selects
 * its tabs; each tab owns pages, and each page owns keys, which the fixture's helpers reach by
 * index. A pick travels from the key to the delegate, and also into the catalogue's draft or
 * recent list depending on its kind. The recent tab reads that list back, so the tests must make
 * picks before opening it to see them there.
 */
#include <gtest/gtest.h>

#include "InputScreenTest.h"
#include "foundation/categories/ZXUViewTag.h"
#include "uikit/input/QYVInputSmileyMainPanel.h"
#include "uikit/input/QYVUIReviewSmileyView.h"
#include "uikit/smiley/QYVSmileyManager.h"

namespace {

// Turns each callback into one line made of its kind and the code it carried. System, emoji and
// picture smileys arrive through separate callbacks, so the prefix shows which route a pick took.
struct SmileyHost : QYVInputSmileyDelegate {
  void systemSmileyDidSelectedStrId(const std::string& code) override { events.push_back("system " + code); }
  void emojiSmileyDidSelectedWithMsg(const std::string& emoji) override {
    events.push_back("emoji " + emoji);
  }
  void smileyDidReturn() override { events.push_back("delete"); }
  void extSmileyDidSelectedAtIndex(const std::string& code) override { events.push_back("picture " + code); }
  void smileyViewOnSendMsg() override { events.push_back("send"); }
  void reviewSmileyViewDidDismiss(plat::GestureRecognizer&, const plat::Value& message) override {
    events.push_back("preview " + message[kQYVSmileyIdKey].stringValue());
  }
  long deletes() const { return std::count(events.begin(), events.end(), "delete"); }
  std::vector<std::string> events;
};

class SmileyPanelTest : public InputScreenTest {
 protected:
  SmileyPanelTest() { catalogue->loadRecentSmileyForLoginUser(7); }

  // Places a panel 216 high along the bottom edge of the host view. The mask is a set of bits: 27
  // is 16 + 8 + 2 + 1 and gives four tabs, 7 is 4 + 2 + 1 and gives three. Calling it again makes
  // panel, and with it tab() and key(), refer to the newest panel.
  std::shared_ptr<QYVInputSmileyMainPanel> show(unsigned mask) {
    const double h = 216;
    panel = QYVInputSmileyMainPanel::initWithFrame(
        {{0, hostView()->bounds().height() - h}, {window->bounds().width(), h}}, mask);
    panel->setDelegate(host);
    hostView()->addSubview(panel);
    ui.settle();
    return panel;
  }
  std::shared_ptr<QYVInputSmileyNode> tab(std::size_t i) const { return panel->smileyTabArray().at(i); }
  // Only the open tab has its scroll view as a direct child of the panel, so the parent pointer
  // tells which tab is showing.
  bool showsTab(std::size_t i) const { return tab(i)->smileScrollView()->superviewPtr() == panel.get(); }
  // Every step uses at(), so a wrong tab, page or key index throws and fails the test instead of
  // reading out of bounds. On a full page, index 20 is the delete key.
  plat::ButtonPtr key(std::size_t tabIndex, std::size_t page, std::size_t index) const {
    return tab(tabIndex)->pages().at(page)->keys().at(index);
  }

  std::shared_ptr<QYVSmileyManager> catalogue = QYVSmileyManager::instance();
  std::shared_ptr<SmileyHost> host = std::make_shared<SmileyHost>();
  std::shared_ptr<QYVInputSmileyMainPanel> panel;
};

TEST_F(SmileyPanelTest, TabsFollowTheMaskAndTheSecondOneOpens) {
  show(27);
  ASSERT_EQ(panel->smileyTabArray().size(), 4u);
  EXPECT_NE(std::dynamic_pointer_cast<QYVInputSmileyRecentNode>(tab(0)), nullptr);
  EXPECT_NE(std::dynamic_pointer_cast<QYVInputSmileySystemNode>(tab(1)), nullptr);
  EXPECT_NE(std::dynamic_pointer_cast<QYVInputSmileyExtNode>(tab(2)), nullptr);
  EXPECT_NE(std::dynamic_pointer_cast<QYVInputSmileyCosNode>(tab(3)), nullptr);
  EXPECT_EQ(panel->selectedIndex(), 1u);
  EXPECT_TRUE(showsTab(1));
  EXPECT_TRUE(tab(1)->smileyNodeButton()->isSelected());
  // The fourth button starts at 195, which is 3 × 65, as 64-wide buttons set 65 apart would.
  EXPECT_EQ(tab(3)->smileyNodeButton()->frame(), (plat::Rect{{195, 0}, {64, 36}}));

  show(7);
  EXPECT_NE(std::dynamic_pointer_cast<QYVInputSmileyEmojiNode>(tab(2)), nullptr);
  EXPECT_EQ(panel->selectedIndex(), 1u);

  // A single tab opens at once instead of leaving the panel empty.
  show(kQYVSmileyTabEmoji);
  EXPECT_EQ(panel->selectedIndex(), 0u);
  EXPECT_TRUE(showsTab(0));
  EXPECT_EQ(panel->pageControl()->numberOfPages(), 4);  // 70 emoji, 20 to a page
}

TEST_F(SmileyPanelTest, SystemSmileysFillPagesOfTwentyWithADeleteKey) {
  show(27);
  const auto system = tab(1);
  ASSERT_EQ(catalogue->smileyCount(), 105u);
  // 105 smileys at 20 to a page fill five pages and leave 5 for a sixth.
  EXPECT_EQ(system->pageCount(), 6u);
  EXPECT_EQ(panel->pageControl()->numberOfPages(), 6);
  const auto pages = system->pages();
  const double w = window->bounds().width();
  // The grid has seven columns and three rows. The width loses 20 to margins before it is divided,
  // the height of 160 loses 10, and the first cell starts at (10, 10).
  const double cellW = (w - 20) / 7;
  const double cellH = (160 - 10) / 3.0;
  // A full page: 20 keys and the delete key in the 21st cell.
  EXPECT_EQ(pages[0]->keys().size(), 21u);
  EXPECT_EQ(pages[0]->deleteKey()->frame(), (plat::Rect{{10 + 6 * cellW, 10 + 2 * cellH}, {cellW, cellH}}));
  // Keys fill row by row. Key 8 is 1 × 7 + 1, so it lies in the second row and second column, one
  // cell width and one cell height from the grid's start.
  EXPECT_EQ(zxu_tagString(*pages[0]->keys()[8]), "sys:8");
  EXPECT_NEAR(pages[0]->keys()[8]->frame().x(), 10 + cellW, 1e-9);
  EXPECT_NEAR(pages[0]->keys()[8]->frame().y(), 10 + cellH, 1e-9);
  // The last page: 5 keys, the delete key at the end of the first row.
  EXPECT_EQ(pages[5]->keys().size(), 6u);
  // Five smileys would put the next key in column 5, but the delete key goes to column 6, the same
  // column as on a full page.
  EXPECT_EQ(pages[5]->deleteKey()->frame().origin, (plat::Point{10 + 6 * cellW, 10}));
  EXPECT_EQ(pages[5]->frame().x(), 5 * w);
  // Picture pages have no delete key.
  EXPECT_EQ(tab(2)->pages()[0]->deleteKey(), nullptr);
}

TEST_F(SmileyPanelTest, PicksReachTheHostAndTheRecentLists) {
  show(27);
  ASSERT_TRUE(ui.tap(key(1, 0, 3)));
  EXPECT_EQ(host->events.back(), "system sys:3");
  ASSERT_EQ(catalogue->arrRecentSmileyTmp().size(), 1u);  // a draft smiley waits for the send
  EXPECT_EQ(catalogue->arrRecentSmileyTmp()[0], QYVRecentSmiley::textPic("sys:3"));
  ASSERT_TRUE(ui.tap(key(1, 0, 20)));  // the delete key takes it back
  EXPECT_EQ(host->events.back(), "delete");
  EXPECT_TRUE(catalogue->arrRecentSmileyTmp().empty());

  ASSERT_TRUE(ui.tap(tab(2)->smileyNodeButton()));
  EXPECT_TRUE(showsTab(2));
  EXPECT_FALSE(showsTab(1));
  // Picture smileys skip the draft list: the pick goes straight to the front of the recent list,
  // without waiting for the send button.
  ASSERT_TRUE(ui.tap(key(2, 0, 1)));
  EXPECT_EQ(host->events.back(), "picture cat:1");
  ASSERT_TRUE(catalogue->arrRecentSmiley().has_value());
  EXPECT_EQ(catalogue->arrRecentSmiley()->front(), QYVRecentSmiley::pic("cat:1"));  // stored at once

  ASSERT_TRUE(ui.tap(panel->sendButton()));
  EXPECT_EQ(host->events.back(), "send");
}

TEST_F(SmileyPanelTest, TheRecentTabShowsTheLatestPicksFirst) {
  show(27);
  ASSERT_TRUE(ui.tap(tab(0)->smileyNodeButton()));
  auto recent = std::dynamic_pointer_cast<QYVInputSmileyRecentNode>(tab(0));
  ASSERT_NE(recent->emptyLabel(), nullptr);
  EXPECT_EQ(recent->emptyLabel()->superviewPtr(), recent->smileScrollView().get());
  EXPECT_TRUE(panel->pageControl()->isHidden());

  // Picks cos:2 first and cat:5 second, so the recent tab must list cat:5 before cos:2. Reopening
  // the tab is what brings the new picks in and removes the empty label.
  ASSERT_TRUE(ui.tap(tab(3)->smileyNodeButton()));
  ASSERT_TRUE(ui.tap(key(3, 0, 2)));
  ASSERT_TRUE(ui.tap(tab(2)->smileyNodeButton()));
  ASSERT_TRUE(ui.tap(key(2, 0, 5)));
  ASSERT_TRUE(ui.tap(tab(0)->smileyNodeButton()));
  EXPECT_EQ(recent->emptyLabel(), nullptr);
  ASSERT_EQ(recent->pages().size(), 1u);
  EXPECT_EQ(zxu_tagString(*key(0, 0, 0)), "cat:5");
  EXPECT_EQ(zxu_tagString(*key(0, 0, 1)), "cos:2");

  // A pick on the recent tab is reported by its kind and leaves the list as it is.
  ASSERT_TRUE(ui.tap(key(0, 0, 1)));
  // Both picture tabs report through the same callback, so a cos smiley also arrives with the
  // picture prefix.
  EXPECT_EQ(host->events.back(), "picture cos:2");
  EXPECT_EQ(catalogue->arrRecentSmiley()->front().smileyId, "cat:5");

  // Tapping the tab that is already shown changes nothing.
  host->events.clear();
  ASSERT_TRUE(ui.tap(tab(0)->smileyNodeButton()));
  EXPECT_TRUE(showsTab(0));
  EXPECT_TRUE(tab(0)->smileyNodeButton()->isSelected());
}

TEST_F(SmileyPanelTest, HoldingTheDeleteKeyRepeatsUntilTheFingerLeavesItsSquare) {
  show(27);
  const auto page = tab(1)->pages()[0];
  const auto deleteKey = page->deleteKey();
  // The press lands inside the key, away from its corner, and the finger stays down until lift().
  ASSERT_TRUE(ui.press(deleteKey, plat::Point{10, 10}));
  ui.hold(0.3);
  EXPECT_EQ(host->deletes(), 1);  // once when the press is recognised
  ui.hold(0.45);
  // 0.45 s holds three repeats of 0.15 s, which with the first delete makes four.
  EXPECT_EQ(host->deletes(), 4);  // then every 0.15 s
  // Converting to a null view gives window coordinates, which is what moveFinger() takes. The
  // key's origin is the base for the points just outside and just inside the tracked square.
  const plat::Point origin = deleteKey->convertPointTo({0, 0}, nullptr);
  ui.moveFinger({origin.x + 20, origin.y - 6});  // above the square from -5 to 50
  // Read after the move, so the comparison covers just the time the finger spends outside.
  const long paused = host->deletes();
  ui.hold(0.6);
  EXPECT_EQ(host->deletes(), paused);
  ui.moveFinger({origin.x + 49, origin.y + 20});  // back inside
  ui.hold(0.3);
  // Coming back resumes the repeating without a new press: 0.3 s gives two more deletes.
  EXPECT_EQ(host->deletes(), paused + 2);
  ui.lift();
  const long lifted = host->deletes();
  ui.hold(1);
  EXPECT_EQ(host->deletes(), lifted);
  EXPECT_FALSE(page->isDeleteRepeating());
}

}  // namespace
