#pragma once
// A page as a component answers it: the page's view controller and a parameter dictionary.

#include <memory>
#include <string>

#include "platform/base/Object.h"
#include "platform/base/Value.h"
#include "platform/ui/ViewController.h"

class KQPPageWrapper : public plat::Object {
 public:
  explicit KQPPageWrapper(plat::ViewControllerPtr controller) : controller_(std::move(controller)) {}

  const plat::ViewControllerPtr& getController() const { return controller_; }
  // A null value is stored as the empty text.
  void setParam(const std::string& key, const plat::Value& value) {
    params_.set(key, value.isNull() ? plat::Value("") : value);
  }
  const plat::Value& getParam(const std::string& key) const { return params_[key]; }
  // Replaces the parameters; null empties them.
  void setParam(const plat::Value& params) {
    params_ = params.isDictionary() ? params : plat::Value::dictionary();
  }
  const plat::Value& getParam() const { return params_; }

 private:
  plat::ViewControllerPtr controller_;
  plat::Value params_ = plat::Value::dictionary();
};
