#include "elearning/training/model/TrainRemindEntity.h"

using appfw::PropertyKind;

const appfw::ActiveClass& TrainRemindEntity3::activeClass() {
  static const appfw::ActiveClass cls =
      appfw::ActiveClass::of<TrainRemindEntity3>("TrainRemindEntity3", &ActiveObject::activeClass(),
                                                 {{"Id", PropertyKind::Number},
                                                  {"CreateTime", PropertyKind::Text},
                                                  {"Title", PropertyKind::Text},
                                                  {"Status", PropertyKind::Number}});
  return cls;
}

const appfw::ActiveClass& TrainRemindEntity2::activeClass() {
  static const appfw::ActiveClass cls = appfw::ActiveClass::of<TrainRemindEntity2>(
      "TrainRemindEntity2", &ActiveObject::activeClass(),
      {{"TotalCount", PropertyKind::Number}, {"Items", PropertyKind::List, "TrainRemindEntity3"}});
  return cls;
}

std::vector<std::shared_ptr<TrainRemindEntity3>> TrainRemindEntity2::Items() const {
  std::vector<std::shared_ptr<TrainRemindEntity3>> list;
  for (const auto& item : value("Items").arrayItems())
    if (auto message = item.as<TrainRemindEntity3>()) list.push_back(std::move(message));
  return list;
}

const appfw::ActiveClass& TrainRemindEntity1::activeClass() {
  static const appfw::ActiveClass cls =
      appfw::ActiveClass::of<TrainRemindEntity1>("TrainRemindEntity1", &ResponeActiveObject::activeClass(),
                                                 {{"Data", PropertyKind::Record, "TrainRemindEntity2"}});
  return cls;
}

const appfw::ActiveClass& RemindStateChangeEntity::activeClass() {
  static const appfw::ActiveClass cls = appfw::ActiveClass::of<RemindStateChangeEntity>(
      "RemindStateChangeEntity", &ResponeActiveObject::activeClass(), {{"Result", PropertyKind::Number}});
  return cls;
}
