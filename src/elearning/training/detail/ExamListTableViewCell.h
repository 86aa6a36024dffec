#pragma once
// One exam of the learner on a train's exam page: its title with the result beside it, a line
// per hour condition (icon, course name cut in the middle, hours learned of hours asked or
// "finished"), and its period. The exam page makes it by class name and reaches it through
// "setExamEntity:" and "calculateExamListTableViewCellHeight:".

#include <memory>
#include <string>

#include "elearning/exam/service/ExamEntity.h"
#include "platform/ui/TableViewCell.h"

class ExamListTableViewCell : public plat::TableViewCell {
 public:
  static constexpr const char* kClassName = "ExamListTableViewCell";

  ExamListTableViewCell() : plat::TableViewCell(Style::Default, kClassName) {}
  std::string className() const override { return kClassName; }
  static const plat::SelectorTable& classSelectors();
  const plat::SelectorTable* selectorTable() const override { return &classSelectors(); }

  const std::shared_ptr<ExamEntity>& examEntity() const { return examEntity_; }
  // Keeps the exam and lays the cell out anew.
  void setExamEntity(std::shared_ptr<ExamEntity> exam);
  // The row height of the exam (0 for none); an exam without a title gets an empty one.
  static double calculateExamListTableViewCellHeight(const std::shared_ptr<ExamEntity>& exam);

  // The hours as the learning lists write them ("%d" within 0.001 of the whole part, else "%.2f").
  static std::string hoursText(double hours);

 private:
  void initUI();
  plat::Value setExamSelector(const plat::Value& caller, const plat::Value& param);
  plat::Value heightSelector(const plat::Value& caller, const plat::Value& param);

  std::shared_ptr<ExamEntity> examEntity_;
};
