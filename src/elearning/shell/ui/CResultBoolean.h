#pragma once
// The answer of the e-learning calls whose result is one Boolean: {"Result": true|false}.

#include "appframework/ActiveObject.h"

class CResultBoolean : public appfw::ActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  // The number holding the Boolean; null while the answer had none.
  const plat::Value& Result() const { return value("Result"); }
  void setResult(plat::Value result) { setValue("Result", std::move(result)); }
};
