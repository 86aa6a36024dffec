// The download management screen: its groups and rows, the free-space bar, edit mode with
// selection and deletion, the swipe delete, the row button by network and setting, and the back
// gestures, with the usage events the container hears.

#include "elearning/downloads/Download/DownloadViewController.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "DownloadScreenFixture.h"
#include "appframework/TipCenter.h"
#include "elearning/downloads/Download/DownloadFinishCell.h"
#include "elearning/downloads/Download/DownloadingCell.h"
#include "elearning/shell/core/CommonData.h"
#include "foundation/orm/ZXUSQLiteORM.h"
#include "platform/notify/Reachability.h"
#include "platform/ui/Label.h"
#include "support/RefusedWrite.h"
#include "uikit/QYVPersonChange.h"

namespace {

using Keys = std::vector<std::vector<std::string>>;
using Texts = std::vector<std::string>;

// The network status, the mobile setting and the current tip live in shared objects rather than in
// the fixture, so a test that depends on one of them has to set or clear it itself.
class DownloadViewControllerTest : public DownloadScreenTest {
 protected:
  // No tip and a tip that is no longer visible both read as an empty string, so a leftover tip
  // object is not mistaken for one on screen.
  static std::string tipText() {
    const auto& tip = appfw::TipCenter::shared().currentTip();
    return tip && tip->visible ? tip->text : "";
  }
  void setNetwork(plat::Reachability::Status status) const {
    plat::Reachability::shared()->setStatus(status);
  }
  static void allowMobileDownloads(bool allowed) {
    CommonData::sharedInstance()->setIsDownloadInAllNetwork(allowed);
  }
  // The row must be an unfinished one, since a finished row is a DownloadFinishCell and fails the
  // cast. The cell is fetched anew on each call because the table may have replaced it since the
  // last tap. A failed check here ends the helper, not the calling test.
  void tapRowButton(long section, long row) {
    const auto cell = std::dynamic_pointer_cast<DownloadingCell>(table()->cellForRow({section, row}));
    ASSERT_TRUE(cell);
    ASSERT_TRUE(ui.tap(cell->downloadBtn())) << ui.lastFailure();
  }
  // Gives the groups {v1, v2} and {v3}, with the unfinished v1 ahead of the finished v2. The
  // downloaded bytes are 100 + 2048 + 10 = 2158, and v2 alone has a file on disk.
  void threeCourses() {
    store({{"v1", JWDownloadInfo::kStatusPaused, "Course A", "Lesson 1", 100, 1000},
           {"v2", JWDownloadInfo::kStatusFinished, "Course A", "Lesson 2", 2048, 2048},
           {"v3", JWDownloadInfo::kStatusPaused, "Course B", "Lesson 3", 10, 1000}});
  }
};

TEST_F(DownloadViewControllerTest, WithoutTasksTheEmptyViewShowsAndThereIsNothingToManage) {
  // 3 x 1048576 + 524288 bytes is three and a half mebibytes, which the bar shows as 3.5M with one
  // decimal.
  freeBytes = 3 * 1048576 + 524288;
  open();
  EXPECT_EQ(screen->title(), "下载管理");
  EXPECT_TRUE(screen->navigationView()->isHidden());
  EXPECT_TRUE(screen->rightButton()->isHidden());
  EXPECT_FALSE(screen->rightButton()->isEnabled());
  ASSERT_TRUE(screen->downloadingEmptyView());
  EXPECT_FALSE(screen->downloadingEmptyView()->isHidden());
  EXPECT_EQ(screen->downloadingEmptyView()->textLab()->text(), "暂无下载");
  EXPECT_EQ(screen->downloadingEmptyView()->subTextLab()->text(), "在课程中下载的资源会显示在这里");
  EXPECT_EQ(screen->sizeLabel()->text(), "可用空间 3.5M/已下载 0K");
  EXPECT_FALSE(screen->bottomView()->isHidden());
  // The free-space bar shows under the empty view, not hidden by it.
  const auto inWindow = [](const plat::ViewPtr& v) { return v->convertRectTo(v->bounds(), nullptr); };
  // The two views may have different parents, so both frames are converted to window coordinates
  // before the lower edge of one is compared with the upper edge of the other.
  EXPECT_LE(inWindow(screen->downloadingEmptyView()).maxY(), inWindow(screen->bottomView()).minY());
}

TEST_F(DownloadViewControllerTest, FreeSpaceBelowTheReserveReadsAsNothing) {
  // The bar counts the bytes received and not the size of the file: 1536 of 3000 bytes is 1.5K.
  store({{"v1", JWDownloadInfo::kStatusPaused, "A", "L", 1536, 3000}});
  // A negative amount and zero both read as 0K, while 2 x 1024^3 bytes reads as 2.0G.
  for (const auto& [free, text] : std::vector<std::pair<std::int64_t, std::string>>{
           {-1, "可用空间 0K/已下载 1.5K"},
           {0, "可用空间 0K/已下载 1.5K"},
           {2LL * 1024 * 1024 * 1024, "可用空间 2.0G/已下载 1.5K"}}) {
    freeBytes = free;
    open();
    EXPECT_EQ(screen->sizeLabel()->text(), text) << free;
    // The rows and the manager stay the same between passes. Popping the screen lets the next
    // open() read the new amount of free space.
    navigation->popViewController(false);
    ui.settle();
  }
}

TEST_F(DownloadViewControllerTest, TasksGroupByTheirLabelUnfinishedFirstAndUnlabelledAlone) {
  // f1 is stored before u1 yet has to come after it, which shows that status and not storage order
  // decides within a group. n1 and n2 share an empty label but must not be merged. o1 gets the key
  // o1_8 and, although it is also labelled Course A, stays off the list.
  store({{"f1", JWDownloadInfo::kStatusFinished, "Course A", "Done", 2048, 2048, "a.pdf"},
         {"u1", JWDownloadInfo::kStatusPaused, "Course A", "Half", 100, 1000},
         {"n1", JWDownloadInfo::kStatusPaused, "", "Loose 1"},
         {"n2", JWDownloadInfo::kStatusFailed, "", "Loose 2"},
         {"o1", JWDownloadInfo::kStatusPaused, "Course A", "Someone else's", 0, 0, "a.mp4", "8"}});
  open();
  EXPECT_EQ(groupKeys(), (Keys{{"u1_7", "f1_7"}, {"n1_7"}, {"n2_7"}}));
  ASSERT_EQ(table()->numberOfSections(), 3);
  EXPECT_EQ(table()->rectForHeader(0).size.height, 33);
  EXPECT_EQ(table()->rectForRow({0, 0}).size.height, 64);
  EXPECT_EQ(table()->rectForRow({0, 1}).size.height, 64);
  const auto header = std::dynamic_pointer_cast<plat::Label>(table()->headerView(0));
  ASSERT_TRUE(header);
  // The header indents its text with three leading spaces, which belong to the label's text.
  EXPECT_EQ(header->text(), "   Course A");
  EXPECT_EQ(header->frame().size.height, 33);

  // The class of the row depends on the task's status: an unfinished task gets a DownloadingCell
  // and a finished one a DownloadFinishCell, so the casts are part of the check.
  const auto running = std::dynamic_pointer_cast<DownloadingCell>(table()->cellForRow({0, 0}));
  ASSERT_TRUE(running);
  EXPECT_EQ(running->titleLab()->text(), "Half");
  const auto done = std::dynamic_pointer_cast<DownloadFinishCell>(table()->cellForRow({0, 1}));
  ASSERT_TRUE(done);
  EXPECT_EQ(done->titleLab()->text(), "Done");
  EXPECT_EQ(done->subTitleLabel()->text(), "2.0K");
  EXPECT_EQ(done->resourceTypeImageView()->image().name(), "course_main_resources_doc");
  EXPECT_TRUE(done->separatorImageView()->isHidden());  // the last of a group that is not the last
  EXPECT_TRUE(screen->downloadingEmptyView()->isHidden());
  EXPECT_FALSE(screen->rightButton()->isHidden());
}

TEST_F(DownloadViewControllerTest, TheTypeIconFollowsTheFileNameElseTheResourceType) {
  struct Case {
    std::string localPath;
    std::int32_t type;
    std::string icon;
  };
  // With a local path the extension decides, in upper or lower case: k_a.mp3 gives the video icon
  // although its type is 3, and k_a.zip the exercises icon although its type is 1. Without a path,
  // types 1, 2 and 3 give video, document and exercises, and the unknown type 9 gives an empty
  // name.
  for (const auto& c : std::vector<Case>{{"/c/MyDownload/k_a.MP4", 0, "common_video_play"},
                                         {"/c/MyDownload/k_a.mp3", 3, "common_video_play"},
                                         {"/c/MyDownload/k_a.PDF", 1, "course_main_resources_doc"},
                                         {"/c/MyDownload/k_a.zip", 1, "course_main_resources_exercises"},
                                         {"", 1, "common_video_play"},
                                         {"", 2, "course_main_resources_doc"},
                                         {"", 3, "course_main_resources_exercises"},
                                         {"", 9, ""}}) {
    // The icon is worked out from these two fields alone, so a bare info without a manager or a
    // stored row is enough.
    JWDownloadInfo info;
    info.localPath = c.localPath;
    info.resourceType = c.type;
    EXPECT_EQ(DownloadViewController::typeIconName(info), c.icon) << c.localPath << " " << c.type;
  }
}

TEST_F(DownloadViewControllerTest, EditModeSelectsRowsAndTheRightButtonSelectsOrClearsAll) {
  threeCourses();
  open();
  ASSERT_TRUE(ui.tap(screen->rightButton()));
  EXPECT_TRUE(screen->isEditMode());
  EXPECT_EQ(screen->title(), "删除下载");
  EXPECT_EQ(screen->rightButton()->currentTitle(), "全选");
  EXPECT_FALSE(screen->deleteBtn()->isHidden());
  EXPECT_EQ(screen->deleteBtn()->currentTitle(), "删除");
  EXPECT_TRUE(screen->bottomView()->isHidden());
  // Taking the events here empties the list, so the check after the three selections does not see
  // the one for entering edit mode.
  EXPECT_EQ(takeEvents(), (Texts{"EL_my_dl_manager 删除管理"}));

  ASSERT_TRUE(ui.selectRow(table(), 0, 0));
  EXPECT_EQ(screen->deleteBtn()->currentTitle(), "删除(1)");
  const auto cell = std::dynamic_pointer_cast<DownloadingCell>(table()->cellForRow({0, 0}));
  ASSERT_TRUE(cell);
  EXPECT_FALSE(cell->selectImageView()->isHidden());
  EXPECT_EQ(cell->selectImageView()->image().name(), "download_select_hover.png");
  // In edit mode the select mark takes the place of the row's download button, so a tap on the row
  // selects it and leaves the transfer alone.
  EXPECT_TRUE(cell->downloadBtn()->isHidden());
  ASSERT_TRUE(ui.selectRow(table(), 0, 1));
  EXPECT_FALSE(screen->isSelectAll());
  ASSERT_TRUE(ui.selectRow(table(), 1, 0));  // the last unselected row turns select-all on
  EXPECT_TRUE(screen->isSelectAll());
  EXPECT_EQ(screen->rightButton()->currentTitle(), "取消");
  EXPECT_EQ(screen->selectAllBtn()->currentTitle(), "取消全选");
  EXPECT_EQ(screen->deleteBtn()->currentTitle(), "删除(3)");
  // Choosing the last free row turns select-all on, but it is still reported as a plain selection,
  // so there are three equal events and none for select-all.
  EXPECT_EQ(takeEvents(), (Texts{"EL_my_dl_select 选择", "EL_my_dl_select 选择", "EL_my_dl_select 选择"}));

  ASSERT_TRUE(ui.selectRow(table(), 0, 1));  // deselecting turns it off again
  EXPECT_FALSE(screen->isSelectAll());
  EXPECT_EQ(screen->rightButton()->currentTitle(), "全选");
  EXPECT_EQ(screen->selectAllBtn()->currentTitle(), "全选");
  EXPECT_EQ(screen->deleteBtn()->currentTitle(), "删除(2)");
  // Deselecting a row is not reported as a usage event.
  EXPECT_TRUE(takeEvents().empty());

  // The right button does three jobs by state: it enters edit mode, selects the remaining rows
  // while fewer than all are chosen, and clears the selection once all are.
  ASSERT_TRUE(ui.tap(screen->rightButton()));
  EXPECT_TRUE(screen->isSelectAll());
  EXPECT_EQ(screen->deleteBtn()->currentTitle(), "删除(3)");
  EXPECT_EQ(takeEvents(), (Texts{"EL_my_dl_select_all 全选"}));
  ASSERT_TRUE(ui.tap(screen->rightButton()));
  EXPECT_FALSE(screen->isSelectAll());
  EXPECT_EQ(screen->deleteBtn()->currentTitle(), "删除");

  // Leaving after selecting all and coming back starts with nothing selected.
  ASSERT_TRUE(ui.tap(screen->rightButton()));
  // In edit mode the left button ends the mode and leaves the screen in place, which the check on
  // topViewController below confirms. Outside it the same button leaves the screen.
  ASSERT_TRUE(ui.tap(screen->leftButton()));
  EXPECT_FALSE(screen->isEditMode());
  EXPECT_EQ(screen->title(), "下载管理");
  EXPECT_TRUE(screen->deleteBtn()->isHidden());
  EXPECT_FALSE(screen->bottomView()->isHidden());
  EXPECT_EQ(navigation->topViewController(), screen);
  ASSERT_TRUE(ui.tap(screen->rightButton()));
  EXPECT_EQ(screen->deleteBtn()->currentTitle(), "删除");
  EXPECT_FALSE(screen->isSelectAll());
  // The selection itself is checked besides the button titles, since entries left behind could be
  // deleted along with the next choice.
  EXPECT_TRUE(screen->downloadingSelectDic().empty());
}

TEST_F(DownloadViewControllerTest, DeletingAsksWithTheCountAndDeletingEverythingEndsEditMode) {
  // The replaced text carries more placeholders than the one count passed in. With 1 selected, %d
  // becomes 1, %@ has no argument and becomes nothing, and %% becomes a single percent sign, which
  // leaves two spaces before it.
  writeTexts(R"("lk_Download_Delete_Tip" = "Delete %d item(s)? %@ %%";)");
  threeCourses();
  open();
  ASSERT_TRUE(ui.tap(screen->rightButton()));
  takeEvents();

  // With nothing selected the button still reports its event, but it shows a tip and asks for no
  // confirmation.
  ASSERT_TRUE(ui.tap(screen->deleteBtn()));
  EXPECT_EQ(tipText(), "请选择要删除的内容");
  EXPECT_FALSE(ui.currentAlert());
  EXPECT_EQ(takeEvents(), (Texts{"EL_my_dl_delete 删除"}));
  time.advance(std::chrono::seconds(3));  // the tip goes by itself
  ui.runAnimations();

  ASSERT_TRUE(ui.selectRow(table(), 0, 1)) << ui.lastFailure();
  ASSERT_TRUE(ui.tap(screen->deleteBtn()));
  auto alert = ui.currentAlert();
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->title, "删除下载");
  EXPECT_EQ(alert->message, "Delete 1 item(s)?  %");  // a resource format filled safely
  EXPECT_EQ(alert->buttons, (Texts{"取消", "确定"}));
  // Button 0 is cancel. The task and the selection both survive it, so the next tap on delete asks
  // again without v2 being selected anew.
  ASSERT_TRUE(ui.pressAlertButton(0));
  EXPECT_TRUE(task("v2"));
  EXPECT_EQ(takeEvents(),
            (Texts{"EL_my_dl_select 选择", "EL_my_dl_delete 删除", "EL_my_dl_cancelDelete 取消删除"}));

