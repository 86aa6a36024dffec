// The download rows: the status looks, the layout by status and mode, the progress, the
// one-second refresh with its timer rules, and that no refresh outlives the row or the screen.

#include "elearning/downloads/Download/DownloadingCell.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include "DownloadScreenFixture.h"
#include "elearning/downloads/Download/DownloadFinishCell.h"
#include "platform/ui/Screen.h"

namespace {

using namespace std::chrono_literals;

// These tests mostly drive a row without a table, handing it tasks directly, and move the
// fixture's clock forward to make its timer fire.
class DownloadingCellTest : public DownloadScreenTest {
 protected:
  // Uses EXPECT because a fatal check cannot return from a function that yields a value; the cell
  // is returned even when the check fails.
  std::shared_ptr<DownloadingCell> makeCell() {
    auto cell = DownloadingCell::cellWithReuseIdentifier(DownloadingCell::kNibName);
    EXPECT_TRUE(cell);
    return cell;
  }
  // Counts the log lines that name the refresh. The count runs on through the test, so callers
  // compare two readings and do not look at one alone.
  std::size_t refreshes() {
    const auto lines = log();
    return static_cast<std::size_t>(std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
      return line.find("updateDownloadData") != std::string::npos;
    }));
  }
  static std::string hexOf(const plat::Color& color) { return color.hexString(); }
};

TEST_F(DownloadingCellTest, EachStatusHasItsTextColourAndButtonImage) {
  struct Case {
    int status;
    std::string text;
    bool red;
    std::string image;
  };
  // Statuses are given as plain numbers so that values outside the known range can be tried: 7
  // gives an empty text and no image, just as 2 does.
  const std::vector<Case> cases = {{-1, "未下载", false, "download_start"},
                                   {0, "等待下载", false, "download_wait"},
                                   {1, "正在下载", false, "download_start"},
                                   {2, "", false, ""},
                                   {3, "已暂停", false, "download_pause"},
                                   {4, "网络错误", true, "download_resume"},
                                   {5, "网络错误", true, "download_resume"},
                                   {6, "文件丢失", true, "download_resume"},
                                   {7, "", false, ""}};
  // One cell goes through the whole list, so colour and image must be set again each time: the red
  // of status 6 has to turn back to grey at 7.
  const auto cell = makeCell();
  const std::string red = hexOf(plat::Color::rgb255(0xD6, 0x26, 0x26));
  const std::string grey = hexOf(plat::Color::rgb255(0x81, 0x81, 0x81));
  for (const auto& c : cases) {
    cell->setDownloadStatus(c.status);
    EXPECT_EQ(cell->subTitleLab()->text(), c.text) << c.status;
    EXPECT_EQ(hexOf(cell->subTitleLab()->textColor()), c.red ? red : grey) << c.status;
    EXPECT_EQ(cell->downloadBtn()->imageForState(plat::kStateNormal).name(), c.image) << c.status;
  }
  // 1 is the unselected mark. Both 2 and the unknown 7 give the selected one.
  cell->setSelectStatus(2);
  EXPECT_EQ(cell->selectImageView()->image().name(), "download_select_hover.png");
  cell->setSelectStatus(7);
  EXPECT_EQ(cell->selectImageView()->image().name(), "download_select_hover.png");
  cell->setSelectStatus(1);
  EXPECT_EQ(cell->selectImageView()->image().name(), "download_select");
}

TEST_F(DownloadingCellTest, TheLayoutFollowsTheStatusAndTheSelectMode) {
  store({{"p", JWDownloadInfo::kStatusPaused, "A", "Paused", 0, 0},
         {"f", JWDownloadInfo::kStatusFinished, "A", "Finished", 3072, 3072}});
  const auto cell = makeCell();
  const double width = cell->frame().size.width;
  const double screenWidth = plat::Screen::main().bounds().size.width;
  struct Case {
    std::string resource;
    bool select;
    double left;
    double titleWidth;
    bool sizeHidden;
  };
  // The title starts at 65, or at 55 beside the select mark, and an unfinished row keeps 65 free
  // on its right: 65 + 65 = 130 and 55 + 65 = 120. A finished row starts at 15 or 55 and keeps 41
  // free: 15 + 41 = 56 and 55 + 41 = 96.
  for (const auto& c : std::vector<Case>{{"p", false, 65, width - 130, false},
                                         {"p", true, 55, width - 120, false},
                                         {"f", false, 15, width - 56, true},
                                         {"f", true, 55, width - 96, true}}) {
    SCOPED_TRACE(c.resource + (c.select ? " select" : ""));
    cell->setSelectMode(c.select);
    cell->setDownloadInfo(*task(c.resource));
    EXPECT_EQ(cell->titleLab()->frame().origin.x, c.left);
    EXPECT_EQ(cell->titleLab()->frame().size.width, c.titleWidth);
    EXPECT_EQ(cell->subTitleLab()->frame().origin.x, c.left);
    EXPECT_EQ(cell->downloadSizeLab()->isHidden(), c.sizeHidden);
    EXPECT_EQ(cell->downloadBtn()->isHidden(), c.select);
    EXPECT_EQ(cell->selectImageView()->isHidden(), !c.select);
    // In select mode the line is indented by 15 and shortened by the same 15, so its right end
    // stays at the screen's edge.
    EXPECT_EQ(cell->separatorImageView()->frame().origin.x, c.select ? 15 : 0);
    EXPECT_EQ(cell->separatorImageView()->frame().size.width, screenWidth - (c.select ? 15 : 0));
  }
  // A task without a size shows no progress.
  cell->setDownloadInfo(*task("p"));
  // With a file size of 0 there is nothing to divide by, so the progress has to be 0.
  EXPECT_EQ(cell->progressView()->progress(), 0);
  EXPECT_EQ(cell->progressView()->frame().size.height, 6);
  EXPECT_EQ(cell->downloadSizeLab()->text(), "0K/0K");
  EXPECT_EQ(cell->titleLab()->text(), "Paused");
  EXPECT_EQ(cell->resourceTypeImageView()->frame().origin.y, 11);

  const auto finished = DownloadFinishCell::cellWithReuseIdentifier("any");
  ASSERT_TRUE(finished);
  finished->setSelectMode(true);
  // The finished row moves its whole container by 40 to make room for the mark and narrows it by
  // 40, so the right edge stays where it was.
  EXPECT_EQ(finished->containerView()->frame().origin.x, 40);
  EXPECT_EQ(finished->containerView()->frame().size.width, screenWidth - 40);
  EXPECT_FALSE(finished->selectImageView()->isHidden());
  finished->setSelectMode(false);
  EXPECT_EQ(finished->containerView()->frame().origin.x, 0);
  EXPECT_TRUE(finished->selectImageView()->isHidden());
}

