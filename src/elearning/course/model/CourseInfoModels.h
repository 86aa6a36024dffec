#pragma once
// Two course look-ups a host app asks for: a course's detail (POST "v6/course/getcoursedetail"
// with "courseId") and the course a learner studied last (GET
// "v6/<project>/Course/GetUserLastCourse" with "userId"). A new call of a model replaces its
// running one; a failed call leaves the last answer as it was. Nothing is kept on the device.

#include <memory>
#include <string>

#include "appframework/ActiveObject.h"
#include "elearning/shell/core/BaseModel.h"
#include "elearning/shell/core/ResponeActiveObject.h"

class CCourseDetail : public appfw::ActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }
  std::string Title() const { return value("Title").stringValue(); }
  std::string Summary() const { return value("Summary").stringValue(); }
  std::string LogoUrl() const { return value("LogoUrl").stringValue(); }
};

// The course detail record under the name the course calls give it.
using CourseDetailEntity = CCourseDetail;

class GetCourseDetailResponse : public ResponeActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }
  std::shared_ptr<CCourseDetail> Data() const { return value("Data").as<CCourseDetail>(); }
};

class GetCourseDetailModel : public SinglePageModel {
 public:
  static constexpr const char* kResponseClass = "GetCourseDetailResponse";

  std::string modelClassName() const override { return "GetCourseDetailModel"; }
  void load() override { setEntityClassLevel1(kResponseClass); }
  void firstPage() override;
  void ApiRoutine(appfw::Message& message) override;

  plat::Value courseId;
  // The answer's Data of the last success; none when it had none.
  const std::shared_ptr<CCourseDetail>& courseDetail() const { return courseDetail_; }

 private:
  std::shared_ptr<CCourseDetail> courseDetail_;
};

class CLastCourseInfo : public appfw::ActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }
  const plat::Value& Id() const { return value("Id"); }
  const plat::Value& Name() const { return value("Name"); }
};

class GetUserLastCourseRespone : public ResponeActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }
  std::shared_ptr<CLastCourseInfo> Data() const { return value("Data").as<CLastCourseInfo>(); }
};

class GetUserLastCourseModel : public SinglePageModel {
 public:
  static constexpr const char* kResponseClass = "GetUserLastCourseRespone";

  std::string modelClassName() const override { return "GetUserLastCourseModel"; }
  void load() override { setEntityClassLevel1(kResponseClass); }
  void firstPage() override;
  void ApiRoutine(appfw::Message& message) override;

  std::string userId;
  const std::shared_ptr<CLastCourseInfo>& lastCourseInfo() const { return lastCourseInfo_; }

 private:
  std::shared_ptr<CLastCourseInfo> lastCourseInfo_;
};
