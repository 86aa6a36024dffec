#pragma once
// The base of the lottery's table cells: no selection highlight, and a dashed separator as the
// background view, hidden until the cell asks for it.

#include <memory>
#include <string>

#include "platform/ui/TableViewCell.h"

class LTSeparateLineView;

class LTBaseCell : public plat::TableViewCell {
 public:
  LTBaseCell(const plat::Rect& frame, std::string reuseIdentifier);
  std::string className() const override { return "LTBaseCell"; }

  void setIsHasSeparateLine(bool hasLine);
  std::shared_ptr<LTSeparateLineView> separateLineView() const { return line_; }

 private:
  std::shared_ptr<LTSeparateLineView> line_;
};
