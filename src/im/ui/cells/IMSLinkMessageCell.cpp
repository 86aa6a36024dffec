/*
 * Measures, fills and lays out the card of a link message. The message is first reduced to a
 * CardText, which measureCard turns into heights and offsets; the static row height and the shown
 * cell both go through these two steps. Showing a message sets the labels, measures with their
 * fonts, sizes the bubble, asks for the picture and places the frames last, because the placement
 * reads the measured card and the insets. The picture arrives later on the main queue and is
 * dropped when the cell shows another message by then.
 */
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
// The 20 points of the row outside the bubble are added back by cellHeightForMsg: a bubble of 90
// gives a row of 110.
constexpr double kBubbleHeight = kRowHeight - 20;
constexpr double kPictureLeft = 15;
constexpr double kPictureTop = 11;
constexpr double kPictureSide = 68;
// 15 + 68 + 16 = 99, so the text column starts 16 points right of the picture.
constexpr double kTextLeft = kPictureLeft + kPictureSide + 16;
constexpr double kRightInset = 23;
// The card grows to hold its title and summary whole, up to these lines; past them the last line
// ends in an ellipsis.
constexpr int kTitleLines = 2;
constexpr int kSummaryLines = 5;

// The skin's point size less one, plus the user's font step: a size of 15 at step 2 gives 16.
plat::Font skinFont(const char* key) {
  return plat::Font::systemFont(IMBundleManager::fontWithKey(key).pointSize() - 1 +
                                IMBundleManager::getSettingFontIndex());
}

// Null for a null message as well as for one of another class, so callers need only one test.
std::shared_ptr<IMSLinkMessage> linkOf(const IMSMessage::Ptr& message) {
  return std::dynamic_pointer_cast<IMSLinkMessage>(message);
}

using Elements = std::vector<QYVElementPtr>;

// Splits the summary on the first ask and keeps the elements on the message, so measuring the row
// and showing the cell share one split. A split that fails stores nothing: the result is null and
// the next ask tries again. The entry is not tied to the summary's text and so holds only while
// that text stays the same.
std::shared_ptr<Elements> summaryElements(IMSMessage& message, const std::string& summary) {
  auto& cached = message.ex[IMSLinkMessageCell::kSummaryElementsTag];
  if (!cached) {
    const auto decoded = QYVSmileyManager::decodeRichText(summary).value_or(summary);
    if (auto elements = QYVRichTextCodec::separateRichText(decoded))
      cached = std::make_shared<Elements>(std::move(*elements));
  }
  // The cast checks nothing, so only an Elements may ever be stored under this key.
  return std::static_pointer_cast<Elements>(cached);
}

// A smiley as an inline object of its image's size.
class SmileyRun : public plat::RunDelegate {
 public:
  explicit SmileyRun(plat::Size size) : size_(size) {}
  double ascent() const override { return size_.height; }
  // The whole image height counts as ascent, so a smiley stands on the baseline and can make its
  // line taller.
  double descent() const override { return 0; }
  double width() const override { return size_.width; }

 private:
  plat::Size size_;
};

// The summary as the label shows it: with its smileys inline, or none when it has no smiley
// (the label then shows the plain text).
std::optional<plat::AttributedString> richSummary(IMSMessage& message, const std::string& summary) {
  if (summary.empty()) return std::nullopt;
  plat::AttributedString text;
  bool smiley = false;
  if (const auto elements = summaryElements(message, summary)) {
    for (const auto& element : *elements) {
      // Elements that are neither text nor a smiley add nothing to the result.
      if (std::dynamic_pointer_cast<QYVTextElement>(element)) {
        text.append(element->text());
      } else if (const auto face = std::dynamic_pointer_cast<QYVFaceElement>(element)) {
        plat::TextAttributes attachment;
        attachment.runDelegate =
            std::make_shared<SmileyRun>(plat::Size{face->image.width(), face->image.height()});
        // The run delegate only reserves the space; the face itself travels with the run under
        // this key.
        attachment.custom["attachment"] = plat::Value(std::static_pointer_cast<plat::Object>(face));
        text.append(kQYVObjectReplacement, attachment);
        smiley = true;
      }
    }
  }
  if (!smiley) return std::nullopt;
  return text;
}

// The height a label of this font gives the text in at most `lines` lines of `width`.
double textHeight(const std::string& text, const std::optional<plat::AttributedString>& rich,
                  const plat::Font& font, double width, int lines) {
  if (text.empty()) return 0;
  const auto laid = rich ? plat::TextMetrics::layout(*rich, font, width, lines, plat::LineBreakMode::WordWrap)
                         : plat::TextMetrics::layout(text, font, width, lines, plat::LineBreakMode::WordWrap);
  // The first run's line spacing stands for the whole text; plain text counts none.
  const double spacing = rich && !rich->runs().empty() ? rich->runs().front().attributes.lineSpacing : 0;
  // Rounded up so that the label's frame is not a fraction of a point shorter than its lines.
  return std::ceil(plat::TextMetrics::sizeOf(laid, spacing).height);
}

}  // namespace

