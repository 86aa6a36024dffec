/*
 * Builds a laid-out document from a message and shows it in the bubble. The height query and
 * willShowMessage both go through documentFor, so whichever comes first builds the document and
 * the other reuses it from the message. The document view then asks viewForElement for the views
 * that cover pictures, smileys and links, and their taps come back through linkPushed and
 * imageViewDidClick to the cell's delegate. The keyword provider is shared by all cells and
 * guarded by a mutex.
 */
#include "im/ui/cells/ChatRichTextCell.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <mutex>

#include "foundation/ZXULog.h"
#include "foundation/categories/ZXUStringHelper.h"
#include "im/sdk/conversation/IMSRichMessage.h"
#include "im/sdk/conversation/IMSTextMessage.h"
#include "im/sdk/conversation/IMSURI.h"
#include "im/ui/cells/ChatPictureCell.h"
#include "im/ui/shell/IMBundleManager.h"
#include "im/ui/shell/IMFileTypeIconHelper.h"
#include "platform/dispatch/DispatchQueue.h"
#include "uikit/richtext/QYVElementAttribute.h"
#include "uikit/richtext/QYVLinkButton.h"
#include "uikit/richtext/QYVRichTextCodec.h"
#include "uikit/smiley/QYVSmileyManager.h"
#include "usercenter/sdk/UCCurrentUser.h"
#include "usercenter/sdk/UCManager.h"
#include "usercenter/sdk/UCUser.h"

namespace {

constexpr double kMinSide = 40;

std::mutex& providerMutex() {
  static std::mutex mutex;
  return mutex;
}
ChatRichTextCell::KeywordsProvider& provider() {
  static ChatRichTextCell::KeywordsProvider keywords;
  return keywords;
}
// The provider is copied under the lock but called outside it, so a slow provider blocks nobody
// and one that calls setKeywordsProvider does not deadlock. With no provider set there are no
// keyword links.
std::vector<std::string> keywords() {
  ChatRichTextCell::KeywordsProvider copy;
  {
    std::lock_guard lock(providerMutex());
    copy = provider();
  }
  return copy ? copy() : std::vector<std::string>{};
}

bool hasChatBackground() {
  return !IMBundleManager::imageNamed("config_chat_bg.png").isEmpty();
}

// Compares the sender's uri, read as a number, with the signed-in user's id. With no current user
// or no sender the message counts as another's.
bool sentByMe(const IMSMessage& message) {
  const auto current = UCManager::getCurrentUser();
  const auto user = current ? current->user() : nullptr;
  return user && message.sender && zxu_unsignedLongLongValue(message.sender->uriString()) == user->uid();
}

// `linkInk`: the links' colour where blue would not show (one's own bubble).
void appendText(QYVDocument& document, const std::string& text, const std::optional<plat::Color>& linkInk) {
  // Text that cannot be decoded is split as it stands. If splitting gives no result, nothing is
  // added.
  const auto decoded = QYVSmileyManager::decodeRichText(text).value_or(text);
  if (const auto elements = QYVRichTextCodec::separateRichText(decoded, keywords()))
    for (const auto& element : *elements) {
      if (const auto words = std::dynamic_pointer_cast<QYVTextElement>(element)) words->linkColor = linkInk;
      document.addElement(element);
    }
}

std::shared_ptr<QYVDocument> build(const IMSMessage& message) {
  auto document = std::make_shared<QYVDocument>();
  document->childElements.emplace();
  const bool mine = sentByMe(message);
  // Own messages use the own-text ink only on the plain bubble; over a chat background picture
  // they take the same ink as everyone else's, and their links get no colour override.
  const bool mineOnPlainBubble = mine && !hasChatBackground();
  const plat::Color ink = mineOnPlainBubble ? IMBundleManager::skinColor("chat_text_me_color")
                                                  .value_or(IMBundleManager::colorWithKey("color_7"))
                                            : IMBundleManager::skinColor("chat_text_other_color")
                                                  .value_or(IMBundleManager::colorWithKey("color_1"));
  // On one's own blue bubble a link is underlined in the text's own ink.
  const std::optional<plat::Color> linkInk = mineOnPlainBubble ? std::optional(ink) : std::nullopt;
  if (const auto* text = dynamic_cast<const IMSTextMessage*>(&message)) {
    appendText(*document, text->text, linkInk);
  } else if (const auto* rich = dynamic_cast<const IMSRichMessage*>(&message)) {
    // Items are appended in the message's order, so text and pictures keep their sequence. An
    // empty picture pair is skipped.
    for (const auto& item : rich->items) {
      if (const auto* words = std::get_if<std::string>(&item)) {
        appendText(*document, *words, linkInk);
      } else if (const auto* couple = std::get_if<std::shared_ptr<IMSPictureCoupleFile>>(&item);
                 couple && *couple) {
        auto picture = std::make_shared<ChatRichImageElement>();
        // The replacement character gives the picture one position in the text, which lets it flow
        // with the words around it.
        picture->setText(kQYVObjectReplacement);
        picture->maxSize = {ChatPictureCell::kMaxSide, ChatPictureCell::kMaxSide};
        picture->entitySize = ChatRichTextCell::calculateImageSize(*couple);
        // A clear placeholder keeps the picture's place until its thumbnail comes.
        picture->image =
            ChatRichTextCell::createImageWithColor(plat::Color::clearColor(), picture->entitySize);
        picture->richImageItem = *couple;
        document->addElement(picture);
      }
    }
  }
  // The 35 taken off here is added back to the bubble's width in willShowMessage, so a full line
  // fills the widest bubble exactly. Width, font and colours are read once, at this point, and
  // stay with the cached document.
  const double width = MessageCell::getmaxMessageCellWidth() - 35;
  document->builder = std::make_shared<QYVAttributedStringBuilder>(document, plat::Size{width, 5000});
  auto attribute = std::make_shared<QYVElementAttribute>();
  attribute->font = plat::Font::systemFont(IMBundleManager::getChatFontSize());
  attribute->textColor = ink;
  // Equal minimum and maximum fix the line spacing at 6.
  attribute->minimunLineSpacing = 6;
  attribute->maximunLineSpacing = 6;
  document->attribute = attribute;
  // Comes last, since the elements, builder and attribute set above are its input.
  document->build();
  return document;
}

}  // namespace

