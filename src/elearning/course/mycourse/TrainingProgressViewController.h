#pragma once
// How far the learner has come in a whole training: opened from the my-courses screen with the
// training's target id; the back button stops the list's model reports and goes back.

#include <cstdint>
#include <memory>
#include <string>

#include "elearning/course/mycourse/TrainingProgressTableView.h"
#include "elearning/shell/ui/BaseViewController.h"
#include "platform/ui/KeyValueObserving.h"

class TrainingProgressViewController : public BaseViewController {
 public:
  static constexpr const char* kClassName = "TrainingProgressViewController";

  std::string className() const override { return kClassName; }
  static const plat::KeyTable& classKeys();
  const plat::KeyTable* keyTable() const override { return &classKeys(); }

  void handleBoardSignal(appfw::BoardSignal signal) override;

  std::int64_t targetId() const { return targetId_; }
  void setTargetId(std::int64_t targetId) { targetId_ = targetId; }

  void popViewCtrl();
  void finishedTap() { popViewCtrl(); }

  const std::shared_ptr<TrainingProgressTableView>& tableViewTrainingProgress() const {
    return tableViewTrainingProgress_;
  }

 private:
  void createViews();

  std::int64_t targetId_ = 0;
  std::shared_ptr<TrainingProgressTableView> tableViewTrainingProgress_;
};
