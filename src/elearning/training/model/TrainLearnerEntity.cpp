#include "elearning/training/model/TrainLearnerEntity.h"

using appfw::PropertyKind;

const appfw::ActiveClass& TrainLearnerDetailEntity::activeClass() {
  static const appfw::ActiveClass cls = appfw::ActiveClass::of<TrainLearnerDetailEntity>(
      "TrainLearnerDetailEntity", &ActiveObject::activeClass(),
      {{"user_id", PropertyKind::Text},
       {"user_name", PropertyKind::Text},
       {"user_logo", PropertyKind::Text}});
  return cls;
}

const appfw::ActiveClass& TrainLearnerEntity::activeClass() {
  static const appfw::ActiveClass cls =
      appfw::ActiveClass::of<TrainLearnerEntity>("TrainLearnerEntity", &ActiveObject::activeClass(),
                                                 {{"count", PropertyKind::Text},
                                                  {"items", PropertyKind::List, "TrainLearnerDetailEntity"},
                                                  {"offset", PropertyKind::Text}});
  return cls;
}

std::vector<std::shared_ptr<TrainLearnerDetailEntity>> TrainLearnerEntity::items() const {
  std::vector<std::shared_ptr<TrainLearnerDetailEntity>> list;
  for (const auto& item : value("items").arrayItems())
    if (auto row = item.as<TrainLearnerDetailEntity>()) list.push_back(std::move(row));
  return list;
}