  ASSERT_TRUE(ui.tap(screen->deleteBtn()));
  ASSERT_TRUE(ui.pressAlertButton(1));
  // The task has to be gone both from the manager's list and from the stored rows; a row left in
  // the store would bring it back at the next start.
  EXPECT_FALSE(task("v2"));
  EXPECT_FALSE(JWDownloadRecord::firstWithKey("v2_7"));
  EXPECT_EQ(groupKeys(), (Keys{{"v1_7"}, {"v3_7"}}));
  EXPECT_EQ(table()->numberOfRows(0), 1);
  // The deleted row has left the selection too, so the title loses its count. Edit mode goes on
  // because v1 and v3 remain.
  EXPECT_EQ(screen->deleteBtn()->currentTitle(), "删除");
  EXPECT_TRUE(screen->isEditMode());
  EXPECT_EQ(takeEvents(), (Texts{"EL_my_dl_delete 删除", "EL_my_dl_confirmDelete 确认删除"}));

  ASSERT_TRUE(ui.tap(screen->rightButton()));  // select all
  ASSERT_TRUE(ui.tap(screen->deleteBtn()));
  ASSERT_TRUE(ui.pressAlertButton("确定"));
  EXPECT_TRUE(JWDownloadManage::shareInstance()->getDownloadList().empty());
  // With the last task deleted there is nothing left to edit, so the screen leaves edit mode by
  // itself, shows the empty view and hides the right button.
  EXPECT_FALSE(screen->isEditMode());
  EXPECT_EQ(table()->numberOfSections(), 0);
  EXPECT_FALSE(screen->downloadingEmptyView()->isHidden());
  EXPECT_TRUE(screen->rightButton()->isHidden());
}