// Works from the top down and lets the bubble grow past 90 only when the content needs it. With a
// title 20 high, a summary of 34 and a source line of 12, the title ends at 30.5, the summary runs
// from 32.5 to 66.5, and 8 + 12 + 10 below it make a bubble of 96.5.
IMSLinkMessageCell::CardLayout IMSLinkMessageCell::measureCard(const CardText& text,
                                                               const plat::Font& titleFont,
                                                               const plat::Font& summaryFont,
                                                               const plat::Font& fromFont) {
  // layoutCard computes the same width; if the two differed, the text would wrap to other lines
  // than those measured here.
  const double textWidth = std::max(0.0, getmaxMessageCellWidth() - kRightInset - kTextLeft);
  CardLayout card;
  card.titleHeight =
      text.title.empty() ? 0 : textHeight(text.title, std::nullopt, titleFont, textWidth, kTitleLines);
  card.summaryHeight = textHeight(text.summary, text.richSummary, summaryFont, textWidth, kSummaryLines);
  card.fromHeight = text.from.empty() ? 0 : fromFont.lineHeight();
  if (text.title.empty() && text.from.empty()) {
    // Alone, the summary stands on the picture's centre while the card's height allows.
    card.summaryTop = std::max(8.0, kPictureTop + kPictureSide / 2 - card.summaryHeight / 2);
    // The picture's centre lies at 11 + 34 = 45: a summary 34 high starts at 28 in a bubble of 90,
    // while one 100 high starts at 8 in a bubble of 116.
    card.bubbleHeight = std::max(kBubbleHeight, card.summaryTop + card.summaryHeight + 8);
    return card;
  }
  // The 10.5 is the title's top in layoutCard and must change together with it.
  const double titleBottom = text.title.empty() ? 0 : 10.5 + card.titleHeight;
  card.summaryTop = text.title.empty() ? 17 : titleBottom + 2;
  // With an empty summary the content ends at the title; with only a source line it ends at 0 and
  // the bubble keeps its 90 points.
  const double contentBottom = text.summary.empty() ? titleBottom : card.summaryTop + card.summaryHeight;
  // The source line takes 8 points above it and 10 below; layoutCard places it by the same 10 from
  // the bottom edge.
  const double belowContent = text.from.empty() ? 8 : 8 + card.fromHeight + 10;
  card.bubbleHeight = std::max(kBubbleHeight, contentBottom + belowContent);
  return card;
}

IMSLinkMessageCell::IMSLinkMessageCell(Style style, std::string reuseIdentifier)
    : MessageCell(style, std::move(reuseIdentifier)) {
  const auto& bubble = chatContentView()->longPressView();
  // Remembers the step the fonts below are made with, so that resetLabelFont can tell when they
  // are out of date.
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
  titleLabel_->setNumberOfLines(kTitleLines);
  summaryLabel_ = std::make_shared<plat::Label>();
  summaryLabel_->setNumberOfLines(kSummaryLines);
  summaryLabel_->setTextColor(IMBundleManager::colorWithKey("color_2"));
  for (const auto& label : {titleLabel_, fromLabel_, summaryLabel_}) {
    label->setHidden(true);
    bubble->addSubview(label);
  }
  // These three keys also appear in cellHeightForMsg and resetLabelFont; a key changed in one
  // place only would make the row's height differ from the card's.
  titleLabel_->setFont(skinFont("character_14"));
  fromLabel_->setFont(skinFont("character_8"));
  summaryLabel_->setFont(skinFont("character_6"));

  // Added last, the clear button lies over the picture and the labels and so takes a tap anywhere
  // on the card.
  backTapButton_ = std::make_shared<plat::Button>();
  backTapButton_->setBackgroundColor(plat::Color::clearColor());
  bubble->addSubview(backTapButton_);
}

// Needs no cell: it makes the fonts afresh from the current font step, as resetLabelFont does for
// a cell about to be shown.
double IMSLinkMessageCell::cellHeightForMsg(const IMSMessage::Ptr& message) {
  const auto link = linkOf(message);
  if (!link) return 0;
  const CardText text = cardText(link);
  return measureCard(text, skinFont("character_14"), skinFont("character_6"), skinFont("character_8"))
             .bubbleHeight +
         (kRowHeight - kBubbleHeight);
}

