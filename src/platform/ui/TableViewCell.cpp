/*
 * Builds a table row from nested views and places them by hand. The background views and the
 * accessory are direct subviews of the cell, while the image view and labels sit inside the
 * content view and are measured from its edges. Setters store their value and request a layout,
 * and layoutSubviews later turns the stored state into frames. The selected and highlighted flags
 * act together: either one lights the labels and reveals the selected background.
 */
#include "platform/ui/TableViewCell.h"

#include <algorithm>

namespace plat {

TableViewCell::TableViewCell(Style style, std::string reuseIdentifier)
    : View(Rect{{0, 0}, {320, 44}}),
      style_(style),
      reuseIdentifier_(std::move(reuseIdentifier)),
      contentView_(std::make_shared<View>(Rect{{0, 0}, {320, 44}})),
      textLabel_(std::make_shared<Label>()),
      imageView_(std::make_shared<ImageView>()) {
  setBackgroundColor(Color::whiteColor());
  contentView_->setAutoresizingMask(kFlexibleSize);
  addSubview(contentView_);
  contentView_->addSubview(imageView_);
  contentView_->addSubview(textLabel_);
  // The detail label stays null in the default style, so code that runs for every style tests it
  // first. layoutSubviews uses it untested only in the cases for the other styles.
  if (style != Style::Default) {
    detailTextLabel_ = std::make_shared<Label>();
    if (style == Style::Subtitle) detailTextLabel_->setFont(Font::systemFont(12));
    if (style == Style::Value1) {
      detailTextLabel_->setTextColor(Color::grayColor());
      detailTextLabel_->setTextAlignment(TextAlignment::Right);
    }
    if (style == Style::Value2) {
      textLabel_->setTextColor(Color::systemBlueColor());
      textLabel_->setFont(Font::boldSystemFont(12));
      textLabel_->setTextAlignment(TextAlignment::Right);
    }
    contentView_->addSubview(detailTextLabel_);
  }
}

void TableViewCell::setAccessoryView(ViewPtr view) {
  if (accessoryView_) accessoryView_->removeFromSuperview();
  accessoryView_ = std::move(view);
  if (accessoryView_) addSubview(accessoryView_);
  setNeedsLayout();
}

void TableViewCell::setBackgroundView(ViewPtr view) {
  if (backgroundView_) backgroundView_->removeFromSuperview();
  backgroundView_ = std::move(view);
  // Index 0 puts the view behind everything, and pushes a selected background already there up to
  // index 1.
  if (backgroundView_) insertSubview(backgroundView_, 0);
  setNeedsLayout();
}

void TableViewCell::setSelectedBackgroundView(ViewPtr view) {
  if (selectedBackgroundView_) selectedBackgroundView_->removeFromSuperview();
  selectedBackgroundView_ = std::move(view);
  if (selectedBackgroundView_) {
    // Directly above the background view when there is one, and still behind the content. The view
    // may arrive while the cell is already selected, so its visibility is set here too.
    insertSubview(selectedBackgroundView_, backgroundView_ ? 1 : 0);
    selectedBackgroundView_->setHidden(!(selected_ || highlighted_));
  }
  setNeedsLayout();
}

void TableViewCell::setSelected(bool selected, bool) {
  selected_ = selected;
  // Combined with the other flag, so deselecting a cell that is still highlighted leaves its
  // labels lit.
  textLabel_->setHighlighted(selected || highlighted_);
  if (detailTextLabel_) detailTextLabel_->setHighlighted(selected || highlighted_);
  if (selectedBackgroundView_) selectedBackgroundView_->setHidden(!(selected_ || highlighted_));
}

void TableViewCell::setHighlighted(bool highlighted, bool) {
  highlighted_ = highlighted;
  textLabel_->setHighlighted(selected_ || highlighted);
  if (detailTextLabel_) detailTextLabel_->setHighlighted(selected_ || highlighted);
  if (selectedBackgroundView_) selectedBackgroundView_->setHidden(!(selected_ || highlighted_));
}

void TableViewCell::setEditing(bool editing, bool) {
  editing_ = editing;
  setNeedsLayout();
}

void TableViewCell::layoutSubviews() {
  const Rect b = bounds();
  double accessory = 0;
  if (accessoryView_) {
    accessory = accessoryView_->frame().width() + 15;
    const Rect f = accessoryView_->frame();
    accessoryView_->setFrame({{b.maxX() - 15 - f.width(), b.midY() - f.height() / 2}, f.size});
  } else if (accessoryType_ != AccessoryType::None) {
    accessory = 33;
  }
  // The content view is sized before its bounds are read below, since the labels depend on the new
  // width. A 320-point cell with a checkmark gives 320 - 33 = 287. The clamp keeps a cell narrower
  // than its accessory from getting a negative width.
  contentView_->setFrame({{0, 0}, {std::max(0.0, b.width() - accessory), b.height()}});
  if (backgroundView_) backgroundView_->setFrame(b);
  if (selectedBackgroundView_) selectedBackgroundView_->setFrame(b);
  const Rect c = contentView_->bounds();
  const double indent = 10.0 * static_cast<double>(indentationLevel_);
  double x = 15 + indent;
  const Image& img = imageView_->image();
  // An image moves the text start along and an empty one does not. At indentation level 2 the text
  // starts at 35, or at 80 after an image 30 points wide.
  if (!img.isEmpty()) {
    imageView_->setFrame({{x, c.midY() - img.height() / 2}, {img.width(), img.height()}});
    x += img.width() + 15;
  } else {
    imageView_->setFrame({{x, c.midY()}, {0, 0}});
  }
  const double right = c.maxX() - 15;
  const double width = std::max(0.0, right - x);
  const Size ts = textLabel_->sizeThatFits({width, 0});
  switch (style_) {
    case Style::Default:
      textLabel_->setFrame({{x, 0}, {width, c.height()}});
      break;
    case Style::Subtitle: {
      const Size ds = detailTextLabel_->sizeThatFits({width, 0});
      // Centres the two labels as one block. With heights 20 and 15 in a 44-point row, the block
      // starts at 22 - 17.5 = 4.5 and the detail at 24.5.
      const double top = c.midY() - (ts.height + ds.height) / 2;
      textLabel_->setFrame({{x, top}, {width, ts.height}});
      detailTextLabel_->setFrame({{x, top + ts.height}, {width, ds.height}});
      break;
    }
    case Style::Value1: {
      const Size ds = detailTextLabel_->sizeThatFits({width, 0});
      // The title takes only the width it needs, capped at the room available, and the detail is
      // placed back from the right edge by its own width.
      textLabel_->setFrame({{x, c.midY() - ts.height / 2}, {std::min(ts.width, width), ts.height}});
      detailTextLabel_->setFrame({{right - ds.width, c.midY() - ds.height / 2}, ds});
      break;
    }
    case Style::Value2: {
      // The title ends at 91 whatever its start, and the detail begins at 97, which leaves a fixed
      // gap of 6 points.
      textLabel_->setFrame({{x, c.midY() - ts.height / 2}, {91 - x, ts.height}});
      const Size ds = detailTextLabel_->sizeThatFits({right - 97, 0});
      detailTextLabel_->setFrame({{97, c.midY() - ds.height / 2}, {std::max(0.0, right - 97), ds.height}});
      break;
    }
  }
}

// Joins title and detail as "Name / 42". With an empty title the separator is dropped and only
// "42" remains.
std::string TableViewCell::displayText() const {
  std::string t = textLabel_->text();
  if (detailTextLabel_ && !detailTextLabel_->text().empty())
    t += (t.empty() ? "" : " / ") + detailTextLabel_->text();
  return t;
}

}  // namespace plat
