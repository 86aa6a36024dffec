#include "elearning/course/model/EvaluateItemEntity.h"

#include "elearning/course/model/CourseModelSupport.h"

using appfw::PropertyKind;

const appfw::ActiveClass& EvaluateItemEntity::activeClass() {
  static const appfw::ActiveClass cls =
      appfw::ActiveClass::of<EvaluateItemEntity>("EvaluateItemEntity", &ActiveObject::activeClass(),
                                                 {{"id", PropertyKind::Text},
                                                  {"content", PropertyKind::Text},
                                                  {"star", PropertyKind::Number},
                                                  {"create_time", PropertyKind::Text},
                                                  {"user_id", PropertyKind::Number},
                                                  {"user_name", PropertyKind::Text},
                                                  {"user_logo", PropertyKind::Text}});
  return cls;
}

const appfw::ActiveClass& EvaluateItemsEntityResponse::activeClass() {
  static const appfw::ActiveClass cls = appfw::ActiveClass::of<EvaluateItemsEntityResponse>(
      "EvaluateItemsEntityResponse", &ResponeActiveObject::activeClass(),
      {{"count", PropertyKind::Number}, {"items", PropertyKind::List, "EvaluateItemEntity"}});
  return cls;
}

std::vector<std::shared_ptr<EvaluateItemEntity>> EvaluateItemsEntityResponse::items() const {
  return course_model::objectsOf<EvaluateItemEntity>(value("items"));
}