// In delete mode one select-all is offered, the bar's; after a delete the downloaded size is that
// of the tasks left.
TEST_F(DownloadViewControllerTest, DeleteModeOffersOneSelectAllAndTheSizeFollowsADelete) {
  // With no free space the first half of the text stays 0K, so a change in the label can come only
  // from the downloaded size.
  freeBytes = 0;
  threeCourses();
  open();
  ASSERT_TRUE(ui.tap(screen->rightButton()));
  EXPECT_EQ(screen->rightButton()->currentTitle(), "全选");
  // The bar's own select-all button keeps its title up to date, as the edit mode test reads it,
  // but a person must not be able to reach it.
  EXPECT_FALSE(ui.canTap(screen->selectAllBtn())) << "a second 全选";
  ASSERT_TRUE(ui.selectRow(table(), 0, 0));  // v1, 100 bytes of 1000
  ASSERT_TRUE(ui.tap(screen->deleteBtn()));
  ASSERT_TRUE(ui.pressAlertButton("确定"));
  ASSERT_FALSE(task("v1"));
  // 2048 + 10 = 2058 bytes are left, which reads as 2.0K. The text is already right while the bar
  // is hidden and must still be so when the bar comes back.
  EXPECT_EQ(screen->sizeLabel()->text(), "可用空间 0K/已下载 2.0K");
  ASSERT_TRUE(ui.tap(screen->leftButton()));  // out of delete mode
  EXPECT_FALSE(screen->isEditMode());
  EXPECT_FALSE(screen->bottomView()->isHidden());
  EXPECT_EQ(screen->sizeLabel()->text(), "可用空间 0K/已下载 2.0K");
}

