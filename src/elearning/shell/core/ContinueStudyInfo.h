#pragma once
// The course an account can continue: course, its type, the chapter and its type, and the file
// the learner was in.

#include <string>

#include "appframework/ActiveObject.h"

class ContinueStudyInfo : public appfw::ActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  std::string courseId() const { return value("courseId").stringValue(); }
  const plat::Value& courseType() const { return value("courseType"); }
  const plat::Value& chapterType() const { return value("chapterType"); }
  std::string chapterId() const { return value("chapterId").stringValue(); }
  std::string fileId() const { return value("fileId").stringValue(); }
};
