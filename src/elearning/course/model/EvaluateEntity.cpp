#include "elearning/course/model/EvaluateEntity.h"

using appfw::PropertyKind;

const appfw::ActiveClass& EvaluateEntity::activeClass() {
  static const appfw::ActiveClass cls =
      appfw::ActiveClass::of<EvaluateEntity>("EvaluateEntity", &ActiveObject::activeClass(),
                                             {{"id", PropertyKind::Number},
                                              {"content", PropertyKind::Text},
                                              {"star", PropertyKind::Number},
                                              {"crate_time", PropertyKind::Number},
                                              {"user_id", PropertyKind::Number},
                                              {"user_name", PropertyKind::Text},
                                              {"user_logo", PropertyKind::Text}});
  return cls;
}
