/*
 * Shows one reply as an avatar, a name and a rich-text document, and turns touches on them into
 * the owner's blocks. documentFor prepares the text for both measuring and drawing, so a measured
 * height fits what is drawn later. While drawing, the view becomes the document view's delegate,
 * and viewForElement supplies the views for mentions, pictures and links inside the text. Avatar,
 * name and mention touches end in jumpToUserHome_, link touches in jumpToUrl_. The view is reused,
 * so a draw first clears the previous reply, and late name answers are checked against the current
 * uid.
 */
#include "social/forum/common/PostCommentSubView.h"

#include <algorithm>

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Shared.h"
#include "platform/ui/TextMetrics.h"
#include "social/forum/common/ForumComponentHelper.h"
#include "social/forum/common/ForumPostProgress.h"
#include "uikit/richtext/QYVChatImageView.h"
#include "uikit/richtext/QYVDocument.h"
#include "uikit/richtext/QYVElementAttribute.h"
#include "uikit/richtext/QYVLinkButton.h"
#include "usercenter/sdk/UCUserInterface.h"

namespace {

constexpr double kTextRightMargin = 30;
// Height offered to the text layout; the height really used is read from the document's size()
// after build().
constexpr double kLayoutHeight = 5000;

// The skin's colour for the key, or else the fallback tagged with that key, so that a fallback
// colour still carries its skin key.
plat::Color skinColor(const std::string& key, plat::Color fallback) {
  return ForumComponentHelper::colorWithKey(key).value_or(fallback.withKey(key));
}

// A link button that reports its element to `report` on touch-up-inside.
std::shared_ptr<QYVLinkButton> coveringButton(const std::shared_ptr<QYVLinkElement>& element,
                                              std::function<void(const QYVElementPtr&)> report) {
  auto button = QYVLinkButton::create();
  button->element = element;
  button->highlightColor = skinColor(PostCommentSubView::kLinkHighlightKey, plat::Color(0, 0, 0, 0.2));
  // The handler holds the element weakly: it does not extend the element's life, and a touch after
  // the element has gone reports nothing.
  std::weak_ptr<QYVLinkElement> weakElement = element;
  button->addTarget(
      [weakElement, report = std::move(report)](plat::Control&) {
        if (auto target = weakElement.lock()) report(target);
      },
      plat::kTouchUpInside);
  return button;
}

}  // namespace

// The text style given to reply documents that have no builder yet. Equal minimum and maximum line
// spacing fix the gap at 6, and since text height depends on font and spacing, a change here also
// changes the measured cell heights.
std::shared_ptr<QYVElementAttribute> PostCommentSubView::listTextAttribute() {
  auto attribute = std::make_shared<QYVElementAttribute>();
  attribute->font = plat::Font::named("Helvetica", 14);
  attribute->textColor = skinColor("forum_qyvelementattribute_text_color", plat::Color::blackColor());
  attribute->minimunLineSpacing = 6;
  attribute->maximunLineSpacing = 6;
  return attribute;
}

// Looks only; the caller adds the touch action. If the element is not a link, the cast gives null
// and the button is made without an element.
std::shared_ptr<plat::Button> PostCommentSubView::linkTipButton(const QYVElementPtr& link) {
  auto element = std::dynamic_pointer_cast<QYVLinkElement>(link);
  auto button = QYVLinkButton::create();
  button->element = element;
  button->highlightColor = skinColor(kLinkHighlightKey, plat::Color(0, 0, 0, 0.2));
  button->layer().setBorderColor(plat::Color::grayColor());
  button->layer().setBorderWidth(0.5);
  button->layer().setCornerRadius(3);
  button->setTitle(ForumComponentHelper::localizedString(ForumPostProgress::kURLTipKey));
  button->setTitleColor(skinColor(kLinkTitleColorKey, plat::Color::systemBlueColor()));
  button->titleLabel()->setFont(plat::Font::systemFont(10));
  return button;
}

