// The task reminder: its message from the host's task, which taps close it, and the no-training
// tip with the project's site as the link.

#include <gtest/gtest.h>

#include <string>

#include "elearning/shell/ElearningShellFixture.h"
#include "elearning/shell/NotApplyTrainTipView.h"
#include "elearning/shell/TaskRemindCtrl.h"
#include "elearning/shell/core/OwnStudyLink.h"
#include "elearning/shell/core/ZUQLinkinInfo.h"
#include "platform/notify/NotificationCenter.h"

namespace {

class TaskRemindCtrlTest : public ElearningShellTest {};

TEST_F(TaskRemindCtrlTest, TheBorderAndTheCloseButtonCloseItTheCardDoesNot) {
  const auto linkin = ZUQLinkinInfo::shareInstance();
  linkin->endtime = "2030-05-01";
  linkin->taskName = "Safety";
  int closed = 0;
  const auto token = plat::NotificationCenter::defaultCenter()->addObserver(
      TaskRemindCtrl::kClosedNotification, [&](const plat::Notification&) { ++closed; });

  const auto open = [&] {
    auto remind = std::make_shared<TaskRemindCtrl>();
    ui.show(remind);
    ui.settle();
    return remind;
  };
  auto remind = open();
  EXPECT_EQ(remind->contentLable()->text(), "请于 2030-05-01 前\n\n完成《Safety》的学习任务");
  EXPECT_EQ(remind->headLabel()->text(), "任务提示");
  const plat::Size size = remind->bgView()->frame().size;
  // A tap on the card (in the middle) leaves it; one 14 points from the left edge closes it.
  ASSERT_TRUE(ui.press(remind->bgView(), plat::Point{size.width / 2, size.height / 2}));
  ui.lift();
  ui.settle();
  EXPECT_EQ(closed, 0);
  EXPECT_TRUE(remind->view()->superview());
  ASSERT_TRUE(ui.press(remind->bgView(), plat::Point{14, size.height / 2}));
  ui.lift();
  ui.settle();
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(remind->view()->superview());

  remind = open();
  ASSERT_TRUE(ui.tap(remind->closeButton())) << ui.lastFailure();
  EXPECT_EQ(closed, 2);
  plat::NotificationCenter::defaultCenter()->removeObserver(token);
}

TEST_F(TaskRemindCtrlTest, TheNoTrainingTipLinksTheProjectSite) {
  writeConfig("<key>Website</key><string>learn.example.org</string>");
  NotApplyTrainTipView tip(plat::Rect{{0, 0}, {320, 300}});
  const auto& label = tip.labelTip();
  EXPECT_EQ(label->text(), "您还未报名任何培训\n请登录 learn.example.org 进行报名");
  ASSERT_EQ(label->links().size(), 1u);
  EXPECT_EQ(label->links()[0].url, "http://learn.example.org");
  EXPECT_EQ(label->links()[0].text, "learn.example.org");
  EXPECT_EQ(label->frame().size.height, NotApplyTrainTipView::kLabelHeight);
  // The words around the site are the table's.
  writeTexts(R"("ls_enrol_at_site" = "请在 %@ 上报名";)");
  EXPECT_EQ(NotApplyTrainTipView().labelTip()->text(), "您还未报名任何培训\n请在 learn.example.org 上报名");

  // A site given with its scheme is opened as it is; a deployment without one names no site and
  // leads to the learner's own learning, where his open courses are.
  writeConfig("<key>Website</key><string>https://learn.example.org</string>");
  EXPECT_EQ(NotApplyTrainTipView().labelTip()->links().at(0).url, "https://learn.example.org");
  writeConfig("<key>Website</key><string></string>");
  // The tip's words are the table's, the link inside them.
  writeTexts(R"("ls_no_train_enrolled" = "您还未报名任何培训"; "ls_open_courses_in" = "您的公开课在%@里";)");
  const NotApplyTrainTipView bare;
  EXPECT_EQ(bare.labelTip()->text(), "您还未报名任何培训\n您的公开课在我的学习里");
  ASSERT_EQ(bare.labelTip()->links().size(), 1u);
  EXPECT_EQ(bare.labelTip()->links()[0].url, OwnStudyLink::kAddress);
  EXPECT_EQ(bare.labelTip()->links()[0].text, "我的学习");
  // The link's words are the study home's name for that side, as its table gives it.
  writeTexts(R"("lk_my_study" = "学习空间";)");
  EXPECT_EQ(NotApplyTrainTipView().labelTip()->text(), "您还未报名任何培训\n您的公开课在学习空间里");
}

}  // namespace
