#include "elearning/course/model/CourseUserCataloglistEntity.h"

#include "elearning/course/model/CourseModelSupport.h"

using appfw::PropertyKind;

const appfw::ActiveClass& CourseUserCataloglistEntity::activeClass() {
  static const appfw::ActiveClass cls = appfw::ActiveClass::of<CourseUserCataloglistEntity>(
      "CourseUserCataloglistEntity", &ActiveObject::activeClass(),
      {{"Id", PropertyKind::Number},
       {"Type", PropertyKind::Number},
       {"Status", PropertyKind::Number},
       {"HasLearn", PropertyKind::Number},
       {"NeedLearn", PropertyKind::Number}});
  return cls;
}

const appfw::ActiveClass& CourseUserCataloglistResponse::activeClass() {
  static const appfw::ActiveClass cls = appfw::ActiveClass::of<CourseUserCataloglistResponse>(
      "CourseUserCataloglistResponse", &ResponeActiveObject::activeClass(),
      {{"Data", PropertyKind::List, "CourseUserCataloglistEntity"}});
  return cls;
}

std::vector<std::shared_ptr<CourseUserCataloglistEntity>> CourseUserCataloglistResponse::Data() const {
  return course_model::objectsOf<CourseUserCataloglistEntity>(value("Data"));
}
