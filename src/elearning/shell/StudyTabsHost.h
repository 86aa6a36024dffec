#pragma once
// The page that shows the learning shell (its tabs beside the drawer) on a host's navigation:
// while it shows, the host's bar is away and the shell's own bars carry its titles, the drawer's
// button and the way back to the host; the host's bar comes back as the page leaves.

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/ViewController.h"

class StudyTabsHost : public plat::ViewController {
 public:
  explicit StudyTabsHost(std::shared_ptr<plat::ViewController> shell);

  std::string className() const override { return "StudyTabsHost"; }
  const std::shared_ptr<plat::ViewController>& shell() const { return shell_; }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  void viewDidLayoutSubviews() override;

 private:
  std::shared_ptr<plat::ViewController> shell_;
  std::optional<bool> hostBarWasHidden_;
};
