#pragma once
// A row of the learner's trains: name, a badge, the class hours earned against those required,
// the closing date, and along the bottom edge a thin track filled by the earned share of the
// required hours (a knob at the fill's end). The whole row is one button; a tap asks the
// delegate to show the row's train only when the row has a train id and the delegate answers
// showSelectTheme.
//
// The views are laid out while the cell has its first height of 44 points; a screen that gives
// the row another height moves the button area and the track itself.

#include <memory>
#include <optional>
#include <string>

#include "platform/base/Value.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class TrainTableviewCellDelegate {
 public:
  virtual ~TrainTableviewCellDelegate() = default;
  // Whether showSelectTheme is answered at all (an optional call).
  virtual bool answersShowSelectTheme() const { return false; }
  virtual void showSelectTheme(const plat::Value& /*trainId*/) {}
};

class TrainTableviewCell : public plat::TableViewCell {
 public:
  static constexpr double kInitialHeight = 44;
  static constexpr double kProgressSeconds = 1.0;

  explicit TrainTableviewCell(const std::string& reuseIdentifier);
  std::string className() const override { return "TrainTableviewCell"; }

  // The fill and the knob for alreadyGetHours / askedHours, animated over a second or at once.
  void progressChanging();
  void progressChangingNoAnimote();
  // 1 or 2: "learning" / "学习中"; 3: "finished" / "已完成" in the skin's finished colour; any
  // other value is only stored.
  void setTrainState(int state);
  void goLearn();
  void handleSingleTap();
  void layoutSubviews() override;

  double alreadyGetHours = 0;
  double askedHours = 0;
  double percent = 0;
  plat::Value trainId;
  int state() const { return state_; }
  std::shared_ptr<TrainTableviewCellDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(const std::shared_ptr<TrainTableviewCellDelegate>& delegate) { delegate_ = delegate; }

  const std::shared_ptr<plat::Button>& btnBg() const { return btnBg_; }
  const std::shared_ptr<plat::Label>& titleLabel() const { return titleLabel_; }
  const std::shared_ptr<plat::ImageView>& imageStatu() const { return imageStatu_; }
  const std::shared_ptr<plat::Label>& statuLabel() const { return statuLabel_; }
  const std::shared_ptr<plat::Label>& userHourLabel() const { return userHourLabel_; }
  const std::shared_ptr<plat::Label>& allHoursLabel() const { return allHoursLabel_; }
  const std::shared_ptr<plat::Label>& closingCaption() const { return closingCaption_; }
  const std::shared_ptr<plat::Label>& closingDate() const { return closingDate_; }
  const std::shared_ptr<plat::ImageView>& imageIndicator() const { return imageIndicator_; }
  const std::shared_ptr<plat::View>& rateBgView() const { return rateBgView_; }
  const std::shared_ptr<plat::ImageView>& rateView() const { return rateView_; }
  const std::shared_ptr<plat::ImageView>& rateCircleView() const { return rateCircleView_; }

 private:
  void initView();
  // The fill width for the current percent; the knob sits `knobOffset` after the fill's end.
  void placeProgress(double knobOffset);

  int state_ = 0;
  std::optional<double> placedOffset_;
  std::weak_ptr<TrainTableviewCellDelegate> delegate_;
  std::shared_ptr<plat::Button> btnBg_;
  std::shared_ptr<plat::Label> titleLabel_;
  std::shared_ptr<plat::ImageView> imageStatu_;
  std::shared_ptr<plat::Label> statuLabel_;
  std::shared_ptr<plat::Label> userHourLabel_;
  std::shared_ptr<plat::Label> allHoursLabel_;
  std::shared_ptr<plat::Label> closingCaption_;
  std::shared_ptr<plat::Label> closingDate_;
  std::shared_ptr<plat::ImageView> imageIndicator_;
  std::shared_ptr<plat::View> rateBgView_;
  std::shared_ptr<plat::ImageView> rateView_;
  std::shared_ptr<plat::ImageView> rateCircleView_;
};