TEST_F(DownloadViewControllerTest, ASwipeDeletesExactlyTheSwipedRowAfterTheSameConfirmation) {
  threeCourses();
  open();
  const auto actions = table()->swipeActions({1, 0});
  ASSERT_EQ(actions.size(), 1u);
  EXPECT_EQ(actions[0].title, "删除");

  // Section 1, row 0 is v3, the only row of Course B. The swipe works outside edit mode and needs
  // no selection beforehand.
  table()->performSwipeAction({1, 0}, 0);
  ui.settle();
  auto alert = ui.currentAlert();
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->message, "确定删除选中的1个下载吗？");
  ASSERT_TRUE(ui.pressAlertButton("取消"));
  EXPECT_EQ(groupKeys(), (Keys{{"v1_7", "v2_7"}, {"v3_7"}}));

  table()->performSwipeAction({1, 0}, 0);
  ui.settle();
  ASSERT_TRUE(ui.pressAlertButton("确定"));
  // Deleting the only row of a group removes the group as well, so no empty section with a header
  // stays behind.
  EXPECT_EQ(groupKeys(), (Keys{{"v1_7", "v2_7"}}));
  EXPECT_FALSE(task("v3"));
  EXPECT_TRUE(task("v1"));

  // In edit mode the rows have no delete style.
  ASSERT_TRUE(ui.tap(screen->rightButton()));
  EXPECT_EQ(screen->editingStyleForRow(*table(), {0, 0}), plat::TableViewCell::EditingStyle::None);
}

