/*
 * Wraps a daily task and the response that carries it in named accessors. Neither class adds data
 * members: values sit in the inherited store and are fetched by key, with activeClass declaring
 * which keys exist and of what kind.
 */
#pragma once
// Today's study task of the learner (all numbers): the course to study within a study target,
// the counts of the whole task programme and the task's rewards.

#include <memory>

#include "elearning/shell/core/ResponeActiveObject.h"

class CDailyStudyTask : public appfw::ActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  // These return references to the stored values, not copies, so they must not be used after the
  // task is gone.
  const plat::Value& AllFinishNeed() const { return value("AllFinishNeed"); }
  const plat::Value& AllFinishRemain() const { return value("AllFinishRemain"); }
  const plat::Value& NoCourse() const { return value("NoCourse"); }
  const plat::Value& DailyTaskId() const { return value("DailyTaskId"); }
  const plat::Value& ProjectId() const { return value("ProjectId"); }
  const plat::Value& TrainId() const { return value("TrainId"); }
  const plat::Value& TargetId() const { return value("TargetId"); }
  const plat::Value& CourseId() const { return value("CourseId"); }
  const plat::Value& CreateTime() const { return value("CreateTime"); }
  const plat::Value& Status() const { return value("Status"); }
  const plat::Value& Money() const { return value("Money"); }
  const plat::Value& Exp() const { return value("Exp"); }
};

class GetMyDailyStudyTaskRespone : public ResponeActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  // The shared pointer lets a caller keep the task after dropping the response.
  std::shared_ptr<CDailyStudyTask> Data() const { return value("Data").as<CDailyStudyTask>(); }
};
