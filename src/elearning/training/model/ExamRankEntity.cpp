/*
 * Describes a ranking page for reading by name and collects its rows. The response is the page
 * itself, with no Data level around it, so ExamRankModel reads the count, the rows and the
 * learner's own row straight from it.
 */
#include "elearning/training/model/ExamRankEntity.h"

using appfw::PropertyKind;

const appfw::ActiveClass& ExamRankItemEntity::activeClass() {
  static const appfw::ActiveClass cls =
      appfw::ActiveClass::of<ExamRankItemEntity>("ExamRankItemEntity", &ActiveObject::activeClass(),
                                                 {{"user_id", PropertyKind::Text},
                                                  {"user_name", PropertyKind::Text},
                                                  {"user_logo", PropertyKind::Text},
                                                  {"position", PropertyKind::NumberText},
                                                  {"score", PropertyKind::Text},
                                                  {"cost_second", PropertyKind::Text}});
  return cls;
}

const appfw::ActiveClass& ExamRankEntity::activeClass() {
  // items is a list and mine a single object of the same row class, so the learner's own row is
  // read with the same accessors as a listed one.
  static const appfw::ActiveClass cls =
      appfw::ActiveClass::of<ExamRankEntity>("ExamRankEntity", &ActiveObject::activeClass(),
                                             {{"count", PropertyKind::Text},
                                              {"items", PropertyKind::List, "ExamRankItemEntity"},
                                              {"mine", PropertyKind::Object, "ExamRankItemEntity"},
                                              {"offset", PropertyKind::Text}});
  return cls;
}

std::vector<std::shared_ptr<ExamRankItemEntity>> ExamRankEntity::items() const {
  std::vector<std::shared_ptr<ExamRankItemEntity>> list;
  // An entry that is not a row is skipped, so the number of rows can be lower than the list sent.
  for (const auto& item : value("items").arrayItems())
    if (auto row = item.as<ExamRankItemEntity>()) list.push_back(std::move(row));
  return list;
}
