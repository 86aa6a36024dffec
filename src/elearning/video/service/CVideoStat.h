#pragma once
// What the course server answers to a watched-span report and to a course-progress report: its
// result value, under "Data".

#include "appframework/ActiveObject.h"
#include "elearning/shell/core/ResponeActiveObject.h"

class CVideoStat : public appfw::ActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  const plat::Value& Result() const { return value("Result"); }
};

class SaveVideoStatRespone : public ResponeActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  std::shared_ptr<CVideoStat> Data() const { return value("Data").as<CVideoStat>(); }
};

class ReportLearningStatResponse : public ResponeActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  std::shared_ptr<CVideoStat> Data() const { return value("Data").as<CVideoStat>(); }
};
