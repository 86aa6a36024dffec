/*
 * Gives typed names to values that the active-object base stores by key. The response wraps one
 * entity, and BestResultModel merges that entity with the stored one.
 */
#pragma once
// The learner's best result of an exercise.

#include <string>

#include "appframework/ActiveObject.h"
#include "elearning/shell/core/ResponeActiveObject.h"

class BestResultEntity : public appfw::ActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  // The counts are raw values, not numbers; BestResultModel compares them through integerValue().
  const plat::Value& TotalCount() const { return value("TotalCount"); }
  const plat::Value& DoneCount() const { return value("DoneCount"); }
  const plat::Value& CorrectCount() const { return value("CorrectCount"); }
  void setTotalCount(plat::Value v) { setValue("TotalCount", std::move(v)); }
  void setDoneCount(plat::Value v) { setValue("DoneCount", std::move(v)); }
  void setCorrectCount(plat::Value v) { setValue("CorrectCount", std::move(v)); }
};

// Data() hands out the raw value; a reader has to convert it with as<BestResultEntity>() and allow
// for null.
class BestResultResponse : public ResponeActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  const plat::Value& Data() const { return value("Data"); }
};
