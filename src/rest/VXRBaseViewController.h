#pragma once
// A page controller whose commands go through its page delegate: a fresh VXRPageDeleagate once
// the view has loaded (its onCreate is not called), onStart after the page appeared, onStop
// when it is about to disappear.

#include <memory>

#include "platform/ui/ViewController.h"
#include "rest/VXRCommandHandler.h"

class VXRBaseViewController : public plat::ViewController {
 public:
  std::string className() const override { return "VXRBaseViewController"; }

  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  void postCommand(const std::shared_ptr<VXRRetrieveDataCommand>& command,
                   const VXRListDataRetrieveListenerPtr& listener, const plat::Value& params, bool isForced);
  void postCommand(const std::shared_ptr<VXRBaseCommand>& command, VXRCommandHandler::Success success,
                   VXRCommandHandler::Failure failure);

  std::shared_ptr<VXRPageDeleagate> mPageDelegate;
};
