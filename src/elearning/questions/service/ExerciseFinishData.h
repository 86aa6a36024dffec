/*
 * Gives typed access to the finish answer: an envelope whose Data carries the counts of one
 * attempt. The accessors look values up by property name, and there are no setters, as the model
 * only reads and stores the result.
 */
#pragma once
// The result of a finished exercise attempt.

#include <string>

#include "appframework/ActiveObject.h"
#include "elearning/shell/core/ResponeActiveObject.h"

class ExerciseFinishData : public appfw::ActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  const plat::Value& TotalCount() const { return value("TotalCount"); }
  const plat::Value& DoneCount() const { return value("DoneCount"); }
  // Decides the best result: ExerciseFinishModel compares this count alone, not IsPass or
  // DoneCount.
  const plat::Value& CorrectCount() const { return value("CorrectCount"); }
  const plat::Value& IsPass() const { return value("IsPass"); }
};

class ExerciseFinishRespone : public ResponeActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  const plat::Value& Data() const { return value("Data"); }
};
