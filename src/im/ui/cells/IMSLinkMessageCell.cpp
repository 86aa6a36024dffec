#include "im/ui/cells/IMSLinkMessageCell.h"

#include <algorithm>
#include <cmath>

#include "foundation/categories/ZXUImageColor.h"
#include "im/sdk/conversation/IMSLinkMessage.h"
#include "im/ui/shell/IMBundleManager.h"
#include "im/ui/shell/IMFileTypeIconHelper.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TextMetrics.h"
#include "uikit/richtext/QYVElement.h"
#include "uikit/richtext/QYVRichTextCodec.h"
#include "uikit/smiley/QYVSmileyManager.h"

namespace {

constexpr double kRowHeight = 110;
constexpr double kBubbleHeight = kRowHeight - 20;
constexpr double kPictureLeft = 15;
constexpr double kPictureTop = 11;
constexpr double kPictureSide = 68;
constexpr double kTextLeft = kPictureLeft + kPictureSide + 16;
constexpr double kRightInset = 23;

plat::Font skinFont(const char* key) {
  return plat::Font::systemFont(IMBundleManager::fontWithKey(key).pointSize() - 1 +
                                IMBundleManager::getSettingFontIndex());
}

std::shared_ptr<IMSLinkMessage> linkOf(const IMSMessage::Ptr& message) {
  return std::dynamic_pointer_cast<IMSLinkMessage>(message);
}

using Elements = std::vector<QYVElementPtr>;

std::shared_ptr<Elements> summaryElements(IMSMessage& message, const std::string& summary) {
  auto& cached = message.ex[IMSLinkMessageCell::kSummaryElementsTag];
  if (!cached) {
    const auto decoded = QYVSmileyManager::decodeRichText(summary).value_or(summary);
    if (auto elements = QYVRichTextCodec::separateRichText(decoded))
      cached = std::make_shared<Elements>(std::move(*elements));
  }
  return std::static_pointer_cast<Elements>(cached);
}

// A smiley as an inline object of its image's size.
class SmileyRun : public plat::RunDelegate {
 public:
  explicit SmileyRun(plat::Size size) : size_(size) {}
  double ascent() const override { return size_.height; }
  double descent() const override { return 0; }
  double width() const override { return size_.width; }

 private:
  plat::Size size_;
};

}  // namespace

IMSLinkMessageCell::IMSLinkMessageCell(Style style, std::string reuseIdentifier)
    : MessageCell(style, std::move(reuseIdentifier)) {
  const auto& bubble = chatContentView()->longPressView();
  currentFontIndex_ = IMBundleManager::getSettingFontIndex();

  backImageView_ = std::make_shared<plat::ImageView>();
  backImageView_->setBackgroundColor(IMBundleManager::colorWithKey("color_7"));
  backImageView_->layer().setCornerRadius(19);
  backImageView_->setClipsToBounds(true);
  bubble->insertSubview(backImageView_, 0);

  linkIconView_ = std::make_shared<plat::ImageView>(
      plat::Rect{{kPictureLeft, kPictureTop}, {kPictureSide, kPictureSide}});
  linkIconView_->setContentMode(plat::ContentMode::ScaleAspectFill);
  linkIconView_->setClipsToBounds(true);
  linkIconView_->layer().setCornerRadius(5);
  bubble->addSubview(linkIconView_);

  titleLabel_ = std::make_shared<plat::Label>();
  titleLabel_->setTextColor(IMBundleManager::colorWithKey("color_1"));
  fromLabel_ = std::make_shared<plat::Label>();
  fromLabel_->setTextColor(IMBundleManager::colorWithKey("color_5"));
  summaryLabel_ = std::make_shared<plat::Label>();
  summaryLabel_->setNumberOfLines(3);
  summaryLabel_->setTextColor(IMBundleManager::colorWithKey("color_2"));
  for (const auto& label : {titleLabel_, fromLabel_, summaryLabel_}) {
    label->setHidden(true);
    bubble->addSubview(label);
  }
  titleLabel_->setFont(skinFont("character_14"));
  fromLabel_->setFont(skinFont("character_8"));
  summaryLabel_->setFont(skinFont("character_6"));

  backTapButton_ = std::make_shared<plat::Button>();
  backTapButton_->setBackgroundColor(plat::Color::clearColor());
  bubble->addSubview(backTapButton_);
}

double IMSLinkMessageCell::cellHeightForMsg(const IMSMessage::Ptr& message) {
  return linkOf(message) ? kRowHeight : 0;
}

void IMSLinkMessageCell::resetLabelFont() {
  const double index = IMBundleManager::getSettingFontIndex();
  if (index == currentFontIndex_) return;
  titleLabel_->setFont(skinFont("character_14"));
  fromLabel_->setFont(skinFont("character_8"));
  summaryLabel_->setFont(skinFont("character_6"));
  currentFontIndex_ = index;
}

