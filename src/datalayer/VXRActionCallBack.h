#pragma once
// A job for the data layer's worker threads: a callback with a context it was made with. The
// worker reads the answer of a job to decide whether to stop.

#include <functional>

#include "platform/base/Value.h"

class VXRIActionInterface {
 public:
  virtual ~VXRIActionInterface() = default;
  virtual plat::Value doAction() { return doAction(plat::Value()); }
  virtual plat::Value doAction(const plat::Value& argument) = 0;
};

class VXRActionCallBack : public VXRIActionInterface {
 public:
  // Called with the context and the argument; answers the job's result.
  using Callback = std::function<plat::Value(const plat::Value& context, const plat::Value& argument)>;

  VXRActionCallBack() = default;
  VXRActionCallBack(Callback callback, plat::Value context)
      : callback(std::move(callback)), context(std::move(context)) {}

  using VXRIActionInterface::doAction;
  // The callback's answer; null when no callback is set.
  plat::Value doAction(const plat::Value& argument) override {
    return callback ? callback(context, argument) : plat::Value();
  }

  Callback callback;
  plat::Value context;  // held strongly, objects included
};