TEST_F(DownloadingCellTest, TheTimerRunsForUnstartedWaitingRunningAndMissingTasksOnly) {
  store({{"a", -1, "A", "a"},
         {"b", 0, "A", "b"},
         {"c", 1, "A", "c"},
         {"d", 2, "A", "d"},
         {"e", 3, "A", "e"},
         {"f", 4, "A", "f"},
         {"g", 5, "A", "g"},
         {"h", 6, "A", "h"}});
  const auto cell = makeCell();
  // Running and stopped statuses alternate on one cell, so the timer must be started and stopped
  // again by setDownloadInfo. Among the failures, 6 keeps it running while 4 and 5 do not.
  for (const auto& [resource, runs] : std::vector<std::pair<std::string, bool>>{{"a", true},
                                                                                {"d", false},
                                                                                {"b", true},
                                                                                {"e", false},
                                                                                {"c", true},
                                                                                {"f", false},
                                                                                {"h", true},
                                                                                {"g", false}}) {
    ASSERT_TRUE(task(resource)) << resource;
    cell->setDownloadInfo(*task(resource));
    EXPECT_EQ(cell->isTimerRunning(), runs) << resource << " status " << task(resource)->status;
  }
}

TEST_F(DownloadingCellTest, ATaskFinishingWhileShownTakesTheFinishedLayoutWithinOneTick) {
  store({{"r", JWDownloadInfo::kStatusWaiting, "A", "Running", 100, 1000}});
  const auto cell = makeCell();
  cell->setDownloadInfo(*task("r"));
  ASSERT_TRUE(cell->isTimerRunning());
  EXPECT_DOUBLE_EQ(cell->progressView()->progress(), 0.1);
  EXPECT_EQ(cell->downloadSizeLab()->text(), "100B/1000B");

  // This changes the manager's own task and does not call setDownloadInfo again; the row has to
  // notice on its next tick. 500 of 1000 bytes is 0.5.
  const auto info = task("r");
  info->downSize = 500;
  time.advance(1s);
  EXPECT_DOUBLE_EQ(cell->progressView()->progress(), 0.5);

  // Size and status change together, so one tick has to switch the whole row: the subtitle turns
  // into the size, 2048 bytes as 2.0K, and the title moves to 15.
  info->downSize = 2048;
  info->fileSize = 2048;
  info->status = JWDownloadInfo::kStatusFinished;
  time.advance(1s);
  EXPECT_EQ(cell->subTitleLab()->text(), "2.0K");
  EXPECT_TRUE(cell->downloadSizeLab()->isHidden());
  EXPECT_TRUE(cell->downloadBtn()->imageForState(plat::kStateNormal).name().empty());
  EXPECT_EQ(cell->titleLab()->frame().origin.x, 15);
  EXPECT_TRUE(cell->isTimerRunning());  // it goes on refreshing until the list is rebuilt
}

TEST_F(DownloadingCellTest, ADiscardedRowAndAClosedScreenRefreshNoMore) {
  store({{"r", JWDownloadInfo::kStatusWaiting, "A", "Running"}});
  {
    auto cell = makeCell();
    cell->setDownloadInfo(*task("r"));
  }
  // Read after the block has dropped the row's owner, so a refresh in the next three seconds could
  // come only from a timer that outlived it.
  const std::size_t before = refreshes();
  time.advance(3s);
  EXPECT_EQ(refreshes(), before);

  open();
  // A weak pointer lets the test see whether the row is destroyed without keeping it alive. The
  // strong one ends with the inner block.
  std::weak_ptr<DownloadingCell> weakCell;
  {
    const auto shown = std::dynamic_pointer_cast<DownloadingCell>(table()->cellForRow({0, 0}));
    ASSERT_TRUE(shown);
    ASSERT_TRUE(shown->isTimerRunning());
    weakCell = shown;
  }
  const std::size_t opened = refreshes();
  time.advance(1s);
  // Shows that the count does rise while a row is on screen; without this the equal counts would
  // prove nothing.
  EXPECT_GT(refreshes(), opened);

  navigation->popViewController(false);
  ui.settle();
  // The fixture holds the screen as well, so popping it is not enough. After this the row must be
  // gone and the count must stand still.
  screen.reset();
  ui.settle();
  EXPECT_FALSE(weakCell.lock());
  const std::size_t closed = refreshes();
  time.advance(3s);
  EXPECT_EQ(refreshes(), closed);
}

}  // namespace
