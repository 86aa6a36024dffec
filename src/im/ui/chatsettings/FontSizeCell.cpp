/*
 * Draws one chat bubble with an avatar beside it, in the font size that the user defaults hold.
 * build creates the fixed views; setModel measures the text at the current step, sizes the bubble
 * around it, puts both on the side the type asks for and records the row height in calHeight. The
 * step is read only inside setModel, so a cell keeps its old size until setModel runs again. No
 * table is needed for that, which lets a spare cell serve for measuring.
 */
#include "im/ui/chatsettings/FontSizeCell.h"

#include <algorithm>

#include "im/ui/shell/IMBundleManager.h"
#include "platform/files/UserDefaults.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextMetrics.h"
#include "usercenter/sdk/UCCurrentUser.h"
#include "usercenter/sdk/UCManager.h"
#include "usercenter/sdk/UCUser.h"

namespace {

// Avatar 10 + 40 + 10, the bubble's 25 and the other side's 40.
constexpr double kTextMargin = 125;
// The borders of the bubble pictures that don't stretch, so the corners keep their shape while the
// middle grows with the text.
constexpr plat::Image::EdgeInsets kBubbleCaps{19, 20, 20, 24};

}  // namespace

std::shared_ptr<FontSizeCell> FontSizeCell::create(const std::string& reuseIdentifier) {
  auto cell = std::make_shared<FontSizeCell>(Style::Default, reuseIdentifier);
  cell->build();
  return cell;
}

FontSizeCell::FontSizeCell(Style style, std::string reuseIdentifier)
    : plat::TableViewCell(style, std::move(reuseIdentifier)) {}

void FontSizeCell::build() {
  setSelectionStyle(SelectionStyle::None);
  setBackgroundColor(plat::Color::clearColor());
  contentView()->setBackgroundColor(plat::Color::clearColor());
  setClipsToBounds(true);
  contentView()->setClipsToBounds(true);
  headImageView = std::make_shared<CircleAvatarView>(plat::Rect{10, 10, 40, 40});
  headImageView->setBackgroundColor(plat::Color::clearColor());
  contentView()->addSubview(headImageView);
  contentImageView = std::make_shared<plat::ImageView>();
  contentImageView->setBackgroundColor(plat::Color::clearColor());
  contentView()->addSubview(contentImageView);
  contentLable = std::make_shared<plat::Label>();
  contentLable->setBackgroundColor(plat::Color::clearColor());
  contentLable->setTextColor(IMBundleManager::colorWithKey("color_1"));
  contentLable->setTextAlignment(plat::TextAlignment::Center);
  contentLable->setFont(IMBundleManager::fontWithKey("character_14"));
  contentLable->setNumberOfLines(0);
  // As a child of the bubble, the label is placed in the bubble's coordinates and moves along with
  // it.
  contentImageView->addSubview(contentLable);
}

void FontSizeCell::setModel(FontSizeCellModel model) {
  model_ = std::move(model);
  const double W = plat::Screen::main().bounds().size.width;
  const auto step = plat::UserDefaults::standard()->integerForKey(IMBundleManager::kFontSizeDefaultsKey);
  // Step 0 gives 14 points, step 3 gives 17.
  const plat::Font font = plat::Font::systemFont(fontSizeForStep(step));
  // Measured with the same font the label gets below, or the text wouldn't fit its frame. On a
  // screen 375 wide, lines wrap at 250.
  const plat::Size box = plat::TextMetrics::boundingSize(model_.content, font, W - kTextMargin);
  contentLable->setFont(font);
  contentLable->setText(model_.content);
  plat::Rect avatar = headImageView->frame();
  // The 40 and 20 added here are twice the label's inset of 20 and 10, so a text of 100 by 17 sits
  // in the middle of a bubble of 140 by 37. The x is set by type below.
  plat::Rect bubble{0, avatar.origin.y, box.width + 40, box.height + 20};
  contentLable->setFrame({20, 10, box.width, box.height});
  // The sample on one's own blue bubble is written in the chat's own ink, as the chat writes it.
  contentLable->setTextColor(model_.type == 1 ? IMBundleManager::skinColor("chat_text_me_color")
                                                    .value_or(IMBundleManager::colorWithKey("color_7"))
                                              : IMBundleManager::colorWithKey("color_1"));
  // A type other than 1 or 2 keeps the avatar and pictures as they were and leaves the bubble at x
  // 0.
  if (model_.type == 2) {
    contentLable->setTextAlignment(plat::TextAlignment::Left);
    headImageView->setImage(IMBundleManager::imageNamed("default_head.png"));
    avatar.origin.x = 10;
    contentImageView->setImage(
        IMBundleManager::imageNamed("chat_dialog_bg_other_normal.png").resizableImage(kBubbleCaps));
    bubble.origin.x = avatar.origin.x + avatar.size.width + 10;
  } else if (model_.type == 1) {
    contentLable->setTextAlignment(plat::TextAlignment::Right);
    const auto current = UCManager::getCurrentUser();
    const auto user = current ? current->user() : nullptr;
    // Without a current user the avatar view keeps the image it had.
    if (user) headImageView->setImageWithUid(user->uid());
    avatar.origin.x = W - 10 - avatar.size.width;
    contentImageView->setImage(
        IMBundleManager::imageNamed("chat_dialog_bg_me_normal.png").resizableImage(kBubbleCaps));
    // Set from the right edge inwards, so the avatar's x must be known first: at W 375 the avatar
    // starts at 325 and a bubble 140 wide at 175.
    bubble.origin.x = avatar.origin.x - 10 - bubble.size.width;
  }
  headImageView->setFrame(avatar);
  contentImageView->setFrame(bubble);
  // The larger of the two plus 10 above and 10 below: an avatar of 40 beside a bubble of 37 gives
  // 60.
  calHeight = std::max(avatar.size.height, bubble.size.height) + 20;
}
