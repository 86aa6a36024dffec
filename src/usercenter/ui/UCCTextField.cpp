/*
 * Builds a skinned form field: the constructor applies colours, font and clear button once, and
 * the two rect overrides inset the text. The rules under and above the field are layers made on
 * demand, which the layout pass attaches.
 */
#include "usercenter/ui/UCCTextField.h"

#include "usercenter/ui/UCCColor.h"
#include "usercenter/ui/UCCImage.h"

UCCTextField::UCCTextField(plat::Rect frame) : plat::TextField(frame) {
  setClipsToBounds(true);
  setBackgroundColor(UCCColor::colorWithKey("UCCTextFieldBackgroundColor"));
  // Applied only when the skin yields a colour; otherwise the base field's text colour stays.
  if (const auto color = UCCColor::colorWithKey("UCCTextFieldTextColor")) setTextColor(*color);
  setFont(plat::Font::systemFont(kFontSize));
  setClearButtonMode(ViewMode::WhileEditing);
  const plat::Image cross = UCCImage::imageNamed("delete.png");
  setClearButtonImage(cross, plat::kStateNormal);
  setClearButtonImage(cross, plat::kStateHighlighted);
}

void UCCTextField::setPlaceholder(std::string placeholder) {
  plat::TextField::setPlaceholder(std::move(placeholder));
  // The colour goes on after the text, so every new placeholder gets the skin's colour again.
  setPlaceholderColor(UCCColor::colorWithKey("UCCTextFieldPlaceHolderTextColor"));
}

plat::Rect UCCTextField::textRectForBounds(const plat::Rect& bounds) const {
  const plat::Rect standard = plat::TextField::textRectForBounds(bounds);
  // A standard width of 200 becomes 170, starting 15 further right; below 30 the width stops at 0
  // instead of going negative.
  return {{standard.x() + kTextInset, standard.y()},
          {std::max(0.0, standard.width() - 2 * kTextInset), standard.height()}};
}

plat::Rect UCCTextField::editingRectForBounds(const plat::Rect& bounds) const {
  const plat::Rect standard = plat::TextField::editingRectForBounds(bounds);
  return {{standard.x() + kTextInset, standard.y()},
          {std::max(0.0, standard.width() - 2 * kTextInset), standard.height()}};
}

void UCCTextField::layoutSubviews() {
  plat::TextField::layoutSubviews();
  // Layout can run many times; the getters keep handing back the same layers, so no new rules pile
  // up.
  if (isFirstField_) layer().addSublayer(topLineLayer());
  layer().addSublayer(bottomLineLayer());
}

const std::shared_ptr<plat::Layer>& UCCTextField::topLineLayer() {
  if (!topLineLayer_) topLineLayer_ = lineLayer(0);
  return topLineLayer_;
}

const std::shared_ptr<plat::Layer>& UCCTextField::bottomLineLayer() {
  // One point above the lower edge, because the constructor clips to bounds: a field 44 high gets
  // its rule at y 43.
  if (!bottomLineLayer_) bottomLineLayer_ = lineLayer(frame().height() - 1);
  return bottomLineLayer_;
}

std::shared_ptr<plat::Layer> UCCTextField::lineLayer(double y) const {
  auto line = std::make_shared<plat::Layer>();
  line->setBorderColor(UCCColor::colorWithKey("UCCSegmentLineBackgroundColor"));
  line->setBorderWidth(1);
  line->setFrame({{0, y}, {frame().width(), 1}});
  return line;
}
