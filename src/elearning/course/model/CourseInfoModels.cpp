#include "elearning/course/model/CourseInfoModels.h"

#include "elearning/course/model/CourseModelSupport.h"
#include "elearning/shell/core/ApiRoutine.h"
#include "elearning/shell/core/RequestActiveObject.h"

using appfw::PropertyKind;

const appfw::ActiveClass& CCourseDetail::activeClass() {
  static const appfw::ActiveClass cls = appfw::ActiveClass::of<CCourseDetail>(
      "CCourseDetail", &ActiveObject::activeClass(),
      {{"Title", PropertyKind::Text}, {"Summary", PropertyKind::Text}, {"LogoUrl", PropertyKind::Text}});
  return cls;
}

const appfw::ActiveClass& GetCourseDetailResponse::activeClass() {
  static const appfw::ActiveClass cls = appfw::ActiveClass::of<GetCourseDetailResponse>(
      "GetCourseDetailResponse", &ResponeActiveObject::activeClass(),
      {{"Data", PropertyKind::Object, "CCourseDetail"}});
  return cls;
}

const appfw::ActiveClass& CLastCourseInfo::activeClass() {
  static const appfw::ActiveClass cls =
      appfw::ActiveClass::of<CLastCourseInfo>("CLastCourseInfo", &ActiveObject::activeClass(),
                                              {{"Id", PropertyKind::Number},
                                               {"Name", PropertyKind::Text},
                                               {"UnitId", PropertyKind::Number},
                                               {"Status", PropertyKind::Number},
                                               {"TargetId", PropertyKind::Number},
                                               {"ProjectId", PropertyKind::Number},
                                               {"VersionCode", PropertyKind::Number}});
  return cls;
}

const appfw::ActiveClass& GetUserLastCourseRespone::activeClass() {
  static const appfw::ActiveClass cls = appfw::ActiveClass::of<GetUserLastCourseRespone>(
      "GetUserLastCourseRespone", &ResponeActiveObject::activeClass(),
      {{"Data", PropertyKind::Object, "CLastCourseInfo"}});
  return cls;
}

void GetCourseDetailModel::firstPage() {
  ::ApiRoutine::cancel_ByClassName(std::string(kResponseClass));
  auto routine = ::ApiRoutine::create(shared_from_this());
  routine->request()->addParam(courseId, "courseId");
  routine->send_url("v6/course/getcoursedetail", std::string(kResponseClass));
}

void GetCourseDetailModel::ApiRoutine(appfw::Message& message) {
  auto* routine = ownRoutine(message);
  if (!routine || !routine->succeed()) return;
  const auto response = std::dynamic_pointer_cast<GetCourseDetailResponse>(routine->respone());
  courseDetail_ = response ? response->Data() : nullptr;
}

void GetUserLastCourseModel::firstPage() {
  ::ApiRoutine::cancel_ByClassName(std::string(kResponseClass));
  auto routine = ::ApiRoutine::create(shared_from_this());
  routine->setRequestMode("GET");
  routine->request()->addParam(plat::Value(userId), "userId");
  routine->send_url("v6/" + course_model::projectSegment() + "/Course/GetUserLastCourse",
                    std::string(kResponseClass));
}

void GetUserLastCourseModel::ApiRoutine(appfw::Message& message) {
  auto* routine = ownRoutine(message);
  if (!routine || !routine->succeed()) return;
  const auto response = std::dynamic_pointer_cast<GetUserLastCourseRespone>(routine->respone());
  lastCourseInfo_ = response ? response->Data() : nullptr;
}