// A null link gives empty texts, and a missing summary or source counts as empty, which hides its
// label.
IMSLinkMessageCell::CardText IMSLinkMessageCell::cardText(const std::shared_ptr<IMSLinkMessage>& link) {
  if (!link) return {};
  CardText text{link->title, link->summary.value_or(""), link->from.value_or(""), std::nullopt};
  text.richSummary = richSummary(*link, text.summary);
  return text;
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
  // Done here because shared_from_this cannot be used in the constructor. The flag keeps a reused
  // cell from adding the target again, which could report one tap several times.
  if (!targetInstalled_) {
    targetInstalled_ = true;
    backTapButton_->addTarget(std::static_pointer_cast<IMSLinkMessageCell>(shared_from_this()),
                              &IMSLinkMessageCell::onClickBackButton, plat::kTouchUpInside);
  }
  MessageCell::willShowMessage(message);
  // Must come before measureCard below, which takes its fonts from the labels.
  resetLabelFont();
  const CardText text = cardText(linkOf(message));
  fromLabel_->setHidden(text.from.empty());
  fromLabel_->setText(text.from);
  titleLabel_->setHidden(text.title.empty());
  titleLabel_->setText(text.title);
  summaryLabel_->setHidden(text.summary.empty());
  // Clears the rich text of the message shown before, then sets the plain text; the rich text
  // comes last so that it is what remains when there is a smiley.
  summaryLabel_->setAttributedText(std::nullopt);
  summaryLabel_->setText(text.summary);
  if (text.richSummary) summaryLabel_->setAttributedText(*text.richSummary);
  card_ = measureCard(text, titleLabel_->font(), summaryLabel_->font(), fromLabel_->font());
  chatContentView()->longPressView()->setSize({getmaxMessageCellWidth(), card_.bubbleHeight});
  loadPicture(message);
  // The wider inset of 5 is on the right for the user's own messages and on the left for the
  // others.
  backInsets_ = isOwnLayout() ? plat::EdgeInsets{0, 1, 0, 5} : plat::EdgeInsets{0, 5, 0, 1};
  layoutCard();
}

void IMSLinkMessageCell::layoutCard() {
  const double width = getmaxMessageCellWidth();
  const double height = card_.bubbleHeight;
  const double textRight = width - kRightInset;
  const double textWidth = std::max(0.0, textRight - kTextLeft);
  backImageView_->setFrame(
      {{backInsets_.left, backInsets_.top},
       {width - backInsets_.left - backInsets_.right, height - backInsets_.top - backInsets_.bottom}});
  backTapButton_->setFrame({{0, 0}, {width, height}});

  const double fromHeight = fromLabel_->font().lineHeight();
  // The source line is as wide as its text, up to the text column, and ends at the column's right
  // edge.
  const double fromWidth = std::min(textWidth, fromLabel_->sizeThatFits({textWidth, fromHeight}).width);
  fromLabel_->setFrame({{textRight - fromWidth, height - 10 - fromHeight}, {fromWidth, fromHeight}});
  titleLabel_->setFrame({{kTextLeft, 10.5}, {textWidth, card_.titleHeight}});
  summaryLabel_->setFrame({{kTextLeft, card_.summaryTop}, {textWidth, card_.summaryHeight}});
}

// Shows the share icon at once when the message has no thumbnail, otherwise requests the thumbnail
// and sets it when it arrives.
void IMSLinkMessageCell::loadPicture(const IMSMessage::Ptr& message) {
  const auto link = linkOf(message);
  const auto thumb = link && link->pictureCoupleFile ? link->pictureCoupleFile->thumbPicture : nullptr;
  if (!thumb) {
    linkIconView_->setImage(IMBundleManager::imageNamed(kShareIcon));
    return;
  }
  // The weak pointer lets the cell go away while the request runs; the message is held so that it
  // can still be compared afterwards.
  const std::weak_ptr<IMSLinkMessageCell> weak =
      std::static_pointer_cast<IMSLinkMessageCell>(shared_from_this());
  const IMSMessage::Ptr requested = message;
  getImage(thumb,
           [weak, requested](std::shared_ptr<plat::AnimatedImage> picture) {
             plat::DispatchQueue::main()->async([weak, requested, picture] {
               const auto cell = weak.lock();
               // The cell may have been reused for another message in the meantime, whose picture
               // must not be overwritten.
               if (!cell || !cell->message() || !cell->message()->isEqual(*requested)) return;
               // Cleared first, so a load that brings no picture leaves the view empty instead of
               // showing an older one.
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
  // Progress reports before the end are ignored, and without a thumbnail the share icon stays.
  if (file && file->transmitStatus() == IMSFileTransferStateDone && link && link->pictureCoupleFile &&
      link->pictureCoupleFile->thumbPicture)
    loadPicture(message);
}

void IMSLinkMessageCell::onClickBackButton() {
  const auto link = linkOf(message());
  // Without a living delegate the tap does nothing; a message that is not a link hands over an
  // empty address.
  if (const auto target = linkDelegate.lock()) target->onClickLinkMessageCell(*this, link ? link->link : "");
}
