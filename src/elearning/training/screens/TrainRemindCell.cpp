#include "elearning/training/screens/TrainRemindCell.h"

#include <algorithm>

#include "elearning/shell/ui/ElearningResources.h"
#include "elearning/training/screens/TrainScreenChrome.h"
#include "platform/ui/Font.h"
#include "platform/ui/TextMetrics.h"

TrainRemindCell::TrainRemindCell() : plat::TableViewCell(Style::Default, kReuseIdentifier) {
  setSelectionStyle(SelectionStyle::None);
  tishiImage_ = std::make_shared<plat::ImageView>(imageFrombundle("common_remind_red"));
  labContent_ = std::make_shared<plat::Label>();
  labContent_->setFont(plat::Font::systemFont(15));
  labContent_->setTextColor(trainscreens::hexColor(0x333333));
  labContent_->setNumberOfLines(0);
  labContent_->setLineBreakMode(plat::LineBreakMode::TruncateTail);
  labTime_ = std::make_shared<plat::Label>();
  labTime_->setFont(plat::Font::systemFont(11));
  // A grey a person can still read on the white row (over 3:1), lighter than the title.
  labTime_->setTextColor(trainscreens::hexColor(0x888888));
  mySeparatorView_ = std::make_shared<plat::ImageView>(imageFrombundle("separator.png"));
  mySeparatorView_->setContentMode(plat::ContentMode::ScaleToFill);
  for (const auto& view :
       {std::static_pointer_cast<plat::View>(tishiImage_), std::static_pointer_cast<plat::View>(labContent_),
        std::static_pointer_cast<plat::View>(labTime_),
        std::static_pointer_cast<plat::View>(mySeparatorView_)})
    contentView()->addSubview(view);
}

double TrainRemindCell::titleHeight(const std::string& title, double rowWidth) {
  // The whole text's height, capped: a bounded layout would stop at whole lines short of the
  // cap, and the label cuts what does not fit anyway. Measured at the width the label gets.
  const double width = std::max(0.0, rowWidth - kTextLeft - kRightMargin);
  const double whole = plat::TextMetrics::boundingSize(title, plat::Font::systemFont(15), width).height;
  return std::min(whole, kTextMaxHeight);
}

void TrainRemindCell::fill(const std::string& title, const std::string& timeText, bool unread) {
  const double width = frame().size.width;
  const double h = titleHeight(title, width);
  const double textWidth = std::max(0.0, width - kTextLeft - kRightMargin);
  labContent_->setText(title);
  labContent_->setFrame({{kTextLeft, 15}, {textWidth, h}});
  labTime_->setText(timeText);
  labTime_->setFrame({{kTextLeft, h + 27}, {textWidth, 12}});
  const double row = h + 49;
  plat::Rect cellFrame = frame();
  cellFrame.size.height = row;
  setFrame(cellFrame);
  const plat::Image dot = tishiImage_->image();
  tishiImage_->setFrame({{9, 20}, {dot.width(), dot.height()}});
  tishiImage_->setHidden(!unread);
  // From under the text to the row's right edge, not past it.
  mySeparatorView_->setFrame({{kTextLeft, row - 0.5}, {std::max(0.0, width - kTextLeft), 0.5}});
}
