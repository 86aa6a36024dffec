/*
 * Builds the card that the message cells draw on and lays out, shows and makes tappable the rich
 * text inside it. A subclass creates its text views with makeDocumentView or makeQuoteBox,
 * measures with layoutDocument, then draws by passing the result of laidOutSize to show. Layout
 * state lives in the document itself, not in the cell, so the width, line limit and mode are
 * compared before a layout is reused. show also makes the cell the view's delegate; viewForElement
 * then supplies the buttons, whose taps end in the two jump callbacks.
 */
#include "social/forum/messagebox/MessageBoxMessageCell.h"

#include "foundation/categories/ZXUImageColor.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Shared.h"
#include "social/forum/common/ForumComponentHelper.h"
#include "social/forum/common/ForumPostProgress.h"
#include "uikit/richtext/QYVDocument.h"
#include "uikit/richtext/QYVElementAttribute.h"
#include "uikit/richtext/QYVLinkButton.h"

namespace {

// A colour missing from the skin falls back to the given one, which still carries the key.
plat::Color skinColor(const std::string& key, plat::Color fallback) {
  return ForumComponentHelper::colorWithKey(key).value_or(fallback.withKey(key));
}

plat::Image stretched(const std::string& name, plat::EdgeInsets caps) {
  return zxu_stretchableImageWithCapInsets(ForumComponentHelper::imageNamed(name), caps);
}

// Widths are compared exactly, so callers should derive the width by the same expression when
// measuring and when drawing.
bool laidOutFor(const QYVDocument& document, double width, std::size_t lines, std::uint8_t mode) {
  return document.builder && document.attribute && document.builder->size.width == width &&
         document.attribute->lineBreakMode == mode && document.numberOfLines == lines;
}

}  // namespace

MessageBoxMessageCell::MessageBoxMessageCell(Style style, std::string reuseIdentifier)
    : plat::TableViewCell(style, std::move(reuseIdentifier)) {
  setSelectionStyle(SelectionStyle::None);
  setBackgroundColor(plat::Color::clearColor());
  const plat::Rect content = contentView()->frame();
  const double W = plat::Screen::main().bounds().width();
  cellBackImageView_ =
      std::make_shared<plat::ImageView>(plat::Rect{5, 2, content.width() - 10, content.height() - 4});
  cellBackImageView_->setAutoresizingMask(plat::kFlexibleWidth | plat::kFlexibleHeight);
  cellBackImageView_->setUserInteractionEnabled(true);
  cellBackImageView_->setImage(stretched(kCardImage, {3, 3, 3, 3}));
  contentView()->addSubview(cellBackImageView_);
  // Kept as a number because the card's frame is flexible and may change later. With a content
  // view 320 wide the card is 310, and a text inset by 30 is laid out for 280 both times, whatever
  // the frame has become.
  cardWidth_ = cellBackImageView_->frame().width();
  infoView_ = std::make_shared<MessageInfoView>(plat::Rect{0, 0, W - 10, 60});
  cellBackImageView_->addSubview(infoView_);
}

// The document views are shared pointers and can outlive the cell, so those still alive are
// detached from it here.
MessageBoxMessageCell::~MessageBoxMessageCell() {
  for (const auto& weak : documentViews_)
    if (const auto view = weak.lock()) view->setDelegate({});
}

std::shared_ptr<QYVDocumentView> MessageBoxMessageCell::makeDocumentView(plat::Rect frame) {
  auto view = std::make_shared<QYVDocumentView>(frame);
  view->setBackgroundColor(plat::Color::clearColor());
  // Remembered weakly: the list exists for the destructor and must not prolong a view's life.
  documentViews_.push_back(view);
  return view;
}

// The three results are returned through the reference parameters, replacing what they held. The
// box joins the card at once, so the card must already exist, as it does after the base
// constructor.
void MessageBoxMessageCell::makeQuoteBox(double y, const std::string& tagImage,
                                         std::shared_ptr<plat::ImageView>& box,
                                         std::shared_ptr<QYVDocumentView>& documentView,
                                         std::shared_ptr<plat::ImageView>& tag) {
  const double W = plat::Screen::main().bounds().width();
  box = std::make_shared<plat::ImageView>(plat::Rect{1, y, W - 12, 35});
  box->setImage(stretched(kQuoteImage, {25, 100, 25, 100}));
  box->setUserInteractionEnabled(true);
  cellBackImageView_->addSubview(box);
  // On a screen 320 wide the text starts at 10 and is 273 wide, ending at 283, exactly where the
  // 15 wide tag begins; the tag ends at 298 in a box of 308. Changing one of these widths means
  // changing the others.
  documentView = makeDocumentView({10, 12, W - 47, 0});
  box->addSubview(documentView);
  tag = std::make_shared<plat::ImageView>(plat::Rect{W - 37, 12, 15, 13});
  tag->setImage(ForumComponentHelper::imageNamed(tagImage));
  tag->setHidden(true);
  box->addSubview(tag);
}

