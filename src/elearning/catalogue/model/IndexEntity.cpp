#include "elearning/catalogue/model/IndexEntity.h"

using appfw::PropertyKind;

const appfw::ActiveClass& IndexResourceEntity::activeClass() {
  static const appfw::ActiveClass cls = appfw::ActiveClass::of<IndexResourceEntity>(
      "IndexResourceEntity", &ActiveObject::activeClass(),
      {{"type", PropertyKind::Text}, {"count", PropertyKind::Text}});
  return cls;
}

const appfw::ActiveClass& IndexCourseEntity::activeClass() {
  static const appfw::ActiveClass cls =
      appfw::ActiveClass::of<IndexCourseEntity>("IndexCourseEntity", &ActiveObject::activeClass(),
                                                {{"id", PropertyKind::Number},
                                                 {"type", PropertyKind::Text},
                                                 {"title", PropertyKind::Text},
                                                 {"zuqdescription", PropertyKind::Text},
                                                 {"logo_url", PropertyKind::Text},
                                                 {"total_hour", PropertyKind::NumberText},
                                                 {"user_hour", PropertyKind::NumberText},
                                                 {"course_type", PropertyKind::Text},
                                                 {"user_choose_status", PropertyKind::Text},
                                                 {"user_count", PropertyKind::NumberText},
                                                 {"resources", PropertyKind::List, "IndexResourceEntity"}});
  return cls;
}

std::string IndexCourseEntity::user_hour() {
  std::string shown = catalogue::normalisedHours(value("user_hour").stringValue());
  setValue("user_hour", plat::Value(shown));
  return shown;
}

const appfw::ActiveClass& IndexEntity::activeClass() {
  static const appfw::ActiveClass cls =
      appfw::ActiveClass::of<IndexEntity>("IndexEntity", &ActiveObject::activeClass(),
                                          {{"id", PropertyKind::Number},
                                           {"type", PropertyKind::Text},
                                           {"title", PropertyKind::Text},
                                           {"courses", PropertyKind::List, "IndexCourseEntity"}});
  return cls;
}

const appfw::ActiveClass& LearningIndexs::activeClass() {
  static const appfw::ActiveClass cls = appfw::ActiveClass::of<LearningIndexs>(
      "LearningIndexs", &ActiveObject::activeClass(), {{"items", PropertyKind::List, "IndexEntity"}});
  return cls;
}