// The store refuses to delete a finished task's row (a trigger raises): the row stays on the list
// with its file, as the next start shows it, and the screen says the change was not saved.
TEST_F(DownloadViewControllerTest, ADeleteTheStoreRefusesKeepsTheRowAndItsFileAndSaysSo) {
  threeCourses();
  open();
  // The path is copied out before the delete, so the check on the file does not depend on the task
  // still being there.
  const std::string file = task("v2")->localPath;
  ASSERT_TRUE(std::filesystem::exists(file));
  // The trigger aborts the delete of the v2_7 row alone. v2 is the finished task, so the test can
  // tell whether its file was removed before the store had agreed.
  ASSERT_TRUE(ZXUSQLiteORM::defaultORM()->executeUpdate(
      "CREATE TRIGGER refuse BEFORE DELETE ON JWDownloadRecord WHEN OLD.key = 'v2_7' "
      "BEGIN SELECT RAISE(ABORT, 'full'); END"));
  table()->performSwipeAction({0, 1}, 0);
  ui.settle();
  ASSERT_TRUE(ui.pressAlertButton("确定"));
  EXPECT_EQ(groupKeys(), (Keys{{"v1_7", "v2_7"}, {"v3_7"}}));
  EXPECT_TRUE(task("v2"));
  EXPECT_TRUE(std::filesystem::exists(file));
  EXPECT_TRUE(JWDownloadRecord::firstWithKey("v2_7"));
  // The whole list of messages is compared, so the notice must appear exactly once and with
  // nothing beside it.
  EXPECT_EQ(support::hudTexts(screen->view()), (std::vector<std::string>{QYVPersonChange::notSavedText()}));
}

