/*
 * Builds the views shared by post cells: face, name, time and tags. initSubViews creates and
 * styles them without giving them frames, and taps on the face or the name are routed to the click
 * methods. The drawing and click methods here do nothing, and the drawing ones return 0.
 */
#include "social/forum/detail/PostBaseCell.h"

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Shared.h"
#include "social/forum/common/ForumComponentHelper.h"

namespace {

// A tag keeps the label's default text colour when the colour key yields none.
std::shared_ptr<plat::Label> tagLabel(double fontSize) {
  auto label = std::make_shared<plat::Label>();
  label->setFont(plat::Font::systemFont(fontSize));
  if (const auto color = ForumComponentHelper::colorWithKey(PostBaseCell::kTagTextColorKey))
    label->setTextColor(*color);
  label->setTextAlignment(plat::TextAlignment::Center);
  return label;
}

}  // namespace

PostBaseCell::PostBaseCell(Style style, std::string reuseIdentifier)
    : plat::TableViewCell(style, std::move(reuseIdentifier)) {}

// Needs a cell already owned by a shared_ptr, so it can't run from the constructor. Call it once
// per cell: a second call would add another set of views on top of the first.
void PostBaseCell::initSubViews() {
  setSelectionStyle(SelectionStyle::None);
  setBackgroundColor(plat::Color::clearColor());
  setUserInteractionEnabled(true);
  // The tap closures hold the cell weakly. The cell owns the views, they own the recognizers and
  // those own the closures, so a strong reference would form a cycle and keep the cell alive for
  // good.
  std::weak_ptr<PostBaseCell> weak = plat::shared(this);

  faceImageView_ = std::make_shared<plat::ImageView>();
  faceImageView_->setUserInteractionEnabled(true);
  auto faceTap = std::make_shared<plat::TapGestureRecognizer>();
  faceTap->addTarget([weak](plat::GestureRecognizer& recognizer) {
    if (const auto self = weak.lock()) self->onFaceImageClick(recognizer);
  });
  faceImageView_->addGestureRecognizer(faceTap);

  nameLabel_ = std::make_shared<plat::Label>();
  nameLabel_->setBackgroundColor(plat::Color::clearColor());
  nameLabel_->setFont(plat::Font::systemFont(15));
  nameLabel_->setTextColor(plat::Color::rgb255(90, 80, 67));
  nameLabel_->setTextAlignment(plat::TextAlignment::Left);
  nameLabel_->setUserInteractionEnabled(true);
  auto nameTap = std::make_shared<plat::TapGestureRecognizer>();
  nameTap->addTarget([weak](plat::GestureRecognizer& recognizer) {
    if (const auto self = weak.lock()) self->onNameLableClick(recognizer);
  });
  nameLabel_->addGestureRecognizer(nameTap);

  timeLabel_ = std::make_shared<plat::Label>();
  timeLabel_->setBackgroundColor(plat::Color::clearColor());
  timeLabel_->setFont(plat::Font::systemFont(10));
  // A secondary grey dark enough to read on the cell's pale ground; a lighter one faded away.
  timeLabel_->setTextColor(plat::Color::rgb255(129, 129, 129));
  timeLabel_->setTextAlignment(plat::TextAlignment::Left);

  landlord_ = tagLabel(10);
  if (const auto color = ForumComponentHelper::colorWithKey(kLandlordColorKey))
    landlord_->setBackgroundColor(*color);
  landlord_->layer().setCornerRadius(2);
  // Keeps the background inside the rounded corners.
  landlord_->setClipsToBounds(true);

  typeOfPosts_ = tagLabel(12);
  // Zero lines means no limit, so a long tag wraps instead of being cut.
  typeOfPosts_->setNumberOfLines(0);
  typeOfPosts_honour_ = tagLabel(12);
  typeOfPosts_honour_->setNumberOfLines(0);

  for (const plat::ViewPtr& view : std::initializer_list<plat::ViewPtr>{
           faceImageView_, nameLabel_, timeLabel_, landlord_, typeOfPosts_, typeOfPosts_honour_})
    addSubview(view);
}

double PostBaseCell::drawCellWithData(const plat::Value& /*data*/) {
  return 0;
}

double PostBaseCell::drawSendingCellWithData(const plat::Value& /*data*/) {
  return 0;
}

double PostBaseCell::drawPersonInfoPart() {
  return 0;
}

void PostBaseCell::onFaceImageClick(plat::GestureRecognizer& /*recognizer*/) {}

void PostBaseCell::onNameLableClick(plat::GestureRecognizer& /*recognizer*/) {}
