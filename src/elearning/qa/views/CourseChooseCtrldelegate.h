#pragma once
// How the Q&A and note screens meet the course choice screen and the FAQ ask screen, which they
// open by class name ("CourseChooseCtrl", "RZFAQAskTableViewController") through the class
// factory: what an opener hands each of them, and how the course choice answers.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/base/Value.h"

// The answer of the course choice screen: the title and the number of the course chosen (the
// all-courses row answers an empty id, which the openers read as 0).
class CourseChooseCtrldelegate {
 public:
  virtual ~CourseChooseCtrldelegate() = default;
  virtual void changeQACoueseTitle(const std::string& /*title*/, const plat::Value& /*courseId*/) {}
  virtual void changeNoteCoueseTitle(const std::string& /*title*/, const plat::Value& /*courseId*/) {}
};

// What an opener sets on the course choice screen before it pushes it.
class CourseChooseScreen {
 public:
  static constexpr const char* kClassName = "CourseChooseCtrl";
  virtual ~CourseChooseScreen() = default;
  // 0 a list filter, 1 the course of a new question.
  virtual void setChoosetype(long long choosetype) = 0;
  // Held for the screen's life.
  virtual void setDelegate(std::shared_ptr<CourseChooseCtrldelegate> delegate) = 0;
  // "QA" or "note": which delegate method answers.
  virtual void setMyType(const std::string& myType) = 0;
  virtual void setTargetId(std::int64_t targetId) = 0;
  virtual void setCourse_Title(const std::string& title) = 0;
  virtual void setCourseId(const plat::Value& courseId) = 0;
  virtual void setIsAskThemeChoose(bool askThemeChoose) = 0;
  virtual void loadData() = 0;
};

// What an opener sets on the FAQ ask screen before it shows it in the floating panel.
class RZFAQAskScreen {
 public:
  static constexpr const char* kClassName = "RZFAQAskTableViewController";
  virtual ~RZFAQAskScreen() = default;
  // initWithStyle:usingIn: with the plain table style: 1 from the study home, 2 from a course.
  virtual void setUsingIn(long long usingIn) = 0;
  virtual void setCourseId(const plat::Value& courseId) = 0;
  virtual void setCourseTitle(const std::string& title) = 0;
  virtual void setAskContent(const std::string& text) = 0;
};
