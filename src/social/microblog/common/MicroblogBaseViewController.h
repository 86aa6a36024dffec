#pragma once
// The base of every microblog page: the organisation scope the page works in (set by whoever
// makes the page, before it shows), the back button of a pushed page, portrait only, and post
// audio stopped when the page goes away.

#include <cstdint>
#include <string>

#include "platform/ui/ViewController.h"

class MicroblogBaseViewController : public plat::ViewController {
 public:
  static constexpr const char* kBackImage = "general_top_icon_back_normal";
  static constexpr const char* kBackPressedImage = "general_top_icon_back_press";

  std::string className() const override { return "MicroblogBaseViewController"; }

  void viewDidLoad() override;
  void viewDidDisappear(bool animated) override;
  unsigned supportedInterfaceOrientations() const override { return plat::kOrientationPortrait; }
  bool shouldAutorotate() const override { return false; }
  plat::InterfaceOrientation preferredInterfaceOrientationForPresentation() const override {
    return plat::InterfaceOrientation::Portrait;
  }

  // A page below others in its navigation stack gets the back button; a root page none.
  virtual void initNavgationHeader();
  virtual void goBack();

  std::uint64_t orgId() const { return orgId_; }
  void setOrgId(std::uint64_t orgId) { orgId_ = orgId; }
  std::uint64_t vOrgId() const { return vOrgId_; }
  void setVOrgId(std::uint64_t vOrgId) { vOrgId_ = vOrgId; }

 private:
  std::uint64_t orgId_ = 0;
  std::uint64_t vOrgId_ = 0;
};