PostCommentSubView::PostCommentSubView(plat::Rect frame)
    : plat::View(frame),
      avatarButton_(std::make_shared<plat::Button>(plat::Rect{kAvatarX, kAvatarY, kAvatarSide, kAvatarSide})),
      nameButton_(std::make_shared<plat::Button>(
          plat::Rect{kTextLeft, kAvatarY, frame.width() - kTextLeft - 12.5, kNameHeight})),
      documentView_(std::make_shared<QYVDocumentView>()) {
  setBackgroundColor(plat::Color::clearColor());
  avatarButton_->setBackgroundColor(plat::Color::clearColor());
  avatarButton_->layer().setCornerRadius(12);
  avatarButton_->setClipsToBounds(true);
  nameButton_->setBackgroundColor(plat::Color::clearColor());
  nameButton_->titleLabel()->setFont(plat::Font::systemFont(kNameFontSize));
  nameButton_->titleLabel()->setLineBreakMode(plat::LineBreakMode::TruncateTail);
  nameButton_->setContentHorizontalAlignment(plat::ContentHorizontalAlignment::Left);
  nameButton_->setTitleColor(skinColor(kNameColorKey, plat::Color::darkGrayColor()));
  // Avatar and name share one handler, so both lead to the same person.
  for (const auto& button : {avatarButton_, nameButton_})
    button->addTarget([this](plat::Control&) { buttonClicked(); }, plat::kTouchUpInside);
  documentView_->setBackgroundColor(plat::Color::clearColor());
  addSubview(avatarButton_);
  addSubview(nameButton_);
  addSubview(documentView_);
}

// The document view is shared and can outlive this view, so it is told to forget its delegate.
PostCommentSubView::~PostCommentSubView() {
  documentView_->setDelegate({});
}

// Returns a built document ready to be measured or shown. The steps are: add the picture tag if
// the reply has images, fall back to an empty text if there is no document, supply a builder where
// one is missing, then build.
std::shared_ptr<QYVDocument> PostCommentSubView::documentFor(const UIForumThreadInfo& reply) const {
  auto document = reply.document;
  if (reply.imageURLs && !reply.imageURLs->empty()) {
    // The tag goes into a fresh document with a copied element list. Appending to the reply's own
    // list would add one more tag at each measuring and drawing.
    auto tagged = std::make_shared<QYVDocument>();
    tagged->childElements = std::vector<QYVElementPtr>();
    if (reply.document && reply.document->childElements)
      tagged->childElements = *reply.document->childElements;
    tagged->childElements->push_back(QYVImageElement::elementWithImageName(
        kPictureTagImage, plat::Size{kPictureTagWidth, kPictureTagHeight}));
    document = std::move(tagged);
  }
  if (!document) document = forum_ui::plainDocument("");
  // A document that already has a builder keeps that builder's width and its own attribute. A new
  // builder gets the view's width less the avatar side and 30, so in a view 320 wide the text has
  // 290 minus kAvatarSide.
  if (!document->builder) {
    document->builder = std::make_shared<QYVAttributedStringBuilder>(
        document, plat::Size{frame().width() - kAvatarSide - kTextRightMargin, kLayoutHeight});
    document->attribute = listTextAttribute();
  }
  document->build();
  return document;
}

// Builds the document just to measure it and leaves the subviews alone, so it can be called before
// or without a draw.
double PostCommentSubView::calculateCellHeightWithCommentInfo(const UIForumThreadInfo& reply) {
  return documentFor(reply)->size().height + kExtraHeight;
}

// Measures in the name label's current font, which the constructor sets, so the width matches the
// title as drawn.
double PostCommentSubView::getLabelWidthWithText(const std::string& text) const {
  return plat::TextMetrics::boundingSize(text, nameButton_->titleLabel()->font(), 0, 0,
                                         plat::LineBreakMode::TruncateTail)
      .width;
}