TEST_F(DownloadViewControllerTest, TheRowButtonFollowsTheStatusTheNetworkAndTheMobileSetting) {
  using Status = plat::Reachability::Status;
  // What a tap on a paused or failed row leads to: the transfer starts at once, the screen asks
  // first, or it shows a tip and changes nothing.
  enum class Outcome { Resumed, Alert, Tip };
  struct Case {
    Status network;
    bool mobileAllowed;
    Outcome outcome;
  };
  // The setting is off in the Wi-Fi case to show that it does not matter there, and on in the case
  // without a network to show that it cannot help. It decides between starting and asking on a
  // mobile network.
  const std::vector<Case> cases = {{Status::ReachableViaWiFi, false, Outcome::Resumed},
                                   {Status::ReachableViaWWAN, true, Outcome::Resumed},
                                   {Status::ReachableViaWWAN, false, Outcome::Alert},
                                   {Status::NotReachable, true, Outcome::Tip}};
  // Three statuses from which a task can be resumed, each against the four cases, make twelve
  // passes.
  for (const int paused : {int(JWDownloadInfo::kStatusPaused), int(JWDownloadInfo::kStatusFailed),
                           int(JWDownloadInfo::kStatusFileMissing)}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::to_string(paused) + " " + std::to_string(static_cast<int>(c.network)));
      store({{"p" + std::to_string(paused), paused, "A", "L", 0, 100}});
      setNetwork(c.network);
      allowMobileDownloads(c.mobileAllowed);
      // The tip is shared between passes, so an earlier one is dismissed before tipText() is read
      // again.
      appfw::TipCenter::shared().dismissTips();
      open();
      const std::string resource = "p" + std::to_string(paused);
      tapRowButton(0, 0);
      const int status = task(resource)->status;
      if (c.outcome == Outcome::Resumed) {
        // The server holds the file request, so the task is still running when its status is read.
        EXPECT_EQ(status, JWDownloadInfo::kStatusDownloading);
        EXPECT_FALSE(ui.currentAlert());
      } else if (c.outcome == Outcome::Tip) {
        EXPECT_EQ(status, paused);
        EXPECT_EQ(tipText(), "网络连接失败，请稍后重试");
      } else {
        EXPECT_EQ(status, paused);
        const auto alert = ui.currentAlert();
        ASSERT_TRUE(alert);
        EXPECT_EQ(alert->title, "温馨提示");
        EXPECT_EQ(alert->message, "当前为移动网络，继续下载将消耗流量");
        EXPECT_EQ(alert->buttons, (Texts{"继续下载", "取消"}));
        ASSERT_TRUE(ui.pressAlertButton("取消"));
        // Cancelling leaves the status as it was. The button is then tapped a second time to take
        // the other answer, since the first alert is used up.
        EXPECT_EQ(task(resource)->status, paused);
        tapRowButton(0, 0);
        ASSERT_TRUE(ui.pressAlertButton("继续下载"));
        EXPECT_EQ(task(resource)->status, JWDownloadInfo::kStatusDownloading);
      }
      // The next pass stores the same key again, so the task is removed here. Anything still
      // presented is then dismissed before the screen is popped.
      EXPECT_TRUE(JWDownloadManage::shareInstance()->deleteDownloadTask_Key(resource + "_7"));
      navigation->dismissViewController(false);
      navigation->popViewController(false);
      ui.settle();
    }
  }
}