void IMSLinkMessageCell::willShowMessage(const IMSMessage::Ptr& message) {
  if (!targetInstalled_) {
    targetInstalled_ = true;
    backTapButton_->addTarget(std::static_pointer_cast<IMSLinkMessageCell>(shared_from_this()),
                              &IMSLinkMessageCell::onClickBackButton, plat::kTouchUpInside);
  }
  MessageCell::willShowMessage(message);
  resetLabelFont();
  const auto link = linkOf(message);
  const std::string from = link ? link->from.value_or("") : "";
  const std::string title = link ? link->title : "";
  const std::string summary = link ? link->summary.value_or("") : "";
  fromLabel_->setHidden(from.empty());
  fromLabel_->setText(from);
  titleLabel_->setHidden(title.empty());
  titleLabel_->setText(title);
  summaryLabel_->setHidden(summary.empty());
  summaryLabel_->setAttributedText(std::nullopt);
  summaryLabel_->setText(summary);
  if (!summary.empty()) {
    plat::AttributedString text;
    bool smiley = false;
    if (const auto elements = summaryElements(*message, summary)) {
      for (const auto& element : *elements) {
        if (std::dynamic_pointer_cast<QYVTextElement>(element)) {
          text.append(element->text());
        } else if (const auto face = std::dynamic_pointer_cast<QYVFaceElement>(element)) {
          plat::TextAttributes attachment;
          attachment.runDelegate =
              std::make_shared<SmileyRun>(plat::Size{face->image.width(), face->image.height()});
          attachment.custom["attachment"] = plat::Value(std::static_pointer_cast<plat::Object>(face));
          text.append(kQYVObjectReplacement, attachment);
          smiley = true;
        }
      }
    }
    if (smiley) summaryLabel_->setAttributedText(text);
  }
  chatContentView()->longPressView()->setSize({getmaxMessageCellWidth(), kBubbleHeight});
  loadPicture(message);
  backInsets_ = isOwnLayout() ? plat::EdgeInsets{0, 1, 0, 5} : plat::EdgeInsets{0, 5, 0, 1};
  layoutCard();
}

void IMSLinkMessageCell::layoutCard() {
  const double width = getmaxMessageCellWidth();
  const double textRight = width - kRightInset;
  const double textWidth = std::max(0.0, textRight - kTextLeft);
  backImageView_->setFrame(
      {{backInsets_.left, backInsets_.top},
       {width - backInsets_.left - backInsets_.right, kBubbleHeight - backInsets_.top - backInsets_.bottom}});
  backTapButton_->setFrame({{0, 0}, {width, kBubbleHeight}});

  const double fromHeight = fromLabel_->font().lineHeight();
  const double fromWidth = std::min(textWidth, fromLabel_->sizeThatFits({textWidth, fromHeight}).width);
  fromLabel_->setFrame({{textRight - fromWidth, kBubbleHeight - 10 - fromHeight}, {fromWidth, fromHeight}});
  const double fit = summaryLabel_->sizeThatFits({textWidth, 1000}).height;
  const double summaryBottom = fromLabel_->isHidden() ? kBubbleHeight - 8 : fromLabel_->frame().minY() - 8;

  // A title too long for its line takes a second one where the card still holds the whole
  // summary below it, so a course's or a train's name is not cut in a card with room for it.
  titleLabel_->setNumberOfLines(1);
  double titleHeight = titleLabel_->font().lineHeight();
  if (!titleLabel_->isHidden() && titleLabel_->sizeThatFits({0, 0}).width > textWidth) {
    titleLabel_->setNumberOfLines(2);
    const double twoLines = std::ceil(titleLabel_->sizeThatFits({textWidth, 1000}).height);
    const double below = summaryLabel_->isHidden() ? 0 : 2 + fit;
    if (10.5 + twoLines + below <= summaryBottom)
      titleHeight = twoLines;
    else
      titleLabel_->setNumberOfLines(1);
  }
  titleLabel_->setFrame({{kTextLeft, 10.5}, {textWidth, titleHeight}});

  if (titleLabel_->isHidden() && fromLabel_->isHidden()) {
    const double height = std::min(fit, kBubbleHeight);
    summaryLabel_->setFrame({{kTextLeft, kPictureTop + kPictureSide / 2 - height / 2}, {textWidth, height}});
    return;
  }
  const double top = titleLabel_->isHidden() ? 17 : titleLabel_->frame().maxY() + 2;
  const double bottom = summaryBottom;
  // The summary gives way first when the card runs short.
  summaryLabel_->setFrame({{kTextLeft, top}, {textWidth, std::max(0.0, std::min(fit, bottom - top))}});
}

void IMSLinkMessageCell::loadPicture(const IMSMessage::Ptr& message) {
  const auto link = linkOf(message);
  const auto thumb = link && link->pictureCoupleFile ? link->pictureCoupleFile->thumbPicture : nullptr;
  if (!thumb) {
    linkIconView_->setImage(IMBundleManager::imageNamed(kShareIcon));
    return;
  }
  const std::weak_ptr<IMSLinkMessageCell> weak =
      std::static_pointer_cast<IMSLinkMessageCell>(shared_from_this());
  const IMSMessage::Ptr requested = message;
  getImage(thumb,
           [weak, requested](std::shared_ptr<plat::AnimatedImage> picture) {
             plat::DispatchQueue::main()->async([weak, requested, picture] {
               const auto cell = weak.lock();
               if (!cell || !cell->message() || !cell->message()->isEqual(*requested)) return;
               cell->linkIconView_->setImage({});
               if (picture) cell->linkIconView_->setImage(picture->image());
             });
           },
           {0, 0});
}

void IMSLinkMessageCell::didShowMessage(const IMSMessage::Ptr& message) {
  MessageCell::didShowMessage(message);
  showPictureBubble();
}

void IMSLinkMessageCell::showFileTransmiting(const IMSMessage::Ptr& message,
                                             const std::shared_ptr<IMSFile>& file) {
  const auto link = linkOf(message);
  if (file && file->transmitStatus() == IMSFileTransferStateDone && link && link->pictureCoupleFile &&
      link->pictureCoupleFile->thumbPicture)
    loadPicture(message);
}

void IMSLinkMessageCell::onClickBackButton() {
  const auto link = linkOf(message());
  if (const auto target = linkDelegate.lock()) target->onClickLinkMessageCell(*this, link ? link->link : "");
}
