/*
 * Passes the page's appearances and commands on to one delegate, which viewDidLoad makes, so a
 * subclass that overrides it must call this version before posting commands.
 */
#include "rest/VXRBaseViewController.h"

void VXRBaseViewController::viewDidLoad() {
  plat::ViewController::viewDidLoad();
  mPageDelegate = std::make_shared<VXRPageDeleagate>();
}

void VXRBaseViewController::viewDidAppear(bool animated) {
  plat::ViewController::viewDidAppear(animated);
  if (mPageDelegate) mPageDelegate->onStart();
}

void VXRBaseViewController::viewWillDisappear(bool animated) {
  plat::ViewController::viewWillDisappear(animated);
  if (mPageDelegate) mPageDelegate->onStop();
}

void VXRBaseViewController::postCommand(const std::shared_ptr<VXRRetrieveDataCommand>& command,
                                        const VXRListDataRetrieveListenerPtr& listener,
                                        const plat::Value& params, bool isForced) {
  // Before the delegate exists the command is dropped and the listener is not called.
  if (mPageDelegate) mPageDelegate->postCommand(command, listener, params, isForced);
}

void VXRBaseViewController::postCommand(const std::shared_ptr<VXRBaseCommand>& command,
                                        VXRCommandHandler::Success success,
                                        VXRCommandHandler::Failure failure) {
  // The callbacks are handed over with the command, so neither runs when there is no delegate.
  if (mPageDelegate) mPageDelegate->postCommand(command, std::move(success), std::move(failure));
}