TEST_F(DownloadViewControllerTest, TheRowButtonOrATapPausesARunningTask) {
  // The task starts out paused, so the first tap resumes it and the second pauses it; the held
  // request keeps it from ending in between.
  store({{"r1", JWDownloadInfo::kStatusPaused, "A", "L", 0, 100}});
  open();
  tapRowButton(0, 0);
  ASSERT_EQ(task("r1")->status, JWDownloadInfo::kStatusDownloading);
  tapRowButton(0, 0);
  EXPECT_EQ(task("r1")->status, JWDownloadInfo::kStatusPaused);
  takeEvents();
  ASSERT_TRUE(ui.selectRow(table(), 0, 0));  // a tap on an unfinished row acts as its button
  EXPECT_EQ(task("r1")->status, JWDownloadInfo::kStatusDownloading);
  // The events of the two button taps were taken before, so this list belongs to the row tap
  // alone.
  EXPECT_EQ(takeEvents(), (Texts{"EL_my_dl_detail 课程详情"}));
}

TEST_F(DownloadViewControllerTest, TheBackSwipeIsRefusedAndTheBackButtonLeaves) {
  open();
  // The recognizer is enabled, so when the swipe leaves the screen on top it was refused and not
  // simply switched off.
  ASSERT_TRUE(navigation->interactivePopGestureRecognizer()->isEnabled());
  ui.edgePan({300, 0});
  ui.runAnimations();
  EXPECT_EQ(navigation->topViewController(), screen);

  ASSERT_TRUE(ui.tap(screen->leftButton()));
  ui.runAnimations();
  EXPECT_NE(navigation->topViewController(), screen);
  EXPECT_EQ(takeEvents(), (Texts{"EL_my_dl_cancel 取消"}));
  // The screen below decides about the swipe again.
  EXPECT_NE(navigation->interactivePopGestureRecognizer()->delegate().get(),
            static_cast<plat::GestureRecognizerDelegate*>(screen.get()));
}

}  // namespace

