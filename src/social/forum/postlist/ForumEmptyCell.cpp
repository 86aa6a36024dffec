/*
 * Lays out the shared empty-list row from top to bottom, each frame starting from the bottom edge
 * of the one above, so moving the tip line moves everything below it. The full layout also sets
 * the styles and adds the views; the compact one changes frames alone and so needs the full one to
 * have run first.
 */
#include "social/forum/postlist/ForumEmptyCell.h"

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Screen.h"
#include "social/forum/common/ForumComponentHelper.h"
#include "social/forum/postlist/PostListLayout.h"

namespace {

// A key the skin does not know gives gray, still tagged with the key.
plat::Color skinColor(const char* key) {
  return ForumComponentHelper::colorWithKey(key).value_or(plat::Color::grayColor().withKey(key));
}

}  // namespace

// Both sides must match exactly: a 750 x 1334 screen, though larger, gets the offsets of a screen
// that is not tall.
bool ForumEmptyCell::isTallScreen() {
  const plat::Size pixels = plat::Screen::main().currentModeSize();
  return pixels.width == 640 && pixels.height == 1136;
}

// Only makes the views. The layout waits for a separate initSubViews call, because a virtual call
// from this constructor would not reach a derived override.
ForumEmptyCell::ForumEmptyCell(Style style, std::string reuseIdentifier)
    : plat::TableViewCell(style, std::move(reuseIdentifier)),
      topLabel_(std::make_shared<plat::Label>()),
      iconImageView_(std::make_shared<plat::ImageView>()),
      bottomLabel_(std::make_shared<plat::Label>()),
      createButton_(std::make_shared<plat::Button>()) {}

void ForumEmptyCell::initSubViews() {
  setSelectionStyle(SelectionStyle::None);
  const double W = postlist::screenWidth();

  // On a tall screen the tip spans 70 to 90, the picture 110 to 281, the second text 301 to 341
  // and the button 341 to 378.
  topLabel_->setFrame({0, isTallScreen() ? 70.0 : 30.0, W, 20});
  topLabel_->setBackgroundColor(plat::Color::clearColor());
  topLabel_->setFont(plat::Font::systemFont(kFontSize));
  topLabel_->setTextColor(skinColor(kTextColorKey));
  topLabel_->setTextAlignment(plat::TextAlignment::Center);

  iconImageView_->setFrame({0, topLabel_->frame().maxY() + 20, W, 171});
  iconImageView_->setImage(ForumComponentHelper::imageNamed(kPictureImage));

  bottomLabel_->setFrame({0, iconImageView_->frame().maxY() + 20, W, 40});
  bottomLabel_->setFont(plat::Font::systemFont(kFontSize));
  bottomLabel_->setTextColor(skinColor(kTextColorKey));
  bottomLabel_->setBackgroundColor(plat::Color::clearColor());
  bottomLabel_->setTextAlignment(plat::TextAlignment::Center);
  bottomLabel_->setNumberOfLines(0);

  createButton_->setFrame(
      {W / 2 - kButtonWidth / 2, bottomLabel_->frame().maxY(), kButtonWidth, kButtonHeight});
  createButton_->setBackgroundColor(plat::Color::clearColor());
  createButton_->setTitleColor(skinColor(kButtonTitleColorKey));
  createButton_->titleLabel()->setFont(plat::Font::systemFont(kFontSize));
  connectButton();

  for (const plat::ViewPtr& view : {plat::ViewPtr(topLabel_), plat::ViewPtr(iconImageView_),
                                    plat::ViewPtr(bottomLabel_), plat::ViewPtr(createButton_)})
    contentView()->addSubview(view);
}

// On a screen that is not tall the tip spans 10 to 30, the picture 40 to 190, the second text 195
// to 235 and the button 235 to 272.
void ForumEmptyCell::resetSubviewFrame() {
  const double W = postlist::screenWidth();
  topLabel_->setFrame({0, isTallScreen() ? 20.0 : 10.0, W, 20});
  iconImageView_->setFrame({0, topLabel_->frame().maxY() + 10, W, 150});
  bottomLabel_->setFrame({0, iconImageView_->frame().maxY() + 5, W, 40});
  createButton_->setFrame(
      {(W - kButtonWidth) / 2, bottomLabel_->frame().maxY(), kButtonWidth, kButtonHeight});
  connectButton();
}

void ForumEmptyCell::connectButton() {
  // Both layouts call this, so the flag keeps the action from being added twice.
  if (buttonConnected_) return;
  buttonConnected_ = true;
  // The button lives in this cell, which owns it: `this` outlives its action.
  createButton_->addTarget([this](plat::Control&) { onClickCreateButton(); }, plat::kTouchUpInside);
}
