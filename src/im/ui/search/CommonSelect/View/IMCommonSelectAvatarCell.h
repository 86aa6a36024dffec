#pragma once
// What the picker's 56-point rows share: a 40-point round avatar 10 points from the left whose tap
// calls onAvatarClick, a title beside it, and a bottom hairline that follows the row model's
// isLineViewHidden. Subclasses add their own views and bindings.

#include <functional>
#include <memory>
#include <string>

#include "im/ui/search/CommonSelect/ViewModel/IMCommonSelectCellViewModel.h"
#include "im/ui/shell/JWBaseTableViewCell.h"
#include "platform/ui/KeyValueObservationController.h"
#include "platform/ui/Label.h"

class CircleAvatarView;

class IMCommonSelectAvatarCell : public JWBaseTableViewCell {
 public:
  static constexpr double kAvatarSide = 40;
  static constexpr double kMargin = 10;
  static double defaultHeight() { return 56; }
  using Tap = std::function<void(IMCommonSelectAvatarCell& cell)>;

  IMCommonSelectAvatarCell(Style style, std::string reuseIdentifier, double lineLeft);
  ~IMCommonSelectAvatarCell() override;

  void initSubViews() override;
  void layoutSubviews() override;
  void prepareForReuse() override {}

  const Tap& onAvatarClick() const { return onAvatarClick_; }
  void setOnAvatarClick(Tap tap) { onAvatarClick_ = std::move(tap); }

  const std::shared_ptr<CircleAvatarView>& avatar() const { return avatar_; }
  const std::shared_ptr<plat::Label>& titleLabel() const { return titleLabel_; }
  const std::shared_ptr<plat::View>& lineView() const { return lineView_; }

 protected:
  // Binds the row: stops following the old one, follows the new one's separator.
  void bindRow(const std::shared_ptr<IMCommonSelectRowViewModel>& row);
  plat::KeyValueObservationController& observations() { return observations_; }
  // The title's left edge.
  virtual double titleX() const { return kMargin + kAvatarSide + kMargin; }

 private:
  std::shared_ptr<CircleAvatarView> avatar_;
  std::shared_ptr<plat::Label> titleLabel_;
  std::shared_ptr<plat::View> lineView_;
  Tap onAvatarClick_;
  plat::KeyValueObservationController observations_;
  const double lineLeft_;
};
