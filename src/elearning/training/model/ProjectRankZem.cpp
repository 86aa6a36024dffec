#include "elearning/training/model/ProjectRankZem.h"

using appfw::PropertyKind;

const appfw::ActiveClass& LearnRankItemZem::activeClass() {
  static const appfw::ActiveClass cls =
      appfw::ActiveClass::of<LearnRankItemZem>("LearnRankItemZem", &ActiveObject::activeClass(),
                                               {{"user_id", PropertyKind::Text},
                                                {"user_name", PropertyKind::Text},
                                                {"user_logo", PropertyKind::Text},
                                                {"position", PropertyKind::NumberText},
                                                {"number", PropertyKind::Text}});
  return cls;
}

const appfw::ActiveClass& ProjectRankZem::activeClass() {
  static const appfw::ActiveClass cls =
      appfw::ActiveClass::of<ProjectRankZem>("ProjectRankZem", &ActiveObject::activeClass(),
                                             {{"count", PropertyKind::Text},
                                              {"items", PropertyKind::List, "LearnRankItemZem"},
                                              {"value_type", PropertyKind::Text},
                                              {"update_time", PropertyKind::Text},
                                              {"mine", PropertyKind::Object, "LearnRankItemZem"}});
  return cls;
}

std::vector<std::shared_ptr<LearnRankItemZem>> ProjectRankZem::items() const {
  std::vector<std::shared_ptr<LearnRankItemZem>> list;
  for (const auto& item : value("items").arrayItems())
    if (auto row = item.as<LearnRankItemZem>()) list.push_back(std::move(row));
  return list;
}
