#include "elearning/training/model/TrainAuthEntity.h"

using appfw::PropertyKind;

const appfw::ActiveClass& TrainAuthEntity::activeClass() {
  static const appfw::ActiveClass cls =
      appfw::ActiveClass::of<TrainAuthEntity>("TrainAuthEntity", &ActiveObject::activeClass(),
                                              {{"id", PropertyKind::Number},
                                               {"title", PropertyKind::Text},
                                               {"logo_url", PropertyKind::Text},
                                               {"zuqdescription", PropertyKind::Text},
                                               {"resources", PropertyKind::List},
                                               {"is_top", PropertyKind::Number},
                                               {"user_count", PropertyKind::Number},
                                               {"course_count", PropertyKind::Number}});
  return cls;
}

const appfw::ActiveClass& TrainAuthListResponse::activeClass() {
  static const appfw::ActiveClass cls = appfw::ActiveClass::of<TrainAuthListResponse>(
      "TrainAuthListResponse", &ResponeActiveObject::activeClass(),
      {{"items", PropertyKind::List, "TrainAuthEntity"}, {"count", PropertyKind::NumberText}});
  return cls;
}

std::vector<std::shared_ptr<TrainAuthEntity>> TrainAuthListResponse::items() const {
  std::vector<std::shared_ptr<TrainAuthEntity>> list;
  for (const auto& item : value("items").arrayItems())
    if (auto train = item.as<TrainAuthEntity>()) list.push_back(std::move(train));
  return list;
}