ChatRichTextCell::ChatRichTextCell(Style style, std::string reuseIdentifier)
    : MessageCell(style, std::move(reuseIdentifier)) {
  initSubViews();
}

ChatRichTextCell::~ChatRichTextCell() {
  // documentView() hands the view out, so it may outlive the cell; dropping the delegate keeps it
  // from calling back into a destroyed one.
  documentView_->setDelegate({});
}

void ChatRichTextCell::initSubViews() {
  documentView_ = std::make_shared<QYVDocumentView>();
  documentView_->setBackgroundColor(plat::Color::clearColor());
  chatContentView()->longPressView()->addSubview(documentView_);
}

void ChatRichTextCell::setKeywordsProvider(KeywordsProvider keywordsProvider) {
  // Takes the same lock as the copy in keywords(), so a reader never sees a half-replaced
  // function. Documents already built keep the links they have.
  std::lock_guard lock(providerMutex());
  provider() = std::move(keywordsProvider);
}

std::shared_ptr<QYVDocument> ChatRichTextCell::documentFor(const IMSMessage::Ptr& message) {
  if (!message) return nullptr;
  // A reference to the message's own slot, so the assignment below stores the document. The cast
  // back is unchecked: nothing but a QYVDocument may be kept under this tag.
  auto& cached = message->ex[g_StrDocumentTag];
  if (!cached) cached = build(*message);
  return std::static_pointer_cast<QYVDocument>(cached);
}

double ChatRichTextCell::cellHeightForMsg(const IMSMessage::Ptr& message) {
  const auto document = documentFor(message);
  const double height = document ? document->size().height : 0;
  // The cases meet at a document height of 20: 19 and 20 both give 60, 21 gives 61. A null message
  // counts as height 0.
  return height + 20 < 40 ? 60 : height + 40;
}

