#pragma once
// The child page that holds the contact picker's list in multiple choice, above the strip: a
// plain table filling its view. Portrait only.

#include <memory>
#include <string>

#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"

class IMCommonSelectUserViewController : public plat::ViewController {
 public:
  std::string className() const override { return "IMCommonSelectUserViewController"; }
  const std::shared_ptr<plat::TableView>& tableView() const { return tableView_; }

  void viewDidLoad() override;
  bool shouldAutorotate() const override { return false; }
  unsigned supportedInterfaceOrientations() const override { return plat::kOrientationPortrait; }
  plat::InterfaceOrientation preferredInterfaceOrientationForPresentation() const override {
    return plat::InterfaceOrientation::Portrait;
  }

 private:
  std::shared_ptr<plat::TableView> tableView_;
};
