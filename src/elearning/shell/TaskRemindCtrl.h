#pragma once
// The full-screen reminder of a study task a host app handed over: "finish the learning task
// <name> before <end time>". Taps on the dimmed border (15 points at the sides, 114 at the top
// and bottom) and the close button close it; a tap on the card does nothing. Closing removes the
// view and posts "closeTaskRemindView_msgCenter". The opener keeps the screen.

#include <memory>
#include <string>

#include "elearning/shell/ui/BaseViewController.h"
#include "elearning/shell/ui/ElearningResources.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

class TaskRemindCtrl : public BaseViewController {
 public:
  static constexpr const char* kClosedNotification = "closeTaskRemindView_msgCenter";
  static constexpr LocalString kMessageFormat{"ls_task_remind_by_a_finish_b"};
  static constexpr LocalString kTitle{"ls_task_remind_title"};
  static constexpr double kSideMargin = 15;
  static constexpr double kTopBottomMargin = 114;

  std::string className() const override { return "TaskRemindCtrl"; }
  void handleBoardSignal(appfw::BoardSignal signal) override;

  // The message from the link-in task's end time and name.
  void refreshUI();
  void TapAction(plat::GestureRecognizer& recognizer);
  void close();

  std::string taskName;
  std::string taskEndTime;

  const std::shared_ptr<plat::ImageView>& bgView() const { return bgView_; }
  const std::shared_ptr<plat::ImageView>& cardView() const { return card_; }
  const std::shared_ptr<plat::Label>& contentLable() const { return contentLable_; }
  const std::shared_ptr<plat::Label>& headLabel() const { return title_; }
  const std::shared_ptr<plat::Button>& closeButton() const { return closeButton_; }

 private:
  void buildViews();

  std::shared_ptr<plat::ImageView> bgView_;
  std::shared_ptr<plat::ImageView> card_;
  std::shared_ptr<plat::Label> title_;
  std::shared_ptr<plat::Label> contentLable_;
  std::shared_ptr<plat::Button> closeButton_;
  std::shared_ptr<plat::TapGestureRecognizer> tap_;
};
