/*
 * Builds the label and the rule once, sized from the main screen's width, so a later draw replaces
 * only the label's text.
 */
#include "social/forum/detail/PostTopicFromCell.h"

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Screen.h"
#include "social/forum/common/ForumComponentHelper.h"

PostTopicFromCell::PostTopicFromCell(Style style, std::string reuseIdentifier)
    : plat::TableViewCell(style, std::move(reuseIdentifier)) {
  const double width = plat::Screen::main().bounds().size.width;
  setBackgroundColor(plat::Color::clearColor());
  // The label starts at 20 and is 35 narrower than the screen, which leaves 15 free on the right:
  // on a 320 wide screen it spans 20 to 305.
  label_ = std::make_shared<plat::Label>(plat::Rect{20, 0, width - 35, kHeight});
  label_->setBackgroundColor(plat::Color::clearColor());
  label_->setFont(plat::Font::systemFont(15));
  label_->setTextAlignment(plat::TextAlignment::Left);
  if (const auto color = ForumComponentHelper::colorWithKey(kLabelColorKey)) label_->setTextColor(*color);
  lineView_ = std::make_shared<plat::View>(plat::Rect{0, 0, width, 1});
  if (const auto color = ForumComponentHelper::colorWithKey(kLineColorKey))
    lineView_->setBackgroundColor(*color);
  addSubview(label_);
  addSubview(lineView_);
}

void PostTopicFromCell::drawCellWithData(const std::string& text) {
  label_->setText(text);
}
