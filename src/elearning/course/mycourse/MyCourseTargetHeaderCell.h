#pragma once
// The header of a study target's section in the my-course list: a training row with its hours
// bar, title, state ("学习中" or "已完成"), deadline, hours text and an open/closed indicator.
// A tap on the row's button hands the training's id to the delegate. The list keeps its own
// class for it so that it does not depend on the train list screens.

#include <memory>
#include <string>

#include "platform/base/Value.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class MyCourseTargetHeaderCellDelegate {
 public:
  virtual ~MyCourseTargetHeaderCellDelegate() = default;
  virtual void showSelectTheme(const plat::Value& trainId) = 0;
};

class MyCourseTargetHeaderCell : public plat::TableViewCell {
 public:
  // The keys of the state's words in the strings table ("学习中", "已完成").
  static constexpr const char* kLearningKey = "ls_learning";
  static constexpr const char* kFinishedKey = "ls_finished";
  static constexpr double kBarSeconds = 1.0;

  // The cell with its button wired to buttonTap.
  static std::shared_ptr<MyCourseTargetHeaderCell> create(const std::string& reuseIdentifier);
  MyCourseTargetHeaderCell(Style style, const std::string& reuseIdentifier);
  std::string className() const override { return "MyCourseTargetHeaderCell"; }

  void setDelegate(const std::weak_ptr<MyCourseTargetHeaderCellDelegate>& delegate) { delegate_ = delegate; }
  void setTrainId(plat::Value trainId) { trainId_ = std::move(trainId); }
  const plat::Value& trainId() const { return trainId_; }
  void setAlreadyGetHours(double hours) { alreadyGetHours_ = hours; }
  void setAskedHours(double hours) { askedHours_ = hours; }
  // 1 and 2 show "学习中", 3 "已完成", anything else no state.
  void setTrainState(int state);
  // The bar grows to the learned share over 1 s, or is set at once.
  void progressChanging();
  void progressChangingNoAnimote();
  // The share of the asked hours the bar shows (0 without asked hours).
  double shownShare() const;
  // Sends the train id to the delegate, as a tap on the button does.
  void buttonTap();

  const std::shared_ptr<plat::Button>& btnState() const { return btnState_; }
  const std::shared_ptr<plat::Label>& titleLabel() const { return titleLabel_; }
  const std::shared_ptr<plat::Label>& stateLabel() const { return stateLabel_; }
  const std::shared_ptr<plat::ImageView>& imageStatu() const { return imageStatu_; }
  const std::shared_ptr<plat::Label>& closingDate() const { return closingDate_; }
  const std::shared_ptr<plat::Label>& userHourLabel() const { return userHourLabel_; }
  const std::shared_ptr<plat::View>& rateBgView() const { return rateBgView_; }
  const std::shared_ptr<plat::View>& rateView() const { return rateView_; }
  const std::shared_ptr<plat::ImageView>& imageIndicator() const { return imageIndicator_; }

 private:
  std::weak_ptr<MyCourseTargetHeaderCellDelegate> delegate_;
  plat::Value trainId_;
  double alreadyGetHours_ = 0;
  double askedHours_ = 0;
  std::shared_ptr<plat::Button> btnState_;
  std::shared_ptr<plat::Label> titleLabel_;
  std::shared_ptr<plat::Label> stateLabel_;
  std::shared_ptr<plat::ImageView> imageStatu_;
  std::shared_ptr<plat::Label> closingDate_;
  std::shared_ptr<plat::Label> userHourLabel_;
  std::shared_ptr<plat::View> rateBgView_;
  std::shared_ptr<plat::View> rateView_;
  std::shared_ptr<plat::ImageView> imageIndicator_;
};
