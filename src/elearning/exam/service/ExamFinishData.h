/*
 * Gives named access to the values of an exam result and to the response that carries one such
 * result under Data. ExamFinishModel takes the result out of the response and stores the whole
 * object as the best score.
 */
#pragma once
// The result of an ended exam: whether it was marked, the score, resits left, passed.

#include <string>

#include "appframework/ActiveObject.h"
#include "elearning/shell/core/ResponeActiveObject.h"

class ExamFinishData : public appfw::ActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  const plat::Value& HasMarked() const { return value("HasMarked"); }
  const plat::Value& CurrentScore() const { return value("CurrentScore"); }
  const plat::Value& CanResitTimes() const { return value("CanResitTimes"); }
  const plat::Value& IsPass() const { return value("IsPass"); }
};

class ExamFinishRespone : public ResponeActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  // A generic value: the reader converts it with as<ExamFinishData>() and must check for null.
  const plat::Value& Data() const { return value("Data"); }
};
