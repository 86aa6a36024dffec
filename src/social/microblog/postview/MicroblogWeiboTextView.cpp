/*
 * Measures and draws one rich-text document, and supplies the buttons and image views that stand
 * in for its special elements. Measuring and drawing both go through the same preparation step,
 * which stores the layout settings in the document itself, so a height measured without a view
 * matches the one drawn later. Drawing makes this view the document view's delegate, and
 * viewForElement then answers with a view for a given element. A tap travels from the button
 * through one of the pushed methods to the weakly held listener, and goes nowhere once that
 * listener is gone.
 */
#include "social/microblog/postview/MicroblogWeiboTextView.h"

#include <algorithm>
#include <functional>

#include "platform/ui/Shared.h"
#include "social/microblog/common/MicroBlogComponentHelper.h"
#include "uikit/richtext/QYVChatImageView.h"
#include "uikit/richtext/QYVElementAttribute.h"
#include "uikit/richtext/QYVLinkButton.h"

namespace {

plat::Font textFont() {
  return MicroBlogComponentHelper::fontWithKey("character_13").value_or(plat::Font::systemFont(15));
}

using Push = void (MicroblogWeiboTextView::*)(const std::shared_ptr<QYVLinkElement>&);

// The handler lives inside the button, so it holds the owner and the element weakly; a strong
// owner would let a button inside the view keep that view alive. The member pointer picks which
// pushed method runs.
std::shared_ptr<QYVLinkButton> linkButton(MicroblogWeiboTextView& owner,
                                          const std::shared_ptr<QYVLinkElement>& element, Push push) {
  auto button = QYVLinkButton::create();
  button->element = element;
  button->highlightColor = plat::Color(0.5, 0.5, 0.5, 0.3);
  button->titleLabel()->setFont(textFont());
  std::weak_ptr<MicroblogWeiboTextView> weakOwner =
      std::static_pointer_cast<MicroblogWeiboTextView>(plat::shared(&owner));
  std::weak_ptr<QYVLinkElement> weakElement = element;
  button->addTarget(
      [weakOwner, weakElement, push](plat::Control&) {
        auto self = weakOwner.lock();
        auto target = weakElement.lock();
        // Both locked pointers last until the call returns, so the listener may drop the view in
        // the middle of a tap.
        if (self && target) ((*self).*push)(target);
      },
      plat::kTouchUpInside);
  return button;
}

}  // namespace

// The document view's delegate is not set here, because no shared pointer owns this object until
// construction ends; drawDocumentViewWithDocument sets it.
MicroblogWeiboTextView::MicroblogWeiboTextView(std::weak_ptr<MicroblogWeiboTextViewDelegate> listener)
    : documentActionDelegate(std::move(listener)), documentView_(std::make_shared<QYVDocumentView>()) {
  setBackgroundColor(plat::Color::clearColor());
  documentView_->setBackgroundColor(plat::Color::clearColor());
  addSubview(documentView_);
}

// Others can hold the document view through documentView() and outlive this object, so its link
// back is cut here.
MicroblogWeiboTextView::~MicroblogWeiboTextView() {
  documentView_->setDelegate({});
}

// An existing builder marks the document as set up, and then width, font and colour stay as they
// were. Measured first at 320, a document is laid out 300 wide, and a later call with 375 still
// builds at 300. The document must be owned by a shared pointer for weak_from_this to yield a
// usable link.
void MicroblogWeiboTextView::prepare(QYVDocument& document, double width) {
  if (!document.builder) {
    // The 20 leaves 10 points on either side, matching the x of 10 used when the document view is
    // framed.
    document.builder = std::make_shared<QYVAttributedStringBuilder>(document.weak_from_this(),
                                                                    plat::Size{width - 20, kLayoutHeight});
    auto attribute = std::make_shared<QYVElementAttribute>();
    attribute->font = textFont();
    attribute->textColor =
        MicroBlogComponentHelper::colorWithKey("color_1").value_or(plat::Color::blackColor());
    // Equal minimum and maximum pin the line spacing to exactly 6.
    attribute->minimunLineSpacing = 6;
    attribute->maximunLineSpacing = 6;
    attribute->lineBreakMode = QYVElementAttribute::kLineBreakByCharWrapping;
    document.attribute = std::move(attribute);
  }
  document.build();
}

plat::Size MicroblogWeiboTextView::layoutSize(const std::shared_ptr<QYVDocument>& document, double width) {
  if (!document) return {};
  prepare(*document, width);
  return document->size();
}

// Measuring comes before setDocument, so the document view receives a document that is already
// built. The frame takes the raised height: a null document measures 0 by 0 and still answers 16,
// while a text 48 high answers 48.
double MicroblogWeiboTextView::drawDocumentViewWithDocument(const std::shared_ptr<QYVDocument>& document,
                                                            double width) {
  documentView_->setDelegate(std::static_pointer_cast<MicroblogWeiboTextView>(plat::shared(this)));
  const auto size = getDocumentViewHeightWithDocument(document, width);
  const double height = std::max(kMinHeight, size.height);
  documentView_->setDocument(document);
  documentView_->setFrame({10, 0, size.width, height});
  documentView_->setNeedsDisplay();
  documentView_->setNeedsLayout();
  return height;
}

// Null means the element gets no view of its own. Topic and mention buttons carry no title; only
// the plain web link is given one.
plat::ViewPtr MicroblogWeiboTextView::viewForElement(const QYVElementPtr& element) {
  // Topics and mentions are links too: they are told apart first.
  if (auto topic = std::dynamic_pointer_cast<QYVTopicElement>(element))
    return linkButton(*this, topic, &MicroblogWeiboTextView::topicPushed);
  if (auto mention = std::dynamic_pointer_cast<QYVAtFriendElement>(element))
    return linkButton(*this, mention, &MicroblogWeiboTextView::atFriendPushed);
  if (auto face = std::dynamic_pointer_cast<QYVFaceElement>(element)) {
    auto view = QYVChatImageView::create();
    view->setClipsToBounds(true);
    view->imageView()->setImage(face->image);
    return view;
  }
  if (auto link = std::dynamic_pointer_cast<QYVLinkElement>(element)) {
    auto button = linkButton(*this, link, &MicroblogWeiboTextView::linkPushed);
    button->setTitle(MicroBlogComponentHelper::localizedString(kLinkTitleKey));
    if (auto color = MicroBlogComponentHelper::colorWithKey("color_3")) button->setTitleColor(*color);
    return button;
  }
  return nullptr;
}

// The shared handler signature passes the base link type, so the topic is cast back here; a failed
// cast ends the tap silently.
void MicroblogWeiboTextView::topicPushed(const std::shared_ptr<QYVLinkElement>& element) {
  auto topic = std::dynamic_pointer_cast<QYVTopicElement>(element);
  if (auto listener = documentActionDelegate.lock(); listener && topic) listener->onClickTopicLink(topic);
}

void MicroblogWeiboTextView::atFriendPushed(const std::shared_ptr<QYVLinkElement>& element) {
  auto mention = std::dynamic_pointer_cast<QYVAtFriendElement>(element);
  if (auto listener = documentActionDelegate.lock(); listener && mention)
    listener->onClickAtFriendLink(mention);
}

void MicroblogWeiboTextView::linkPushed(const std::shared_ptr<QYVLinkElement>& element) {
  if (auto listener = documentActionDelegate.lock()) listener->onClickUrlLink(element);
}
