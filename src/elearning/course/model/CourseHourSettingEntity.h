#pragma once
// How a course grants study hours: which kinds of study it has (videos, documents, practice) and
// how each kind converts into hours. A conversion above 0 means that kind earns hours; the study
// tips show PracticeTotal as the number of questions and PracticeToClassHour as the number to
// answer correctly. All fields are numbers.

#include <memory>

#include "elearning/shell/core/ResponeActiveObject.h"

class CourseHourSettingEntity : public appfw::ActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  const plat::Value& Id() const { return value("Id"); }
  const plat::Value& HasVideo() const { return value("HasVideo"); }
  const plat::Value& HasDoc() const { return value("HasDoc"); }
  const plat::Value& HasPractice() const { return value("HasPractice"); }
  const plat::Value& VideoCount() const { return value("VideoCount"); }
  const plat::Value& VideoTotal() const { return value("VideoTotal"); }
  const plat::Value& VideoToClassHour() const { return value("VideoToClassHour"); }
  const plat::Value& VideoLimit() const { return value("VideoLimit"); }
  const plat::Value& PracticeTotal() const { return value("PracticeTotal"); }
  const plat::Value& PracticeToClassHour() const { return value("PracticeToClassHour"); }
  const plat::Value& PracticeLimit() const { return value("PracticeLimit"); }
  const plat::Value& DocTotal() const { return value("DocTotal"); }
  const plat::Value& DocToClassHour() const { return value("DocToClassHour"); }
  const plat::Value& DocLimit() const { return value("DocLimit"); }
  const plat::Value& AvgDocSeconds() const { return value("AvgDocSeconds"); }
  const plat::Value& MaxDocMinutes() const { return value("MaxDocMinutes"); }
};

class CourseHourSettingResponse : public ResponeActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  std::shared_ptr<CourseHourSettingEntity> Data() const {
    return value("Data").as<CourseHourSettingEntity>();
  }
};
