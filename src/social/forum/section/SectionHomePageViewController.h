#pragma once
// The page of one forum section: a side-drawer container whose centre is the section's post
// page and whose right-hand drawer holds the user row and the section actions. It hides the
// system navigation bar while it shows (both hosted pages have their own header) and gives it
// back as the page below had it. The hide-bottom-bar flag it is pushed with reaches the hosted
// pages, which then show a back button and load with a spinner instead of the pull-to-refresh.

#include <memory>
#include <string>

#include "platform/ui/ViewController.h"
#include "social/forum/common/BXWDrawerController.h"
#include "social/forum/section/TeamHomeWithAttentionViewController.h"
#include "social/forum/section/TeamRightSideViewController.h"

class SectionHomePageViewController : public plat::ViewController {
 public:
  // initWithSectionId:
  explicit SectionHomePageViewController(std::string sectionId) : sectionId_(std::move(sectionId)) {}
  std::string className() const override { return "SectionHomePageViewController"; }

  const std::string& sectionId() const { return sectionId_; }
  bool isBeforeNavHidden() const { return isBeforeNavHidden_; }
  bool isNextNavHidden() const { return isNextNavHidden_; }
  const std::shared_ptr<BXWDrawerController>& drawerController() const { return drawer_; }
  const std::shared_ptr<TeamHomeWithAttentionViewController>& centerPage() const { return center_; }
  const std::shared_ptr<TeamRightSideViewController>& rightPage() const { return right_; }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  bool shouldAutorotate() const override { return false; }
  unsigned supportedInterfaceOrientations() const override { return plat::kOrientationPortrait; }
  plat::InterfaceOrientation preferredInterfaceOrientationForPresentation() const override {
    return plat::InterfaceOrientation::Portrait;
  }

  // Registers "SectionHomePageViewController" ({"sectionId"}) with the forum screens.
  static void registerScreens();

 private:
  std::string sectionId_;
  bool isBeforeNavHidden_ = false;
  bool isNextNavHidden_ = false;
  std::shared_ptr<BXWDrawerController> drawer_;
  std::shared_ptr<TeamHomeWithAttentionViewController> center_;
  std::shared_ptr<TeamRightSideViewController> right_;
};
