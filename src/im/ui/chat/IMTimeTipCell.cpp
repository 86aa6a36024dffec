/*
 * Lays out a chat list row that holds a centred time text or a marker with a line on both sides.
 * The constructor builds the views once; setObj then fills them for a row and works out the
 * label's top from the row before it, and layoutSubviews places the label and the lines from that.
 * cellHeightBeforeObj measures with the same topGap and tipFont, so a change to either moves the
 * height and the drawing together.
 */
#include "im/ui/chat/IMTimeTipCell.h"

#include <algorithm>

#include "im/ui/shell/IMBundleManager.h"

namespace {

plat::Color skinOr(const char* key, const char* fallback) {
  if (const auto color = IMBundleManager::skinColor(key)) return *color;
  return IMBundleManager::colorWithKey(fallback);
}

bool isTimeLine(const IMChatRow* row) {
  return row && std::holds_alternative<std::shared_ptr<IMTimeLine>>(*row);
}
bool isText(const IMChatRow* row) {
  return row && std::holds_alternative<std::string>(*row);
}
// No row before counts as no marker, so the first row of a list gets the 24 gap.
double topGap(const IMChatRow* before) {
  return isTimeLine(before) ? 3 : 24;
}

}  // namespace

IMTimeTipCell::IMTimeTipCell(Style style, std::string reuseIdentifier)
    : plat::TableViewCell(style, std::move(reuseIdentifier)) {
  createView();
  configConstraints();
  setSelectionStyle(SelectionStyle::None);
}

std::shared_ptr<IMTimeTipCell> IMTimeTipCell::cellWithTableView(plat::TableView& table) {
  if (auto cell = std::dynamic_pointer_cast<IMTimeTipCell>(table.dequeueReusableCell(kIdentifier)))
    return cell;
  return std::make_shared<IMTimeTipCell>(Style::Default, kIdentifier);
}

plat::Font IMTimeTipCell::tipFont() {
  return plat::Font::systemFont(IMBundleManager::fontWithKey("character_7").pointSize() +
                                IMBundleManager::getSettingFontIndex() - 1);
}

double IMTimeTipCell::cellHeightBeforeObj(const IMChatRow* before, const IMChatRow* after) {
  return topGap(before) + (isText(after) ? 3 : 8) + tipFont().lineHeight();
}

void IMTimeTipCell::createView() {
  containView_ = std::make_shared<plat::View>();
  containView_->setBackgroundColor(IMBundleManager::colorWithKey("color_7"));
  contentView()->addSubview(containView_);
  tipLabel_ = std::make_shared<plat::Label>();
  tipLabel_->setTextAlignment(plat::TextAlignment::Center);
  tipLabel_->setBackgroundColor(plat::Color::clearColor());
  tipLabel_->setTextColor(skinOr("chat_time_color", "color_4"));
  tipLabel_->setFont(tipFont());
  containView_->addSubview(tipLabel_);
  for (auto* line : {&leftLine_, &rightLine_}) {
    *line = std::make_shared<plat::Label>();
    (*line)->setBackgroundColor(skinOr("chat_time_line_color", "color_9"));
    containView_->addSubview(*line);
  }
}

// A starting value; setObj replaces it once the text and the row before are known.
void IMTimeTipCell::configConstraints() {
  labelTop_ = tipFont().lineHeight() / 2 + 24;
}

void IMTimeTipCell::layoutSubviews() {
  plat::TableViewCell::layoutSubviews();
  const plat::Rect bounds = contentView()->bounds();
  containView_->setFrame(bounds);
  const plat::Size label = tipLabel_->frame().size;
  const plat::Rect tip{{(bounds.size.width - label.width) / 2, labelTop_}, label};
  tipLabel_->setFrame(tip);
  const double lineY = tip.midY() - 0.5;
  // With bounds 320 wide and a label 100 wide, the tip spans 110 to 210: the left line runs from
  // 10 to 105 and the right one from 215 to 310. A long text would make a width negative, which
  // max turns into 0.
  leftLine_->setFrame({{10, lineY}, {std::max(0.0, tip.minX() - 5 - 10), 1}});
  const double rightX = tip.maxX() + 5;
  rightLine_->setFrame({{rightX, lineY}, {std::max(0.0, bounds.size.width - 10 - rightX), 1}});
}

void IMTimeTipCell::setObj(const IMChatRow& row, const IMChatRow* before) {
  if (const auto* text = std::get_if<std::string>(&row)) {
    leftLine_->setHidden(true);
    rightLine_->setHidden(true);
    tipLabel_->setText(*text);
  } else if (const auto* line = std::get_if<std::shared_ptr<IMTimeLine>>(&row); line && *line) {
    leftLine_->setHidden(false);
    rightLine_->setHidden(false);
    tipLabel_->setText((*line)->content.value_or(""));
  }
  const plat::Font font = tipFont();
  tipLabel_->setFont(font);
  tipLabel_->sizeToFit();
  // Puts the label's middle half a point size below the gap: size 12, gap 24 and a label 14 high
  // give 6 + 24 - 7 = 23.
  labelTop_ = font.pointSize() / 2 + topGap(before) - tipLabel_->frame().size.height / 2;
  setNeedsLayout();
}
