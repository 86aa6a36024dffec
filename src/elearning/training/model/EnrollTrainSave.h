#pragma once
// The enrolment-save answer of the main service and the enrolment state made from its "Data".

#include "elearning/shell/core/ResponeActiveObject.h"

class EnrollTrainSave : public ResponeActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  const plat::Value& Data() const { return value("Data"); }
};

// EnrollStatus: 0 waiting for review, 1 not accepted, 2 to be paid on the web site, 3 and 4
// enrolled; other values are kept as they came and mean nothing to the callers.
class EnrollTrainSaveEntity : public appfw::ActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  const plat::Value& EnrollStatus() const { return value("EnrollStatus"); }
};
