#pragma once
// Switching the microblog to another organisation: opens the IM component's virtual-organisation
// picker and, when the user picks one ("microblog_select_org_success", posted by the microblog
// component with the picker's result), pushes a microblog home page for it on the picker's
// navigation stack.
//
//   auto methods = MicroblogSelectIORGMethods::create(page->vOrgId());
//   navigation->pushViewController(methods->getController(), true);
//
// The home page comes from MicroblogScreenFactory ("MicroBlogViewController" with {"orgId",
// "vOrgId", "orgName"}), so the module that owns it registers it. The picker sends "org_id" as a
// number or a text and may send no "v_org_id": then the virtual organisation the switch started
// from is kept.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/base/Object.h"
#include "platform/base/Value.h"
#include "platform/ui/ViewController.h"

class MicroblogSelectIORGMethods : public plat::Object {
 public:
  static constexpr const char* kIMComponentId = "zad.av.uvariz.ed";
  static constexpr const char* kPickerFormat = "cmp://%@/virtual_org_select";
  static constexpr const char* kHomeScreen = "MicroBlogViewController";

  // init: observes the result notification until the object goes.
  static std::shared_ptr<MicroblogSelectIORGMethods> create(std::uint64_t currentVOrgId = 0);
  explicit MicroblogSelectIORGMethods(std::uint64_t currentVOrgId = 0) : currentVOrgId_(currentVOrgId) {}
  ~MicroblogSelectIORGMethods() override;
  std::string className() const override { return "MicroblogSelectIORGMethods"; }

  static std::string pickerAddress();
  // The container's picker page, kept as selectController.
  plat::ViewControllerPtr getController();
  void handleSelectOrgResult(const plat::Value& result);

  const plat::ViewControllerPtr& selectController() const { return selectController_; }

 private:
  std::uint64_t currentVOrgId_ = 0;
  plat::ViewControllerPtr selectController_;
};
