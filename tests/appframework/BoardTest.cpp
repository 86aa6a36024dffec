/*
 * Shows boards in a navigation, pushes, pops and releases them, and checks which signals they hear
 * and in what order. JournalBoard passes each signal to the base class and then writes it into a
 * Journal that all boards of a test share, so one list shows the order across boards. A phase runs
 * the animations to let its transition end, then reads the list with take(), which empties it for
 * the next phase. The last two tests look at notifications and at the navigation bar instead.
 */
#include "appframework/Board.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/notify/NotificationCenter.h"
#include "support/ui/UIDriver.h"

namespace {

using appfw::Board;
using appfw::BoardSignal;

// Every board's signals in one journal, "<name>:<signal>", layout left out (its count follows
// the platform's layout passes).
struct Journal {
  std::vector<std::string> lines;
  int layouts = 0;
  // Once false it stays false, so a single check at the end of a test covers every signal before
  // it.
  bool baseRanFirst = true;
};

class JournalBoard : public Board {
 public:
  JournalBoard(std::string name, std::shared_ptr<Journal> journal)
      : name_(std::move(name)), journal_(std::move(journal)) {}
  void handleBoardSignal(BoardSignal s) override {
    // The base handler must run first: the check below expects it to have put s at the end of
    // signalLog() by then.
    Board::handleBoardSignal(s);
    if (signalLog().empty() || signalLog().back() != s) journal_->baseRanFirst = false;
    if (s == BoardSignal::LAYOUT_VIEWS)
      ++journal_->layouts;
    else
      journal_->lines.push_back(name_ + ":" + appfw::boardSignalName(s));
  }

 private:
  std::string name_;
  std::shared_ptr<Journal> journal_;
};

class BoardSignalTest : public ScreenTest {
 protected:
  // Hands out the lines and leaves an empty vector, so an expectation sees only what came since
  // the last take(). The layout count is not reset.
  std::vector<std::string> take() { return std::exchange(journal->lines, {}); }
  // Shared with the boards, which may still hear signals while the window goes.
  std::shared_ptr<Journal> journal = std::make_shared<Journal>();
};

TEST_F(BoardSignalTest, PushCoverUncoverPopAndReleaseInOrder) {
  auto a = std::make_shared<JournalBoard>("a", journal);
  auto nav = ui.showInNavigation(a);
  ui.runAnimations();
  EXPECT_EQ(take(),
            (std::vector<std::string>{"a:CREATE_VIEWS", "a:LOAD_DATAS", "a:WILL_APPEAR", "a:DID_APPEAR"}));
  EXPECT_GT(journal->layouts, 0);

  auto b = std::make_shared<JournalBoard>("b", journal);
  a->pushBoard(b, true);
  ui.runAnimations();
  // In an animated push both WILL signals come before both DID signals, and b has its views and
  // data before a is told that it will disappear.
  EXPECT_EQ(take(), (std::vector<std::string>{"b:CREATE_VIEWS", "b:LOAD_DATAS", "a:WILL_DISAPPEAR",
                                              "b:WILL_APPEAR", "a:DID_DISAPPEAR", "b:DID_APPEAR"}));

  nav->popViewController(true);
  ui.runAnimations();
  // The pop itself releases b, between the two DID signals. The test still holds b here, so these
  // signals do not come from its destruction.
  EXPECT_EQ(take(), (std::vector<std::string>{"b:WILL_DISAPPEAR", "a:WILL_APPEAR", "b:DID_DISAPPEAR",
                                              "b:FREE_DATAS", "b:DELETE_VIEWS", "a:DID_APPEAR"}));
  EXPECT_TRUE(b->isReleased());
  EXPECT_FALSE(a->isReleased());

  // Pushed again after a second appearance, nothing is created or loaded twice.
  auto c = std::make_shared<JournalBoard>("c", journal);
  a->pushBoard(c, false);
  // No animation runs between push and pop, so the checks below count single signals instead of
  // fixing the whole order.
  nav->popViewController(false);
  ui.runAnimations();
  const auto lines = take();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "a:CREATE_VIEWS"), 0);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "a:LOAD_DATAS"), 0);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "a:DID_APPEAR"), 1);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "c:DELETE_VIEWS"), 1);

  a->releaseBoard();
  // A second release must add nothing: the list below has one FREE_DATAS and one DELETE_VIEWS for
  // two calls.
  a->releaseBoard();
  EXPECT_EQ(take(), (std::vector<std::string>{"a:FREE_DATAS", "a:DELETE_VIEWS"}));
  EXPECT_TRUE(journal->baseRanFirst);
}

TEST_F(BoardSignalTest, AnEmbeddedBoardHearsNoAppearance) {
  auto host = std::make_shared<JournalBoard>("host", journal);
  auto embedded = std::make_shared<JournalBoard>("embedded", journal);
  // Only the view joins the host's; the embedded board itself is never given to the navigation.
  host->view()->addSubview(embedded->view());
  ui.showInNavigation(host);
  ui.runAnimations();
  const auto lines = take();
  // The prefix test counts two signals besides layouts, one of them LOAD_DATAS. An appearance
  // signal would raise the count.
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& l) { return l.rfind("embedded:", 0) == 0; }),
            2);
  EXPECT_NE(std::find(lines.begin(), lines.end(), "embedded:LOAD_DATAS"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "host:DID_APPEAR"), lines.end());
}

TEST_F(BoardSignalTest, DeleteViewsStopsItsNotifications) {
  auto board = std::make_shared<JournalBoard>("a", journal);
  int heard = 0;
  plat::NotificationCenter::defaultCenter()->addObserver(std::shared_ptr<Board>(board), "ping",
                                                         [&](const plat::Notification&) { ++heard; });
  ui.showInNavigation(board);
  plat::NotificationCenter::defaultCenter()->post("ping");
  board->releaseBoard();
  plat::NotificationCenter::defaultCenter()->post("ping");
  // The post before the release counts, the one after it does not, although the board is still
  // alive in this scope.
  EXPECT_EQ(heard, 1);
}

TEST_F(BoardSignalTest, TheNavigationBarFollowsTheBoardOnTop) {
  auto a = std::make_shared<JournalBoard>("a", journal);
  auto nav = ui.showInNavigation(a);
  auto b = std::make_shared<JournalBoard>("b", journal);
  // Set before the push, so b already carries its choice when it comes on top. Board a sets
  // nothing, and its bar is back after the pop.
  b->setNavigationBarShown(false);
  a->pushBoard(b, false);
  EXPECT_TRUE(nav->isNavigationBarHidden());
  nav->popViewController(false);
  EXPECT_FALSE(nav->isNavigationBarHidden());
  EXPECT_EQ(a->size().width, a->width());
}

}  // namespace
