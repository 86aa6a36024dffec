#pragma once
// The page that shows the learning shell (its tabs beside the drawer) on a host's navigation:
// the shell lies below the host's bar, which keeps the way back to the host, while the shell's
// own bars carry its titles and the drawer's button.

#include <memory>
#include <string>

#include "platform/ui/ViewController.h"

class StudyTabsHost : public plat::ViewController {
 public:
  explicit StudyTabsHost(std::shared_ptr<plat::ViewController> shell);

  std::string className() const override { return "StudyTabsHost"; }
  const std::shared_ptr<plat::ViewController>& shell() const { return shell_; }

  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;

 private:
  std::shared_ptr<plat::ViewController> shell_;
};
