/*
 * Creates one separator view, gives it to the table cell as its background and keeps a pointer to
 * it, so the line is later switched by its hidden flag alone.
 */
#include "social/lottery/ui/LTBaseCell.h"

#include "social/lottery/ui/LTSeparateLineView.h"

LTBaseCell::LTBaseCell(const plat::Rect& frame, std::string reuseIdentifier)
    : plat::TableViewCell(Style::Default, std::move(reuseIdentifier)),
      line_(std::make_shared<LTSeparateLineView>()) {
  setSelectionStyle(SelectionStyle::None);
  setFrame(frame);
  line_->setBackgroundColor(plat::Color::clearColor());
  line_->setHidden(true);
  setBackgroundView(line_);
}

void LTBaseCell::setIsHasSeparateLine(bool hasLine) {
  line_->setHidden(!hasLine);
}
