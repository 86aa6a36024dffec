#pragma once
// The page behind "forumHotSectionList": it hosts the section list as the centre page of a side
// drawer whose drawer page is the section list's right-hand list. It is a plain page, not a
// navigation controller, and hands the system navigation bar over to the pages around it:
// a forum page pushed over it (one that draws the forum's header) keeps the bar hidden, any
// other page pushed over it gets the bar and its back button, and leaving it shows the bar again
// only when the page below had it.
//
// The two hosted pages come from the screens-by-class-name table ("SectionListViewController"
// with {"page": pageId text, "isBeforeNavHidden": Boolean}, "SectionListRightSideViewController"
// with no arguments); a class without a maker leaves its place empty.

#include <memory>
#include <string>

#include "platform/ui/ViewController.h"
#include "social/forum/common/BXWDrawerController.h"
#include "social/forum/common/ForumBaseNavigationHeader.h"

class BXWDNavigationController : public plat::ViewController, public ForumCommonNavigationHeaderDelegate {
 public:
  static constexpr const char* kCenterClassName = "SectionListViewController";
  static constexpr const char* kRightClassName = "SectionListRightSideViewController";

  // initWithPageId:
  explicit BXWDNavigationController(std::string pageId) : pageId_(std::move(pageId)) {}
  std::string className() const override { return "BXWDNavigationController"; }

  const std::string& pageId() const { return pageId_; }
  bool isBeforeNavHidden() const { return isBeforeNavHidden_; }
  bool isNextNavHidden() const { return isNextNavHidden_; }
  const std::shared_ptr<BXWDrawerController>& drawerController() const { return drawer_; }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  void leftHeaderButtonClick(plat::Control& sender) override;
  unsigned supportedInterfaceOrientations() const override { return plat::kOrientationPortrait; }
  bool shouldAutorotate() const override { return false; }
  plat::InterfaceOrientation preferredInterfaceOrientationForPresentation() const override {
    return plat::InterfaceOrientation::Portrait;
  }

 private:
  std::string pageId_;
  bool isBeforeNavHidden_ = false;
  bool isNextNavHidden_ = false;
  std::shared_ptr<BXWDrawerController> drawer_;
};
