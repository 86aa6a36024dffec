/*
 * Keeps a button's content per control state in maps and mirrors the current state's share into a
 * label and an image view. The content setters and the state and tint callbacks all end in
 * refreshContent(), which fills both children, attaches or detaches them and asks for layout.
 * layoutSubviews() then places the children, and sizeThatFits() measures the same content without
 * touching them.
 */
#include "platform/ui/Button.h"

#include <algorithm>
#include <cmath>

namespace plat {

Button::Button(Rect frame, Type type)
    : Control(frame),
      type_(type),
      titleLabel_(std::make_shared<Label>()),
      imageView_(std::make_shared<ImageView>()) {
  setOpaque(false);
  titleLabel_->setFont(Font::systemFont(Font::kButtonFontSize));
  titleLabel_->setTextAlignment(TextAlignment::Center);
  titleLabel_->setLineBreakMode(LineBreakMode::TruncateMiddle);
  // A normal-state colour exists from the start, and the lookup for a state without its own colour
  // ends at this entry.
  titleColors_[kStateNormal] = type == Type::Custom ? Color::whiteColor() : Color::systemBlueColor();
}

void Button::setTitle(std::string title, unsigned state) {
  titles_[state] = std::move(title);
  refreshContent();
}

std::string Button::titleForState(unsigned state) const {
  // An attributed title wins over a plain one, even when it is only the normal state's and the
  // plain one was set for this very state.
  if (const auto* a = lookup(attributedTitles_, state)) return a->string();
  const auto* t = lookup(titles_, state);
  return t ? *t : std::string();
}

void Button::setAttributedTitle(std::optional<AttributedString> title, unsigned state) {
  if (title) {
    attributedTitles_[state] = std::move(*title);
  } else {
    attributedTitles_.erase(state);
  }
  refreshContent();
}

std::optional<AttributedString> Button::attributedTitleForState(unsigned state) const {
  const auto* a = lookup(attributedTitles_, state);
  return a ? std::optional<AttributedString>(*a) : std::nullopt;
}

void Button::setTitleColor(Color color, unsigned state) {
  titleColors_[state] = std::move(color);
  refreshContent();
}

Color Button::titleColorForState(unsigned state) const {
  const auto* c = lookup(titleColors_, state);
  if (c) return *c;
  return type_ == Type::Custom ? Color::whiteColor() : tintColor();
}

void Button::setImage(Image image, unsigned state) {
  images_[state] = std::move(image);
  refreshContent();
}

Image Button::imageForState(unsigned state) const {
  const auto* i = lookup(images_, state);
  return i ? *i : Image();
}

void Button::setBackgroundImage(Image image, unsigned state) {
  backgroundImages_[state] = std::move(image);
  refreshContent();
}

Image Button::backgroundImageForState(unsigned state) const {
  const auto* i = lookup(backgroundImages_, state);
  return i ? *i : Image();
}

void Button::stateDidChange() {
  refreshContent();
}

void Button::tintColorDidChange() {
  refreshContent();
}

void Button::refreshContent() {
  const unsigned s = state();
  if (auto a = attributedTitleForState(s)) {
    titleLabel_->setAttributedText(std::move(a));
  } else {
    titleLabel_->setText(titleForState(s));
  }
  titleLabel_->setTextColor(titleColorForState(s));
  imageView_->setImage(imageForState(s));
  // Read back from the children, so both must be filled before this point.
  const bool hasTitle = !titleLabel_->text().empty();
  const bool hasImage = !imageView_->image().isEmpty();
  // A child is added or removed only when its parent is not the wanted one, so a refresh with the
  // same content leaves the subview order alone.
  if (hasImage && imageView_->superviewPtr() != this) addSubview(imageView_);
  if (!hasImage && imageView_->superviewPtr() == this) imageView_->removeFromSuperview();
  if (hasTitle && titleLabel_->superviewPtr() != this) addSubview(titleLabel_);
  if (!hasTitle && titleLabel_->superviewPtr() == this) titleLabel_->removeFromSuperview();
  setNeedsLayout();
  setNeedsDisplay();
}

Size Button::titleSize() const {
  if (titleLabel_->text().empty()) return {0, 0};
  return titleLabel_->sizeThatFits({0, 0});
}

void Button::layoutSubviews() {
  const Rect content = insetRect(bounds(), contentInsets_);
  const Image img = currentImage();
  Size is{img.isEmpty() ? 0 : img.width(), img.isEmpty() ? 0 : img.height()};
  // A button of a picture alone shows a picture larger than itself made smaller to fit it, its
  // proportions kept, as the phone's does (a chosen photo on a small picture button).
  if (titleLabel_->text().empty() && content.width() > 0 && content.height() > 0 &&
      (is.width > content.width() || is.height > content.height())) {
    // The smaller ratio keeps both sides inside: an 88 by 66 picture in a 44 by 44 content area
    // has ratios 0.5 and 0.67, and is laid out at 44 by 33.
    const double scale = std::min(content.width() / is.width, content.height() / is.height);
    is = {is.width * scale, is.height * scale};
  }
  Size ts = titleSize();
  // The image takes its width first and the title gets what is left, which is zero when the image
  // fills the content.
  const double fits = std::max(0.0, content.width() - is.width);
  // A title that may take more lines wraps within the button, as the phone's does ("使用视 / 频"
  // in a round button), rather than being cut on one line.
  if (ts.width > fits && titleLabel_->numberOfLines() != 1 && fits > 0)
    ts = titleLabel_->sizeThatFits({fits, 0});
  ts.width = std::min(ts.width, fits);
  const double total = is.width + ts.width;
  // Centred by default: content 100 wide from 0, an image of 20 and a title of 50 total 70, so x
  // is 15.
  double x = content.minX() + (content.width() - total) / 2;
  const auto align = contentHorizontalAlignment();
  if (align == ContentHorizontalAlignment::Left || align == ContentHorizontalAlignment::Fill)
    x = content.minX();
  if (align == ContentHorizontalAlignment::Right) x = content.maxX() - total;
  // An inset pair of left 10 and right 0 moves centred content by 5, left-aligned content by 10
  // and right-aligned content by 0.
  auto shift = [&](const EdgeInsets& in) -> Point {
    double dx = (in.left - in.right) / 2;
    if (align == ContentHorizontalAlignment::Left || align == ContentHorizontalAlignment::Fill) dx = in.left;
    if (align == ContentHorizontalAlignment::Right) dx = -in.right;
    return {dx, (in.top - in.bottom) / 2};
  };
  const Point si = shift(imageInsets_);
  const Point st = shift(titleInsets_);
  imageView_->setFrame({{x + si.x, content.midY() - is.height / 2 + si.y}, is});
  // Negative title insets widen the title's room, as they do on the phone: a title moved under
  // its image ("more" panel buttons) keeps its whole width about the same centre.
  const double room = std::max(ts.width, ts.width - titleInsets_.left - titleInsets_.right);
  const double shown = std::min(titleSize().width, room);
  // The middle of the title's cut slot, so a widened label grows equally to both sides.
  const double centre = x + is.width + st.x + ts.width / 2;
  titleLabel_->setFrame({{centre - shown / 2, content.midY() - ts.height / 2 + st.y}, {shown, ts.height}});
}

// The offered size is ignored, and title and image insets add nothing. A 20 by 20 image, a 50 by
// 18 title and content insets of 5 on each side give 80 by 30.
Size Button::sizeThatFits(Size) const {
  const Image img = currentImage();
  const Size is{img.isEmpty() ? 0 : img.width(), img.isEmpty() ? 0 : img.height()};
  const Size ts = titleSize();
  return {is.width + ts.width + contentInsets_.left + contentInsets_.right,
          std::max(is.height, ts.height) + contentInsets_.top + contentInsets_.bottom};
}

// A button without a title is described by its image's name, and one with neither by an empty
// string.
std::string Button::displayText() const {
  const std::string t = currentTitle();
  if (!t.empty()) return t;
  const Image img = currentImage();
  return img.name().empty() ? "" : "image " + img.name();
}

}  // namespace plat
