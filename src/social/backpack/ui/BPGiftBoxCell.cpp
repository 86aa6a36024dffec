#include "social/backpack/ui/BPGiftBoxCell.h"

#include <algorithm>

#include "foundation/categories/ZXUImageColor.h"
#include "platform/base/Text.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextMetrics.h"
#include "social/backpack/ui/BackpackUtil.h"
#include "social/backpack/ui/BackpackViews.h"
#include "uikit/richtext/QYVDocument.h"
#include "uikit/richtext/QYVElementAttribute.h"
#include "usercenter/sdk/UCECircleAvatarView.h"

namespace {

constexpr double kLabelHeight = 19.5;
constexpr double kNameWidth = 84;  // the item name and quantity, centred under the 76-point picture
constexpr double kUnboundedHeight = 1000;

std::shared_ptr<plat::Button> makeButton(const std::string& titleKey, const std::string& colorPrefix) {
  auto button = std::make_shared<plat::Button>();
  const plat::EdgeInsets caps{10, 20, 0, 0};
  button->setBackgroundImage(
      zxu_stretchableImageWithCapInsets(BackpackUtil::imageNamed("giftbox_cell_btn_normal.png"), caps),
      plat::kStateNormal);
  button->setBackgroundImage(
      zxu_stretchableImageWithCapInsets(BackpackUtil::imageNamed("giftbox_cell_btn_touch.png"), caps),
      plat::kStateHighlighted);
  button->setTitle(BackpackUtil::localizedString(titleKey));
  button->titleLabel()->setFont(plat::Font::boldSystemFont(12));
  button->titleLabel()->setAdjustsFontSizeToFitWidth(true);
  button->titleLabel()->setMinimumScaleFactor(0.75);
  if (const auto color = BackpackUtil::colorWithKey(colorPrefix + "_normal"))
    button->setTitleColor(*color, plat::kStateNormal);
  if (const auto color = BackpackUtil::colorWithKey(colorPrefix + "_click"))
    button->setTitleColor(*color, plat::kStateHighlighted);
  return button;
}

}  // namespace

std::shared_ptr<BPGiftBoxCell> BPGiftBoxCell::create() {
  auto cell = std::make_shared<BPGiftBoxCell>();
  cell->initSubView();
  return cell;
}

BPGiftBoxCell::BPGiftBoxCell() : plat::TableViewCell(Style::Default, kIdentifier) {
  setSelectionStyle(SelectionStyle::None);
  setBackgroundColor(plat::Color::clearColor());
  setFrame({0, 0, plat::Screen::main().bounds().size.width, kDefaultHeight});
}