plat::Size MessageBoxMessageCell::layoutDocument(const std::shared_ptr<QYVDocument>& document, double width,
                                                 std::size_t lines, std::uint8_t lineBreakMode) {
  if (!document) return {};
  // Builder and attribute depend on width and break mode, so they are replaced only when one is
  // missing or one of those values differs. Going from 5 lines to 2 at the same width keeps both
  // and just builds again.
  if (!document->builder || !document->attribute || document->builder->size.width != width ||
      document->attribute->lineBreakMode != lineBreakMode) {
    document->builder =
        std::make_shared<QYVAttributedStringBuilder>(document, plat::Size{width, kLayoutHeight});
    auto attribute = std::make_shared<QYVElementAttribute>();
    attribute->font = plat::Font::named("Helvetica", 14);
    attribute->textColor = skinColor(kTextColorKey, plat::Color::blackColor());
    attribute->minimunLineSpacing = 0;
    attribute->maximunLineSpacing = 0;
    attribute->lineBreakMode = lineBreakMode;
    document->attribute = std::move(attribute);
  }
  // The limit has to be set before build, which produces the size returned below. build runs on
  // every call with a document, even if no value changed.
  document->numberOfLines = lines;
  document->build();
  return document->size();
}

plat::Size MessageBoxMessageCell::laidOutSize(const std::shared_ptr<QYVDocument>& document, double width,
                                              std::size_t lines, std::uint8_t lineBreakMode) {
  if (!document) return {};
  // Matching values alone are not enough: without a frame there is no finished layout whose size
  // could be reused.
  if (document->frame && laidOutFor(*document, width, lines, lineBreakMode)) return document->size();
  return layoutDocument(document, width, lines, lineBreakMode);
}

void MessageBoxMessageCell::show(QYVDocumentView& view, const std::shared_ptr<QYVDocument>& document,
                                 plat::Size size) {
  // The cell is held by a shared pointer only once made: the delegate is set when it draws.
  view.setDelegate(std::static_pointer_cast<QYVDocumentViewDelegate>(plat::shared(this)));
  // A null document is passed on as well, so a reused cell drops the text of its previous row;
  // laidOutSize gives zero for it, which collapses the view.
  view.setDocument(document);
  auto frame = view.frame();
  frame.size = size;
  view.setFrame(frame);
  // Two documents can have the same size, so layout and redraw are requested explicitly instead of
  // relying on the frame change.
  view.setNeedsLayout();
  view.setNeedsDisplay();
}

plat::ViewPtr MessageBoxMessageCell::viewForElement(const QYVElementPtr& element) {
  // The button ends up inside this cell's own views, so a strong pointer in its tap handler would
  // make a cycle and keep the cell alive.
  std::weak_ptr<MessageBoxMessageCell> weak = plat::shared(this);
  if (auto mention = std::dynamic_pointer_cast<QYVAtFriendElement>(element)) {
    auto button = QYVLinkButton::create();
    button->element = mention;
    button->highlightColor = skinColor(kLinkHighlightKey, plat::Color(0, 0, 0, 0.2));
    std::weak_ptr<QYVAtFriendElement> target = mention;
    button->addTarget(
        [weak, target](plat::Control&) {
          // The cell and the element may both be gone by the time of the tap; the handler acts
          // only if it can lock the two.
          const auto self = weak.lock();
          if (const auto e = target.lock(); self && e) self->atFriendPushed(e);
        },
        plat::kTouchUpInside);
    return button;
  }
  // A link is shown as a small bordered button with a fixed localized title; the address itself is
  // not displayed and is read from the element on tap.
  if (auto link = std::dynamic_pointer_cast<QYVLinkElement>(element)) {
    auto button = QYVLinkButton::create();
    button->layer().setBorderColor(plat::Color::grayColor());
    button->layer().setBorderWidth(0.5);
    button->layer().setCornerRadius(3);
    button->setTitle(ForumComponentHelper::localizedString(ForumPostProgress::kURLTipKey));
    button->setTitleColor(skinColor(kLinkTitleColorKey, plat::Color::systemBlueColor()));
    button->titleLabel()->setFont(plat::Font::systemFont(10));
    button->element = link;
    button->highlightColor = skinColor(kLinkHighlightKey, plat::Color(0, 0, 0, 0.2));
    std::weak_ptr<QYVLinkElement> target = link;
    button->addTarget(
        [weak, target](plat::Control&) {
          const auto self = weak.lock();
          if (const auto e = target.lock(); self && e) self->linkPushed(e);
        },
        plat::kTouchUpInside);
    return button;
  }
  // Other kinds of element get no view from this cell.
  return nullptr;
}

void MessageBoxMessageCell::atFriendPushed(const QYVElementPtr& element) {
  const auto mention = std::dynamic_pointer_cast<QYVAtFriendElement>(element);
  // The callback takes a signed 64-bit id, hence the conversion through plat::Value. An element of
  // another kind, a null one or an unset callback makes the tap do nothing.
  if (jumpToUserHome_ && mention) jumpToUserHome_(plat::Value(mention->friendId).longLongValue());
}

void MessageBoxMessageCell::linkPushed(const QYVElementPtr& element) {
  const auto link = std::dynamic_pointer_cast<QYVLinkElement>(element);
  // An empty link text is dropped here, so the callback never receives an empty string.
  if (jumpToUrl_ && link && !link->linkText.empty()) jumpToUrl_(link->linkText);
}