namespace {

// The download screen as a person reads it, with the shipped strings tables: the downloaded size
// after a delete is that of the downloads left, finished and begun, also on the next start; with
// none left it is 0K.
class DownloadDeleteWords : public DownloadScreenTest {
 protected:
  // Expects edit mode with nothing selected, because the button must read a count of exactly 1
  // after the one selection. The failing checks end just this helper, so callers wrap it in
  // ASSERT_NO_FATAL_FAILURE.
  void deleteSelected(const std::string& title) {
    ASSERT_TRUE(ui.selectRow(table(), 0, rowOf(title))) << ui.lastFailure();
    EXPECT_EQ(screen->deleteBtn()->currentTitle(), "删除(1)");
    ASSERT_TRUE(ui.tap(screen->deleteBtn())) << ui.lastFailure();
    const auto alert = ui.currentAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title, "删除下载");
    EXPECT_EQ(alert->message, "确定删除选中的1个下载吗？");
    ASSERT_TRUE(ui.pressAlertButton("确定")) << ui.lastFailure();
  }
  // Looks through the first group, which must exist, and returns -1 when no row has the title.
  // Rows move up after a delete, so the position is looked up afresh for each one.
  long rowOf(const std::string& title) const {
    const auto& group = screen->downloadingSectionArr().front();
    for (std::size_t row = 0; row < group.size(); ++row)
      if (group[row]->script2 == title) return static_cast<long>(row);
    return -1;
  }
};

TEST_F(DownloadDeleteWords, TheDownloadedSizeAfterADeleteIsThatOfTheDownloadsLeft) {
  freeBytes = 3LL * 1024 * 1024 * 1024;
  // The three tasks share a label and so form one group. They hold 100 + 564 + 1166 = 1830 bytes,
  // or 1.8K.
  store({{"v1", JWDownloadInfo::kStatusPaused, "Classroom basics", "Keeping attention", 100, 1000},
         {"v2", JWDownloadInfo::kStatusFinished, "Classroom basics", "Welcome to the classroom", 564, 564},
         {"d1", JWDownloadInfo::kStatusFinished, "Classroom basics", "Lab safety handbook", 1166, 1166,
          "a.pdf"}});
  open();
  EXPECT_EQ(screen->sizeLabel()->text(), "可用空间 3.0G/已下载 1.8K");
  ASSERT_TRUE(ui.tap(screen->rightButton())) << ui.lastFailure();
  EXPECT_EQ(screen->title(), "删除下载");
  ASSERT_NO_FATAL_FAILURE(deleteSelected("Welcome to the classroom"));
  ASSERT_TRUE(ui.tap(screen->leftButton())) << ui.lastFailure();
  EXPECT_EQ(screen->title(), "下载管理");
  EXPECT_FALSE(screen->bottomView()->isHidden());
  // 100 begun and 1166 finished bytes.
  EXPECT_EQ(screen->sizeLabel()->text(), "可用空间 3.0G/已下载 1.2K");

  // The next start reads the same downloads and the same size.
  plat::SharedInstance<JWDownloadManage>::reset();
  // The manager has just been dropped, so this screen shows what the stored rows say and not what
  // the old manager remembered.
  open();
  EXPECT_EQ(groupKeys(), (Keys{{"v1_7", "d1_7"}}));
  EXPECT_EQ(screen->sizeLabel()->text(), "可用空间 3.0G/已下载 1.2K");

  ASSERT_TRUE(ui.tap(screen->rightButton())) << ui.lastFailure();
  ASSERT_NO_FATAL_FAILURE(deleteSelected("Lab safety handbook"));
  // This was the last task, so the screen ends edit mode without a tap on the left button.
  ASSERT_NO_FATAL_FAILURE(deleteSelected("Keeping attention"));
  EXPECT_FALSE(screen->isEditMode());
  EXPECT_EQ(screen->sizeLabel()->text(), "可用空间 3.0G/已下载 0K");
  EXPECT_FALSE(screen->downloadingEmptyView()->isHidden());
}

}  // namespace