plat::Size ChatRichTextCell::calculateImageSize(const std::shared_ptr<IMSPictureCoupleFile>& couple) {
  const plat::Size size = ChatPictureCell::limitedSides(couple);
  // Raises each side by itself, so a 1000 × 100 picture, limited to 135 × 13.5, takes a place of
  // 135 × 40 in the text.
  return {std::max(size.width, kMinSide), std::max(size.height, kMinSide)};
}

plat::Size ChatRichTextCell::calculateGetImageSize(const std::shared_ptr<IMSPictureCoupleFile>& couple) {
  plat::Size size = ChatPictureCell::limitedSides(couple);
  // A side of 0 has no proportions to keep.
  if (size.width <= 0 || size.height <= 0) return calculateImageSize(couple);
  // The same picture is decoded at 400 × 40; viewForElement fills the 135 × 40 place with it and
  // clips the sides, so it is cropped rather than squeezed. Equal sides go to the second branch,
  // where 20 × 20 becomes 40 × 40.
  if (size.width > size.height) {
    if (size.height < kMinSide) {
      size.width = size.width * kMinSide / size.height;
      size.height = kMinSide;
    }
  } else if (size.width < kMinSide) {
    size.height = size.height * kMinSide / size.width;
    size.width = kMinSide;
  }
  return size;
}

plat::Image ChatRichTextCell::createImageWithColor(const plat::Color& color, plat::Size size) {
  // Sides are rounded up to whole pixels and kept at 1 or more, so an empty size still gives a
  // valid picture: 135 × 67.5 becomes 135 × 68 pixels, 36720 bytes at four bytes each.
  const int w = std::max(1, static_cast<int>(std::ceil(size.width)));
  const int h = std::max(1, static_cast<int>(std::ceil(size.height)));
  plat::Data pixels(static_cast<std::size_t>(w * h * 4));
  const auto channel = [](double v) {
    // Clamps first, so a component outside 0 to 1 cannot overflow the byte; adding 0.5 rounds to
    // nearest, so 0.5 becomes 128.
    return static_cast<std::uint8_t>(std::clamp(v, 0.0, 1.0) * 255 + 0.5);
  };
  for (std::size_t at = 0; at < pixels.size(); at += 4) {
    pixels[at] = channel(color.red());
    pixels[at + 1] = channel(color.green());
    pixels[at + 2] = channel(color.blue());
    pixels[at + 3] = channel(color.alpha());
  }
  return plat::Image::fromPixels(w, h, std::move(pixels));
}