void BPGiftBoxCell::initSubView() {
  std::weak_ptr<BPGiftBoxCell> weak = std::static_pointer_cast<BPGiftBoxCell>(shared_from_this());
  leftView_ = std::make_shared<plat::View>();
  addSubview(leftView_);
  avatarImageView_ = std::make_shared<UCECircleAvatarView>();
  avatarImageView_->setBorderWidth(1);
  avatarImageView_->setBorderColor(plat::Color::whiteColor());
  leftView_->addSubview(avatarImageView_);
  lineImageView_ = std::make_shared<plat::ImageView>(BackpackUtil::imageNamed("giftbox_cell_timerline.png"));
  leftView_->addSubview(lineImageView_);

  rightImageView_ = std::make_shared<plat::ImageView>(
      zxu_stretchableImageWithCapInsets(BackpackUtil::imageNamed("giftbox_cell_bg.png"), {30, 10, 0, 0}));
  rightImageView_->setUserInteractionEnabled(true);
  addSubview(rightImageView_);
  giftImageView_ = std::make_shared<plat::ImageView>();
  giftImageView_->setContentMode(plat::ContentMode::ScaleAspectFit);
  rightImageView_->addSubview(giftImageView_);
  giftNameLabel_ =
      bp_views::label(plat::Font::boldSystemFont(14), plat::TextAlignment::Center, "giftbox_itemName");
  // A name wider than the picture's column takes a second line, in its own font, rather than
  // shrinking or ending in "…": two lines still leave the quantity inside the bubble.
  giftNameLabel_->setNumberOfLines(2);
  rightImageView_->addSubview(giftNameLabel_);
  giftNumLabel_ =
      bp_views::label(plat::Font::systemFont(12), plat::TextAlignment::Center, "giftbox_itemCount_label");
  rightImageView_->addSubview(giftNumLabel_);
  timeLabel_ = bp_views::label(plat::Font::boldSystemFont(11), plat::TextAlignment::Right, "giftbox_time");
  rightImageView_->addSubview(timeLabel_);
  senderNameLabel_ =
      bp_views::label(plat::Font::boldSystemFont(15), plat::TextAlignment::Left, "giftbox_personName");
  rightImageView_->addSubview(senderNameLabel_);
  wishDocumentView_ = std::make_shared<QYVDocumentView>();
  wishDocumentView_->setBackgroundColor(plat::Color::clearColor());
  rightImageView_->addSubview(wishDocumentView_);

  thankButton_ = makeButton("BPGiftBoxCell_Button_Title_ThankGift", "giftbox_button_thank");
  thankButton_->addTarget(
      [weak](plat::Control&) {
        if (const auto me = weak.lock()) me->onThank();
      },
      plat::kTouchUpInside);
  rightImageView_->addSubview(thankButton_);
  returnButton_ = makeButton("BPGiftBoxCell_Button_Title_ReturnGift", "giftbox_button_return");
  returnButton_->addTarget(
      [weak](plat::Control&) {
        if (const auto me = weak.lock()) me->onReturnGift();
      },
      plat::kTouchUpInside);
  rightImageView_->addSubview(returnButton_);
  placeViews();
}

void BPGiftBoxCell::layoutSubviews() {
  plat::TableViewCell::layoutSubviews();
  placeViews();
}

void BPGiftBoxCell::placeViews() {
  const plat::Size size = bounds().size;
  const double column = kColumnShare * size.width;
  leftView_->setFrame({0, 0, column, size.height});
  const double side = std::max(0.0, column - 12);
  avatarImageView_->setFrame({6, 0, side, side});
  lineImageView_->setFrame({(column - 2.5) / 2, side, 2.5, std::max(0.0, size.height - side)});
  if (voiceView_) voiceView_->setFrame({(column - 40) / 2, side + 10, 40, 40});

  const double bubbleWidth = std::max(0.0, size.width - column - 10);
  const double bubbleHeight = std::max(0.0, size.height - 15);
  rightImageView_->setFrame({column, 0, bubbleWidth, bubbleHeight});
  giftImageView_->setFrame({15, 7, 76, 76});
  const double nameHeight =
      std::max(kLabelHeight, giftNameLabel_->sizeThatFits({kNameWidth, kUnboundedHeight}).height);
  giftNameLabel_->setFrame({15 + 38 - kNameWidth / 2, 7 + 76 + 10, kNameWidth, nameHeight});
  giftNumLabel_->setFrame(
      {15 + 38 - kNameWidth / 2, giftNameLabel_->frame().maxY(), kNameWidth, kLabelHeight});
  const double timeWidth = plat::TextMetrics::width(timeLabel_->text(), timeLabel_->font());
  const double right = bubbleWidth - 10;
  timeLabel_->setFrame({right - timeWidth, 15, timeWidth, kLabelHeight});
  const double textLeft = giftNumLabel_->frame().maxX() + 10;
  senderNameLabel_->setFrame({textLeft, 15, std::max(0.0, right - timeWidth - 5 - textLeft), kLabelHeight});
  wishDocumentView_->setFrame(
      {textLeft, 15 + kLabelHeight + 5, std::max(0.0, right - textLeft), wishHeight_});
  const double buttonTop = bubbleHeight - 12 - 26;
  thankButton_->setFrame({textLeft, buttonTop, 64, 26});
  returnButton_->setFrame({right - 64, buttonTop, 64, 26});
}

