#pragma once
// Picking a person to mention through the IM component's person picker, for the composer's
// input logic:
//
//   helper = MicroblogSelectAtPersonMethods::create();
//   helper->setDelegate(inputLogic);
//   navigation->pushViewController(helper->getViewController(), true);
//
// The picker's choice comes back as the notification "MicroblogSelectAtResult" (the component
// turns the container event "event_ims_select_result" into it). Only a helper whose picker is
// still inside a navigation stack acts on it: it shows a busy HUD over the picker, looks the
// person's name up off the main thread through the Me user service, and then, unless the
// look-up reported an error, tells the delegate the uid and name and pops the picker. A failed
// look-up only hides the HUD and leaves the picker open. A choice posted from another thread is
// handled on the main queue.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/base/Object.h"
#include "platform/base/Value.h"
#include "platform/ui/ViewController.h"

class MicroblogSelectAtPersonDelegate {
 public:
  virtual ~MicroblogSelectAtPersonDelegate() = default;
  virtual void finishSeletAtPersonWith(std::uint64_t uid, const std::string& userName) = 0;
};

class MicroblogSelectAtPersonMethods : public plat::Object {
 public:
  static constexpr const char* kResultNotification = "MicroblogSelectAtResult";
  static constexpr const char* kIMComponentId = "zad.av.uvariz.ed";
  static constexpr const char* kTitleKey = "MicroblogSelectAtPersonMethods_title";

  // init: observes the result notification until the helper goes.
  static std::shared_ptr<MicroblogSelectAtPersonMethods> create();
  MicroblogSelectAtPersonMethods() = default;
  ~MicroblogSelectAtPersonMethods() override;
  std::string className() const override { return "MicroblogSelectAtPersonMethods"; }

  // "cmp://zad.av.uvariz.ed/select_list?segments=0,1&title=<the encoded title text>".
  static std::string pickerAddress();

  // The container's page of the picker address, kept as selectController; the caller pushes it.
  plat::ViewControllerPtr getViewController();
  void handleMicroblogSelectPersonResult(const plat::Value& result);

  std::shared_ptr<MicroblogSelectAtPersonDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(const std::shared_ptr<MicroblogSelectAtPersonDelegate>& delegate) { delegate_ = delegate; }
  const plat::ViewControllerPtr& selectController() const { return selectController_; }

 private:
  std::weak_ptr<MicroblogSelectAtPersonDelegate> delegate_;
  plat::ViewControllerPtr selectController_;
};
