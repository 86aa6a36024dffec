#pragma once
// The layout the course brief's description and pass-condition rows share: a title line over a
// wrapping text, coloured by the skin. Private to the course views.

#include <memory>
#include <string>
#include <utility>

#include "elearning/shell/ui/ElearningResources.h"
#include "elearning/shell/ui/SkinManage.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

namespace brief_rows {

// Adds the title and the text label to the cell (320 × 80) and answers them.
inline std::pair<std::shared_ptr<plat::Label>, std::shared_ptr<plat::Label>> build(
    plat::TableViewCell& cell) {
  cell.setFrame({{0, 0}, {320, 80}});
  auto title = std::make_shared<plat::Label>(plat::Rect{{15, 10}, {290, 20}});
  title->setFont(plat::Font::systemFont(15));
  auto text = std::make_shared<plat::Label>(plat::Rect{{15, 36}, {290, 36}});
  text->setFont(plat::Font::systemFont(13));
  text->setNumberOfLines(0);
  cell.contentView()->addSubview(title);
  cell.contentView()->addSubview(text);
  return {title, text};
}

// The skin's colours, and the title's text of `titleKey`.
inline void style(const std::shared_ptr<plat::Label>& title, const std::shared_ptr<plat::Label>& text,
                  const std::string& titleKey) {
  const auto& scheme = SkinManage::shareInstance()->colorScheme();
  if (title) {
    title->setTextColor(scheme.elearningTableCellTitleColor);
    title->setText(localStringByKey(titleKey));
  }
  if (text) text->setTextColor(scheme.elearningTableCellSubTitleColor);
}

}  // namespace brief_rows