// Fills the view for a reply. The reply must be owned by a shared_ptr, because the view keeps a
// reference to it through shared_from_this() for later touches.
void PostCommentSubView::drawCellWithCommentInfo(const UIForumThreadInfo& reply) {
  // The old frame and document are dropped first, so nothing of the previous reply shows while the
  // new one is set up.
  documentView_->setFrame({});
  avatarButton_->setHidden(true);
  nameButton_->setHidden(true);
  documentView_->setHidden(true);
  documentView_->setDocument(nullptr);
  // Set here because the view needs a shared owner to hand itself out, which it does not have yet
  // in its constructor.
  documentView_->setDelegate(std::static_pointer_cast<QYVDocumentViewDelegate>(plat::shared(this)));

  // The const is cast away only to fit the member's type; this file just reads the uid through it.
  commentInfo_ = std::const_pointer_cast<UIForumThreadInfo>(
      std::dynamic_pointer_cast<const UIForumThreadInfo>(reply.shared_from_this()));
  const std::uint64_t uid = reply.threadInfo.uid;
  UCUserInterface::setAvatarForState(avatarButton_, plat::kStateNormal, uid,
                                     ForumComponentHelper::imageNamed(kAvatarPlaceholder));
  // The button's title follows its title label: a state change redraws the title from it.
  std::weak_ptr<PostCommentSubView> weak = plat::shared(this);
  const auto label = nameButton_->titleLabel();
  UCUserInterface::setTextWithUid(
      label, uid, std::nullopt, [weak, uid](const std::shared_ptr<UCUser>&, const plat::Error&) {
        auto self = weak.lock();
        // The name may arrive after the view has been given another reply. If it was asked for uid
        // 7 and the view now shows uid 9, the answer is dropped.
        if (!self || !self->commentInfo_ || self->commentInfo_->threadInfo.uid != uid) return;
        self->nameButton_->setTitle(self->nameButton_->titleLabel()->text());
      });
  nameButton_->setTitle(label->text());
  avatarButton_->setHidden(false);
  nameButton_->setHidden(false);

  auto nameFrame = nameButton_->frame();
  // The name button is as wide as its text, so touches beside a short name miss it, but no wider
  // than the room left. With a view 300 wide and the avatar ending at 40, the room is 237.5: a 260
  // wide name is cut to that and truncated at its tail.
  const double room = frame().width() - avatarButton_->frame().maxX() - 22.5;
  nameFrame.size.width = std::min(getLabelWidthWithText(label->text()), room);
  nameButton_->setFrame(nameFrame);

  const auto document = documentFor(reply);
  documentView_->setDocument(document);
  // The frame takes the size of the built document, so documentFor has to run before this.
  documentView_->setFrame(
      {plat::Point{avatarButton_->frame().width() + kAvatarX + 10, kTextTop}, document->size()});
  documentView_->setHidden(false);
  documentView_->setNeedsLayout();
  documentView_->setNeedsDisplay();
}

// Picks the view for an element inside the text; null means that none is supplied for it. The
// buttons' handlers hold this view weakly, so a button that outlives it does nothing.
plat::ViewPtr PostCommentSubView::viewForElement(const QYVElementPtr& element) {
  std::weak_ptr<PostCommentSubView> weak = plat::shared(this);
  // A mention is itself a kind of link element, so it must be tested before links; otherwise it
  // would get the link tip button and open an address instead of a person.
  if (auto mention = std::dynamic_pointer_cast<QYVAtFriendElement>(element))
    return coveringButton(mention, [weak](const QYVElementPtr& e) {
      if (auto self = weak.lock()) self->atFriendPushed(e);
    });
  if (auto image = std::dynamic_pointer_cast<QYVImageElement>(element)) {
    auto view = QYVChatImageView::create();
    // Removes any rounding from the image view, so pictures in the text have square corners.
    view->imageView()->layer().setCornerRadius(0);
    view->showImageElement(image);
    return view;
  }
  if (auto link = std::dynamic_pointer_cast<QYVLinkElement>(element)) {
    auto button = linkTipButton(link);
    button->addTarget(
        [weak, link](plat::Control&) {
          if (auto self = weak.lock()) self->onLinkPushed(link);
        },
        plat::kTouchUpInside);
    return button;
  }
  return nullptr;
}

// Does nothing before the first draw, when no reply is held yet, or without a block.
void PostCommentSubView::buttonClicked() {
  if (jumpToUserHome_ && commentInfo_) jumpToUserHome_(commentInfo_->threadInfo.uid);
}

void PostCommentSubView::atFriendPushed(const QYVElementPtr& element) {
  const auto mention = std::dynamic_pointer_cast<QYVAtFriendElement>(element);
  if (!jumpToUserHome_ || !mention) return;
  // The mention's friendId goes through plat::Value to become the unsigned number the block takes.
  jumpToUserHome_(plat::Value(mention->friendId).unsignedLongLongValue());
}

void PostCommentSubView::onLinkPushed(const QYVElementPtr& element) {
  const auto link = std::dynamic_pointer_cast<QYVLinkElement>(element);
  // A link with empty text is ignored, so the block receives an address that is not empty.
  if (!jumpToUrl_ || !link || link->linkText.empty()) return;
  jumpToUrl_(link->linkText);
}