void ChatRichTextCell::willShowMessage(const IMSMessage::Ptr& message) {
  const auto started = std::chrono::steady_clock::now();
  // The delegate is set here and not in the constructor, where no shared_ptr owns the cell yet.
  // Setting it again on a reused cell changes nothing.
  const auto self = weak_from_this().lock();
  if (self) documentView_->setDelegate(std::static_pointer_cast<ChatRichTextCell>(self));
  const auto document = documentFor(message);
  documentView_->setDocument(document);
  const plat::Size size = document ? document->size() : plat::Size{};
  const bool own = isOwnLayout();
  // The bubble is 35 wider than the document. An offset of 20 leaves 15 on the right; over a chat
  // background 17 leaves 18 for an own message and 13 leaves 22 for another's.
  const double x = hasChatBackground() ? (own ? 17 : 13) : 20;
  const double y = size.height + 20 <= 40 ? (40 - size.height) / 2 : 10;
  documentView_->setFrame({{x, y}, size});
  chatContentView()->longPressView()->setSize({size.width + 35, size.height + 20});
  // Asked for explicitly because a reused cell may get a new document of the same size, where the
  // frame alone would not show a change.
  documentView_->setNeedsLayout();
  documentView_->setNeedsDisplay();
  ZXU_LOG_VERBOSE("[zad.av.uvariz.ed.ui] setChatMsg {} seconds",
                  std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
}

void ChatRichTextCell::showFileTransmiting(const IMSMessage::Ptr& /*message*/,
                                           const std::shared_ptr<IMSFile>& file) {
  // Other transfer states leave the document as drawn.
  if (file && file->transmitStatus() == IMSFileTransferStateDone) {
    documentView_->setNeedsDisplay();
    documentView_->setNeedsLayout();
  }
}

plat::ViewPtr ChatRichTextCell::viewForElement(const QYVElementPtr& element) {
  // Without an owning shared_ptr the cell stays null: the views are still made, but their taps go
  // nowhere.
  const auto self = weak_from_this().lock();
  const auto cell = self ? std::static_pointer_cast<ChatRichTextCell>(self) : nullptr;
  if (const auto picture = std::dynamic_pointer_cast<ChatRichImageElement>(element)) {
    picture->setDownloadStatus(2);
    auto view = QYVChatImageView::create();
    view->imageView()->setContentMode(plat::ContentMode::ScaleAspectFill);
    view->imageView()->setClipsToBounds(true);
    view->setUserInteractionEnabled(true);
    view->delegate = cell;
    // Shows the element's clear placeholder first; the thumbnail replaces it when the load ends.
    // If the load yields no picture, the placeholder stays.
    view->showImageElement(picture);
    const auto couple = picture->richImageItem;
    if (couple && couple->thumbPicture) {
      // The view is made anew for this element and never given another, so checking that it still
      // exists is enough; no message has to be compared as in a reused cell.
      const std::weak_ptr<QYVChatImageView> weakView = view;
      getImage(
          couple->thumbPicture,
          [weakView](std::shared_ptr<plat::AnimatedImage> image) {
            plat::DispatchQueue::main()->async([weakView, image] {
              if (const auto shown = weakView.lock(); shown && image)
                shown->imageView()->setImage(image->image());
            });
          },
          calculateGetImageSize(couple));
    }
    return view;
  }
  if (const auto face = std::dynamic_pointer_cast<QYVFaceElement>(element)) {
    auto view = QYVChatImageView::create();
    view->setClipsToBounds(true);
    view->imageView()->setImage(face->image);
    // Smileys take no taps.
    view->setUserInteractionEnabled(false);
    return view;
  }
  if (const auto link = std::dynamic_pointer_cast<QYVLinkElement>(element)) {
    auto button = QYVLinkButton::create();
    button->element = link;
    button->highlightColor = plat::Color(0.5, 0.5, 0.5, 0.3);
    // The button ends up inside the cell's own view tree, so a strong pointer in its handler would
    // form a cycle and keep the cell alive for good.
    const std::weak_ptr<ChatRichTextCell> weak = cell;
    button->addTarget(
        [weak, link](plat::Control&) {
          if (const auto owner = weak.lock()) owner->linkPushed(link);
        },
        plat::kTouchUpInside);
    return button;
  }
  // Elements of other kinds, such as plain words, need no view of their own.
  return nullptr;
}

void ChatRichTextCell::linkPushed(const std::shared_ptr<QYVLinkElement>& element) {
  // The cast finds out whether the cell's delegate adopts the rich-text interface; if it does not,
  // the tap is dropped. The message passed on is the one shown at the time of the tap.
  if (const auto handler = std::dynamic_pointer_cast<ChatRichTextCellDelegate>(delegate()))
    handler->linkButtonDidClick(message(), element);
}

void ChatRichTextCell::imageViewDidClick(const std::shared_ptr<QYVImageElement>& element) {
  // Both the message and the element are checked, so the handler gets a picture pair only from a
  // rich message's own inline pictures.
  if (!std::dynamic_pointer_cast<IMSRichMessage>(message())) return;
  const auto picture = std::dynamic_pointer_cast<ChatRichImageElement>(element);
  if (!picture) return;
  if (const auto handler = std::dynamic_pointer_cast<ChatRichTextCellDelegate>(delegate()))
    handler->imageViewDidClick(message(), picture->richImageItem);
}
