/*
 * Gives typed access to the status answer, with an envelope whose Data holds the status object.
 * The server's members can only be read through it, while the request's ids and title also have
 * setters. GetExerciseStatusModel calls those setters on each usable answer and then stores the
 * object, so a status read back later still tells which exercise it belongs to.
 */
#pragma once
// The learner's status of one exercise resource (Status 0 not started, 1 started, 2 finished;
// question counts), with the ids and catalogue title of the request it answered.

#include <string>

#include "appframework/ActiveObject.h"
#include "elearning/shell/core/ResponeActiveObject.h"

class ExerciseStatusData : public appfw::ActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  const plat::Value& Status() const { return value("Status"); }
  const plat::Value& TotalCount() const { return value("TotalCount"); }
  const plat::Value& DoneCount() const { return value("DoneCount"); }
  const plat::Value& CorrectCount() const { return value("CorrectCount"); }
  const plat::Value& targetId() const { return value("targetId"); }
  const plat::Value& courseId() const { return value("courseId"); }
  const plat::Value& catalogId() const { return value("catalogId"); }
  const plat::Value& unitResourceId() const { return value("unitResourceId"); }
  const plat::Value& exerciseType() const { return value("exerciseType"); }
  const plat::Value& catalogTitle() const { return value("catalogTitle"); }
  // Each setter writes under the same key its accessor reads, so a changed key must be changed in
  // both and in activeClass().
  void setTargetId(plat::Value v) { setValue("targetId", std::move(v)); }
  void setCourseId(plat::Value v) { setValue("courseId", std::move(v)); }
  void setCatalogId(plat::Value v) { setValue("catalogId", std::move(v)); }
  void setUnitResourceId(plat::Value v) { setValue("unitResourceId", std::move(v)); }
  void setExerciseType(plat::Value v) { setValue("exerciseType", std::move(v)); }
  void setCatalogTitle(plat::Value v) { setValue("catalogTitle", std::move(v)); }
};

class ExerciseStatusRespone : public ResponeActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  // GetExerciseStatusModel converts this to ExerciseStatusData, and when that yields nothing it
  // keeps its earlier status.
  const plat::Value& Data() const { return value("Data"); }
};
