#pragma once
// The centre screen shown before a training's own screens exist: the bar titled with the
// training placeholder and the empty view "暂无课程".

#include <string>

#include "elearning/shell/ui/CenterDrawerViewController.h"
#include "elearning/shell/ui/ElearningResources.h"

class CenterViewController : public CenterDrawerViewController {
 public:
  static constexpr LocalString kTitle{"ls_center_train_target_name"};
  static constexpr LocalString kEmptyText{"ls_center_no_courses"};

  std::string className() const override { return "CenterViewController"; }
  void viewDidLoad() override;
};
