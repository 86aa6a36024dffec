#pragma once
// The sign-in of one outside platform, carried as the "handler" of an entry of the component's
// "ThirdLoginDatas" (beside "icon", "text" and "platform"). It gets the login page, the "org"
// property (or nothing) and must call exactly one of the two blocks.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/base/Error.h"
#include "platform/base/Object.h"
#include "platform/ui/ViewController.h"

class UCCurrentUser;

class UCCThirdLoginEntryHandler : public plat::Object {
 public:
  using Success = std::function<void(const std::shared_ptr<UCCurrentUser>& user)>;
  using Failure = std::function<void(const plat::Error& error)>;
  using Handler =
      std::function<void(const plat::ViewControllerPtr& loginPage, const std::optional<std::string>& orgName,
                         Success success, Failure failure)>;

  explicit UCCThirdLoginEntryHandler(Handler handler) : handler_(std::move(handler)) {}
  std::string className() const override { return "UCCThirdLoginEntryHandler"; }

  void operator()(const plat::ViewControllerPtr& loginPage, const std::optional<std::string>& orgName,
                  Success success, Failure failure) const {
    if (handler_) handler_(loginPage, orgName, std::move(success), std::move(failure));
  }

 private:
  Handler handler_;
};
