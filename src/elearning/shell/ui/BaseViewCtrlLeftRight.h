#pragma once
// A base screen of fixed content width (462 points) for a left or right pane, on a white
// backing of that width, with one switch for its loading and empty views.

#include <optional>
#include <string>

#include "elearning/shell/ui/BaseViewController.h"

class BaseViewCtrlLeftRight : public BaseViewController {
 public:
  static constexpr long long kLeft = 1;
  static constexpr long long kRight = 2;
  static constexpr double kPaneWidth = 462;
  static constexpr long long kStateLoading = 1;
  static constexpr long long kStateEmpty = 2;

  std::string className() const override { return "BaseViewCtrlLeftRight"; }

  // 1 left, anything else right.
  void setLeftOrRight(long long leftOrRight);
  void viewDidLoad() override;
  // 1 shows the loading view, 2 the empty view, anything else neither; the view shown takes the
  // frame when one is given.
  void setStateView(long long state, const std::optional<plat::Rect>& frame = std::nullopt);

  long long leftOrRight() const { return leftOrRight_; }
  double widthContent() const { return widthContent_; }
  const std::string& navImageName() const { return navImageName_; }

 private:
  long long leftOrRight_ = 0;
  double widthContent_ = 0;
};
