#include "elearning/course/model/EntityThemeList2.h"

#include "elearning/course/model/CourseModelSupport.h"

using appfw::PropertyKind;

const appfw::ActiveClass& EntityThemeList2::activeClass() {
  static const appfw::ActiveClass cls =
      appfw::ActiveClass::of<EntityThemeList2>("EntityThemeList2", &ActiveObject::activeClass(),
                                               {{"TrainId", PropertyKind::Number},
                                                {"TargetId", PropertyKind::Number},
                                                {"Title", PropertyKind::Text},
                                                {"TrainHour", PropertyKind::Number},
                                                {"UserHour", PropertyKind::Number},
                                                {"Price", PropertyKind::Number},
                                                {"EnrollBeginTime", PropertyKind::Text},
                                                {"EnrollEndTime", PropertyKind::Text},
                                                {"TrainBeginTime", PropertyKind::Text},
                                                {"TrainEndTime", PropertyKind::Text},
                                                {"UserTargetStatus", PropertyKind::Number},
                                                {"CanEnrollOnMobile", PropertyKind::Text},
                                                {"EnrollTime", PropertyKind::Text},
                                                {"Courses", PropertyKind::List, "CourseEntity"},
                                                {"cellType", PropertyKind::Text}});
  return cls;
}

std::vector<std::shared_ptr<CourseEntity>> EntityThemeList2::Courses() const {
  return course_model::objectsOf<CourseEntity>(value("Courses"));
}

const appfw::ActiveClass& EntityThemeList1::activeClass() {
  static const appfw::ActiveClass cls =
      appfw::ActiveClass::of<EntityThemeList1>("EntityThemeList1", &ResponeActiveObject::activeClass(),
                                               {{"Data", PropertyKind::List, "EntityThemeList2"}});
  return cls;
}

std::vector<std::shared_ptr<EntityThemeList2>> EntityThemeList1::Data() const {
  return course_model::objectsOf<EntityThemeList2>(value("Data"));
}
