#pragma once
// The base of every lottery screen: the lottery stays upright.

#include "platform/ui/ViewController.h"

class LTBaseViewController : public plat::ViewController {
 public:
  std::string className() const override { return "LTBaseViewController"; }
  bool shouldAutorotate() const override { return false; }
};
