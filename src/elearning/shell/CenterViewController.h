#pragma once
// The centre screen shown before a training's own screens exist: the bar titled with the
// training placeholder and the empty view "暂无课程".

#include <string>

#include "elearning/shell/ui/CenterDrawerViewController.h"

class CenterViewController : public CenterDrawerViewController {
 public:
  static constexpr const char* kTitle = "培训目标名称";
  static constexpr const char* kEmptyText = "暂无课程";

  std::string className() const override { return "CenterViewController"; }
  void viewDidLoad() override;
};
