#include "elearning/course/model/CourseEntity.h"

#include "elearning/course/model/CourseModelSupport.h"

using appfw::PropertyKind;

const appfw::ActiveClass& CourseEntity::activeClass() {
  static const appfw::ActiveClass cls =
      appfw::ActiveClass::of<CourseEntity>("CourseEntity", &ActiveObject::activeClass(),
                                           {{"Id", PropertyKind::Number},
                                            {"Name", PropertyKind::Text},
                                            {"CourseHour", PropertyKind::Number},
                                            {"UserHour", PropertyKind::Number},
                                            {"UnitId", PropertyKind::Number},
                                            {"CourseType", PropertyKind::Number},
                                            {"Summary", PropertyKind::Text},
                                            {"LogoUrl", PropertyKind::Text},
                                            {"LastLearnTime", PropertyKind::Text},
                                            {"CourseHaveMedal", PropertyKind::Number},
                                            {"AuthState", PropertyKind::Number},
                                            {"MedalDate", PropertyKind::Text}});
  return cls;
}

const appfw::ActiveClass& CourseResponse::activeClass() {
  static const appfw::ActiveClass cls = appfw::ActiveClass::of<CourseResponse>(
      "CourseResponse", &ResponeActiveObject::activeClass(), {{"Data", PropertyKind::List, "CourseEntity"}});
  return cls;
}

std::vector<std::shared_ptr<CourseEntity>> CourseResponse::Data() const {
  return course_model::objectsOf<CourseEntity>(value("Data"));
}