void BPGiftBoxCell::showVoiceImageView() {
  if (!voiceView_) {
    voiceView_ = std::make_shared<plat::View>(plat::Rect{0, 0, 40, 40});
    voiceBackground_ =
        std::make_shared<plat::ImageView>(BackpackUtil::imageNamed("giftbox_cell_voice_bg.png"));
    voiceBackground_->setFrame({(40 - 30.5) / 2, (40 - 31) / 2.0, 30.5, 31});
    voiceView_->addSubview(voiceBackground_);
    voiceImageView_ = std::make_shared<plat::ImageView>(BackpackUtil::imageNamed("giftbox_cell_voice3.png"));
    voiceImageView_->setFrame({(30.5 - 18) / 2, (31 - 16.5) / 2, 18, 16.5});
    voiceImageView_->setAnimationImages({BackpackUtil::imageNamed("giftbox_cell_voice1.png"),
                                         BackpackUtil::imageNamed("giftbox_cell_voice2.png"),
                                         BackpackUtil::imageNamed("giftbox_cell_voice3.png")});
    voiceImageView_->setAnimationDuration(1.5);
    voiceImageView_->setAnimationRepeatCount(0);
    voiceBackground_->addSubview(voiceImageView_);
    std::weak_ptr<BPGiftBoxCell> weak = std::static_pointer_cast<BPGiftBoxCell>(shared_from_this());
    voiceView_->addGestureRecognizer(
        std::make_shared<plat::TapGestureRecognizer>([weak](plat::GestureRecognizer& r) {
          if (const auto me = weak.lock()) me->handleSingleFingerEvent(r);
        }));
    leftView_->addSubview(voiceView_);
    placeViews();
  }
  voiceView_->setHidden(false);
}

void BPGiftBoxCell::hideVoiceImageView() {
  if (voiceView_) voiceView_->setHidden(true);
}

void BPGiftBoxCell::handleSingleFingerEvent(plat::GestureRecognizer& recognizer) {
  if (recognizer.view() != voiceView_) return;
  if (const auto host = delegate_.lock()) host->onPlayAudio(*this);
}

void BPGiftBoxCell::setGiftNumber(std::int64_t number) {
  const std::string shown = number < 10000 ? std::to_string(static_cast<std::uint64_t>(number)) : "9999+";
  const std::string text = BackpackUtil::localizedString("Backpack_Label_Title_Num") + "：" + shown;
  plat::AttributedString marked(text);
  const std::size_t at = plat::text::find(text, shown);
  if (at != plat::text::npos) {
    if (const auto color = BackpackUtil::colorWithKey("giftbox_itemCount"))
      marked.addColor({at, plat::text::utf16Length(shown)}, *color);
  }
  giftNumLabel_->setText(text);
  giftNumLabel_->setAttributedText(marked);
}

void BPGiftBoxCell::setTimerText(const std::string& text) {
  timeLabel_->setText(text);
  placeViews();
}

void BPGiftBoxCell::calculateWishDocumentHeight(const std::shared_ptr<QYVDocument>& document) {
  if (!document || document->builder) return;
  if (wishDocumentView_->frame().size.width == 0) layoutIfNeeded();
  document->builder = std::make_shared<QYVAttributedStringBuilder>(
      document, plat::Size{wishDocumentView_->frame().size.width, 5000});
  auto attribute = std::make_shared<QYVElementAttribute>();
  if (const auto color = BackpackUtil::colorWithKey("giftbox_wish")) attribute->textColor = *color;
  attribute->font = plat::Font::systemFont(10);
  attribute->minimunLineSpacing = 6;
  attribute->maximunLineSpacing = 6;
  document->attribute = attribute;
  document->build();
}

void BPGiftBoxCell::setWishDocument(const std::shared_ptr<QYVDocument>& document) {
  wishDocumentView_->setDocument(document);
  wishHeight_ = document ? document->size().height : 0;
  placeViews();
  wishDocumentView_->setNeedsDisplay();
}

double BPGiftBoxCell::cellHeightForDocument(const std::shared_ptr<QYVDocument>& document) {
  const double h = document ? document->size().height : 0;
  return h > kWishHeight ? kDefaultHeight + (h - kWishHeight) : kDefaultHeight;
}

void BPGiftBoxCell::onThank() {
  if (const auto host = delegate_.lock()) host->onThankGiftAction(uid_);
}

void BPGiftBoxCell::onReturnGift() {
  if (const auto host = delegate_.lock()) host->onReturnGiftAction(uid_);
}
