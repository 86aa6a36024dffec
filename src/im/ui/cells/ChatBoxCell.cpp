/*
 * Turns a box message's markup into laid-out documents, then builds views from them whenever the
 * message is shown. parseBoxXml sizes the columns against the screen width, boxOf keeps the result
 * in the message's ex, and both cellHeightForMsg and willShowMessage read that copy, so their row
 * arithmetic has to agree. A button alone in its column becomes a control; other documents go into
 * a QYVDocumentView, which gets its overlays from viewForElement, and loadImage fills the picture
 * overlays. Taps end in elementDidClick, which drops empty addresses before calling the delegate.
 */
#include "im/ui/cells/ChatBoxCell.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "contentservice/CSDentry.h"
#include "im/sdk/conversation/IMSBoxMessage.h"
#include "im/sdk/conversation/IMSXMLDocument.h"
#include "im/sdk/core/manager/IMSManager.h"
#include "im/sdk/core/manager/IMSSandBox.h"
#include "im/ui/cells/ChatRichTextCell.h"
#include "im/ui/shell/IMBundleManager.h"
#include "platform/base/Text.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/files/Sandbox.h"
#include "platform/ui/Layer.h"
#include "platform/ui/MenuController.h"
#include "platform/ui/Screen.h"
#include "platform/webimageview/ImageViewLoading.h"
#include "uikit/QYVHexColors.h"
#include "uikit/richtext/QYVLinkButton.h"
#include "uikit/richtext/QYVRichTextCodec.h"
#include "uikit/smiley/QYVSmileyManager.h"
#include "usercenter/sdk/UCUserInterface.h"

namespace {

// Both calculateTotalHeight and willShowMessage raise a lone button to this height; if only one of
// them did, the card would no longer fit the height reserved for it.
constexpr double kButtonMinHeight = 30;
const plat::Color kHighlight(0.5, 0.5, 0.5, 0.3);

double screenWidth() {
  return plat::Screen::main().bounds().size.width;
}
// One sixth of a row's inner width. On a 375 point screen that is 325 / 6, about 54.17, and the
// 325 equals the width willShowMessage gives a row view (card 345 less 20).
double unit() {
  return (screenWidth() - 30 - 10 - 10) / 6;
}

plat::Color skinOr(const char* key, const char* fallback) {
  if (const auto color = IMBundleManager::skinColor(key)) return *color;
  return IMBundleManager::colorWithKey(fallback);
}

// Keeps empty pieces: "a;b;" gives "a", "b" and "", and an empty text gives one empty piece.
// Callers count the pieces, so dropping empty ones would change which styles are accepted.
std::vector<std::string> split(std::string_view text, char at) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    const auto end = text.find(at, start);
    parts.emplace_back(
        text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

std::string trimmed(std::string_view text) {
  return plat::text::trimWhitespaceAndNewlines(text);
}

std::string lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

std::string attr(const IMSXMLElement& element, std::string_view name) {
  return element.attribute(name).value_or("");
}

// Name-value pairs of a "style" text: parts at ";", each of exactly two pieces at ":" (trimmed).
std::vector<std::pair<std::string, std::string>> styleParts(const std::string& style) {
  std::vector<std::pair<std::string, std::string>> pairs;
  for (const auto& part : split(trimmed(style), ';')) {
    const auto pieces = split(part, ':');
    if (pieces.size() == 2) pairs.emplace_back(trimmed(pieces[0]), trimmed(pieces[1]));
  }
  return pairs;
}

std::shared_ptr<QYVElementAttribute> boxAttribute() {
  auto attribute = std::make_shared<QYVElementAttribute>();
  attribute->font = plat::Font::named("Helvetica", IMBundleManager::getChatFontSize());
  attribute->textColor = skinOr("chat_box_text_color", "color_1");
  attribute->minimunLineSpacing = 6;
  attribute->maximunLineSpacing = 6;
  return attribute;
}

std::shared_ptr<QYVDocument> newDocument() {
  auto document = std::make_shared<QYVDocument>();
  document->childElements.emplace();
  return document;
}

// The builder and the base attribute have to be in place before build() runs, and callers add
// their elements first so that size() covers them.
void layOut(const std::shared_ptr<QYVDocument>& document, double width) {
  document->builder = std::make_shared<QYVAttributedStringBuilder>(document, plat::Size{width, 5000});
  document->attribute = boxAttribute();
  document->build();
}

// Stands for a picture or a rule with one replacement character that takes up the given size. The
// plain fill stays as the run's image and is what loadImage shows when there is no url_key, which
// is how rules get drawn.
std::shared_ptr<QYVImageElement> imageRun(plat::Size size, const plat::Color& fill) {
  auto image = std::make_shared<QYVImageElement>();
  image->setText(kQYVObjectReplacement);
  image->maxSize = size;
  image->entitySize = size;
  image->image = ChatBoxCell::createImageWithColor(fill, size);
  return image;
}

std::shared_ptr<QYVElement> textRun(const std::string& text) {
  auto run = std::make_shared<QYVElement>();
  run->setText(text);
  return run;
}

std::string textOf(const plat::Value& extensions, const char* key) {
  return extensions.contains(key) ? extensions[key].stringValue() : std::string();
}

// A document holding one button that is drawn as a button of its own.
std::shared_ptr<QYVBoxAtFriendElement> loneButton(const QYVDocument& document) {
  if (!document.childElements || document.childElements->size() != 1) return nullptr;
  auto button = std::dynamic_pointer_cast<QYVBoxAtFriendElement>(document.childElements->front());
  return button && button->class_type != "link-default" ? button : nullptr;
}

void addSpan(QYVDocument& document, const IMSXMLElement& span) {
  auto run = textRun(span.text());
  run->extensions["text_data_href"] = plat::Value(trimmed(attr(span, "data-href")));
  if (span.attribute("style")) {
    auto attribute = std::make_shared<QYVElementAttribute>();
    plat::Font font = plat::Font::named("Helvetica", 14);
    for (const auto& [name, value] : styleParts(attr(span, "style"))) {
      if (name == "color") {
        attribute->textColor = qyv_colorWithHexString(value);
      } else if (name == "text-decoration" && value == "underline") {
        attribute->underLineStyle = 1;
      } else if (name == "font-size") {
        // The size is a factor of 14 points and strtod stops at the unit, so "1.5em" gives 21.
        font = font.withSize(std::strtod(value.c_str(), nullptr) * 14);
      } else if (name == "font-weight" && value == "bold") {
        font = plat::Font::boldSystemFont(font.pointSize());
      }
    }
    attribute->font = font;
    run->attribute = attribute;
  }
  document.addElement(run);
}

void addButton(QYVDocument& document, const IMSXMLElement& button) {
  const std::string text = button.text();
  // A disabled inline link becomes a grey text run without an address, so viewForElement returns
  // no overlay and it can't be tapped.
  if (attr(button, "disabled") == "disabled" && attr(button, "class") == "link-default") {
    auto run = textRun(text);
    auto attribute = std::make_shared<QYVElementAttribute>();
    attribute->textColor = plat::Color::lightGrayColor();
    attribute->minimunLineSpacing = attribute->maximunLineSpacing = 6;
    run->attribute = attribute;
    document.addElement(run);
    return;
  }
  auto run = std::make_shared<QYVBoxAtFriendElement>();
  run->setText(text.empty() ? " " : text);
  run->data_href = attr(button, "data-href");
  run->class_type = attr(button, "class");
  run->btn_disabled = attr(button, "disabled");
  for (const auto& [name, value] : styleParts(attr(button, "style"))) {
    if (name == "background-color") run->background_color = qyv_colorWithHexString(value);
    if (name == "color") run->title_color = qyv_colorWithHexString(value);
  }
  auto attribute = std::make_shared<QYVElementAttribute>();
  attribute->textColor = run->title_color ? *run->title_color : IMBundleManager::colorWithKey("color_3");
  attribute->minimunLineSpacing = attribute->maximunLineSpacing = 6;
  run->attribute = attribute;
  document.addElement(run);
}

void addImage(QYVDocument& document, const IMSXMLElement& img, double column) {
  const std::string kind = attr(img, "class");
  plat::Size entity{column, column};
  bool circle = kind == "img-circle";
  if (kind != "img-square" && kind != "img-circle") {
    const double w = std::strtod(attr(img, "width").c_str(), nullptr);
    const double h = std::strtod(attr(img, "height").c_str(), nullptr);
    // Shrinks a wide picture to the column in proportion and never enlarges: in a column of 100,
    // 200 × 80 becomes 100 × 40 and 60 × 30 stays. A missing width or height reads as 0.
    entity = {std::min(column, w), w > column ? h * column / w : h};
  }
  // When the bundle has this picture, images are round whatever their class says.
  if (IMBundleManager::imageNamed("config_chat_bg.png")) circle = true;
  auto image = imageRun(entity, plat::Color::clearColor());
  image->maxSize = {column, column};
  image->isGif = lower(attr(img, "mime")) == "gif";
  image->extensions["url_key"] = plat::Value(attr(img, "src"));
  image->extensions["file_md5"] = plat::Value(attr(img, "md5"));
  image->extensions["isCircle"] = plat::Value(circle);
  image->extensions["data_href"] = plat::Value(attr(img, "data-href"));
  document.addElement(image);
}

std::shared_ptr<QYVDocument> column(const IMSXMLElement& cell) {
  // The span is the class's last digit; an odd class still gets a column of 1 to 6 units.
  const std::string kind = attr(cell, "class");
  // The cast keeps isdigit defined for bytes above 127. Only the last digit counts: "col-3" gives
  // 3, "col-12" gives 2, and "col-0" is raised to 1 below.
  long span = !kind.empty() && std::isdigit(static_cast<unsigned char>(kind.back())) ? kind.back() - '0' : 1;
  span = std::clamp(span, 1L, 6L);
  // The 5 taken off here is the gap willShowMessage adds after each column, so spans adding up to
  // 6 fill the row: at 375 points two spans of 3 take 157.5 + 5 each, 325 together.
  const double width = unit() * static_cast<double>(span) - 5;
  auto document = newDocument();
  document->extensions["data_href"] = plat::Value(attr(cell, "data-href"));
  for (const auto& [name, value] : styleParts(attr(cell, "style")))
    if (name == "text-align") document->extensions["alignment"] = plat::Value(value);
  for (const auto& child : cell.children()) {
    const std::string name = child.name();
    if (name == "span") {
      addSpan(*document, child);
    } else if (name == "button") {
      addButton(*document, child);
    } else if (name == "img") {
      addImage(*document, child, width);
    } else if (name == "hr") {
      document->addElement(imageRun({2 * width, 0.5}, plat::Color::darkGrayColor()));
    } else if (name == "br") {
      document->addElement(textRun("\n"));
    }
  }
  document->extensions["occupying_width"] = plat::Value(width);
  layOut(document, width);
  return document;
}

bool carriesDoctype(const std::string& xml) {
  // Box markup never needs a DTD; refusing one keeps entity definitions (and their expansion)
  // out entirely.
  return lower(xml).find("<!doctype") != std::string::npos;
}

plat::Rect withX(plat::Rect frame, double x) {
  frame.origin.x = x;
  return frame;
}

}  // namespace

ChatBoxCell::ChatBoxCell(Style style, std::string reuseIdentifier)
    : MessageCell(style, std::move(reuseIdentifier)) {
  initSubViews();
}

// Works only once a shared_ptr owns the cell: shared_from_this throws in the constructor, which is
// why gestures are added in willShowMessage and not in initSubViews.
std::shared_ptr<ChatBoxCell> ChatBoxCell::self() {
  return std::static_pointer_cast<ChatBoxCell>(shared_from_this());
}

void ChatBoxCell::initSubViews() {
  container_ = std::make_shared<BoxView>(plat::Rect{{15, 10}, {screenWidth() - 30, 10}});
  container_->setBackgroundColor(skinOr("chat_box_bg_color", "color_10"));
  container_->layer().setCornerRadius(18);
  container_->setClipsToBounds(true);
  contentView()->addSubview(container_);
}

plat::Image ChatBoxCell::createImageWithColor(const plat::Color& color, plat::Size size) {
  return ChatRichTextCell::createImageWithColor(color, size);
}

std::shared_ptr<QYVDocument> ChatBoxCell::setupDocumentWithString(const std::string& text, double maxWidth) {
  auto document = newDocument();
  const auto decoded = QYVSmileyManager::decodeRichText(text).value_or(text);
  if (const auto elements = QYVRichTextCodec::separateRichText(decoded))
    for (const auto& element : *elements)
      document->addElement(element);
  layOut(document, maxWidth);
  return document;
}

std::shared_ptr<BoxDocument> ChatBoxCell::parseBoxXml(const std::string& xml) {
  auto box = std::make_shared<BoxDocument>();
  // Both refusals come before the parser sees the text. They and a failed parse return a box
  // without rows, which gives the cell height 0.
  if (xml.size() > kMaxMarkupBytes || carriesDoctype(xml)) return box;
  const auto parsed = IMSXMLDocument::parse(xml);
  if (!parsed) return box;
  const auto root = parsed->root();
  box->data_href = attr(root, "data-href");
  if (const auto parts = split(attr(root, "style"), ':'); parts.size() >= 2) box->background_color = parts[1];
  const double width = screenWidth() - 30;
  for (const auto& child : root.children()) {
    BoxRow row;
    if (child.name() == "hr") {
      auto document = newDocument();
      document->addElement(imageRun({2 * 6 * unit(), 0.5}, IMBundleManager::colorWithKey("color_8")));
      document->extensions["occupying_width"] = plat::Value(width);
      layOut(document, width);
      row.documents.push_back(document);
    } else {
      // Accepts a style made of exactly one background-color declaration: "background-color:#fff"
      // splits into two pieces, while adding ";color:#000" makes three and the row stays
      // uncoloured.
      if (const auto parts = split(attr(child, "style"), ':');
          parts.size() == 2 && parts[0] == "background-color")
        row.background_color = parts[1];
      row.data_href = attr(child, "data-href");
      for (const auto& cell : child.children())
        row.documents.push_back(column(cell));
    }
    box->rows.push_back(std::move(row));
  }
  return box;
}

// A row is as high as its tallest column, and the 5 goes before each row but the first. A row of
// 40 and a row with a lone button 20 high give 40 + 5 + 30 = 75.
double ChatBoxCell::calculateTotalHeight(const BoxDocument& box) {
  double total = 0;
  for (std::size_t index = 0; index < box.rows.size(); ++index) {
    double row = 0;
    for (const auto& document : box.rows[index].documents) {
      const double height = document->size().height;
      row = std::max(row, loneButton(*document) ? std::max(height, kButtonMinHeight) : height);
    }
    total += row + (index == 0 ? 0 : 5);
  }
  return total;
}

std::shared_ptr<BoxDocument> ChatBoxCell::boxOf(const IMSMessage& message) {
  // Writes to the message although it is passed as const, so that the height request and the
  // drawing share one parse. Empty boxes are stored as well. The widths inside come from the
  // screen width at parse time and stay as long as the entry does.
  auto& cached = const_cast<IMSMessage&>(message).ex[kBoxDocumentTag];
  if (!cached) {
    const auto* box = dynamic_cast<const IMSBoxMessage*>(&message);
    cached = parseBoxXml(box ? box->text : std::string());
  }
  // The cast is unchecked, so nothing but a BoxDocument may be stored under this key.
  return std::static_pointer_cast<BoxDocument>(cached);
}

double ChatBoxCell::cellHeightForMsg(const IMSMessage::Ptr& message) {
  if (!message) return 0;
  const double content = calculateTotalHeight(*boxOf(*message));
  // The 40 covers the card's 10 from the top, 10 of padding above and below the rows and 10 under
  // the card: content of 75 gives a card of 95 and a cell of 115. An empty box takes no room at
  // all.
  return content == 0 ? 0 : content + 40;
}

std::optional<std::string> ChatBoxCell::localNameForSource(const std::string& source,
                                                           const std::string& md5) {
  static constexpr std::string_view kDentry = "dentry://";
  const auto at = source.find(kDentry);
  const std::string dentryId = at == std::string::npos ? source : source.substr(at + kDentry.size());
  const std::string name = md5.empty() ? dentryId : md5;
  // The name is appended to the picture folder's path, so a separator or ".." could lead out of
  // that folder and a zero byte could cut the path short.
  if (name.empty() || name.find_first_of("/\\") != std::string::npos ||
      name.find('\0') != std::string::npos || name.find_first_not_of('.') == std::string::npos)
    return std::nullopt;
  return name;
}

void ChatBoxCell::willShowMessage(const IMSMessage::Ptr& message) {
  // Added at the first showing and once per cell, as cells are reused; repeating it would answer
  // one tap several times.
  if (!gesturesInstalled_) {
    gesturesInstalled_ = true;
    auto press = std::make_shared<plat::LongPressGestureRecognizer>();
    press->setMinimumPressDuration(0.5);
    press->setAllowableMovement(1);
    press->addTarget(self(), &ChatBoxCell::longPressDidTriger);
    container_->addGestureRecognizer(press);
    auto tap = std::make_shared<plat::TapGestureRecognizer>();
    tap->addTarget(self(), &ChatBoxCell::onClickBoxView);
    // The tap waits until the long press has failed, so opening the menu doesn't also open the
    // card's address.
    tap->requireGestureRecognizerToFail(press);
    container_->addGestureRecognizer(tap);
  }
  MessageCell::willShowMessage(message);
  // Views of the previous message go first. The loop runs over a copy because removing a view
  // changes the container's own list.
  for (const auto& view : std::vector<plat::ViewPtr>(container_->subviews()))
    view->removeFromSuperview();
  const double cardWidth = screenWidth() - 30;
  plat::Rect card{{15, 10}, {cardWidth, 10}};
  // Colour and address are set back before the box is read, so a reused cell keeps neither from
  // the last message when this box names none.
  container_->setBackgroundColor(skinOr("chat_box_bg_color", "color_10"));
  container_->urlString.clear();
  const auto box = message ? boxOf(*message) : nullptr;
  if (!box) {
    container_->setFrame(card);
    return;
  }
  if (const auto color = qyv_colorWithHexString(box->background_color))
    container_->setBackgroundColor(*color);
  container_->urlString = box->data_href;
  const auto me = self();
  double y = 0;
  for (const auto& row : box->rows) {
    auto rowView = std::make_shared<BoxView>(plat::Rect{{10, y + 10}, {cardWidth - 20, 0}});
    const auto background =
        row.background_color.empty() ? std::nullopt : qyv_colorWithHexString(row.background_color);
    rowView->setBackgroundColor(background.value_or(plat::Color::clearColor()));
    if (!row.data_href.empty()) {
      auto tap = std::make_shared<plat::TapGestureRecognizer>();
      tap->addTarget(me, &ChatBoxCell::onClickBoxView);
      rowView->addGestureRecognizer(tap);
      rowView->urlString = row.data_href;
    }
    double x = 0;
    double rowHeight = 0;
    for (const auto& document : row.documents) {
      const double occupying = document->extensions["occupying_width"].doubleValue();
      const plat::Size size = document->size();
      plat::ViewPtr view;
      if (const auto element = loneButton(*document)) {
        auto button = QYVLinkButton::create({{x, 0}, {occupying, std::max(size.height, kButtonMinHeight)}});
        button->element = element;
        if (element->class_type == "btn-default") {
          button->setTitle(element->text());
          button->setTitleColor(element->title_color.value_or(IMBundleManager::colorWithKey("color_1")));
          button->setBackgroundColor(
              element->background_color.value_or(IMBundleManager::colorWithKey("color_7")));
          button->highlightColor = kHighlight;
          button->layer().setCornerRadius(5);
          button->setClipsToBounds(true);
        } else if (element->class_type == "arrow-default") {
          button->setImage(IMBundleManager::imageNamed("addr_arrow_stowed"));
          button->setBackgroundImage(createImageWithColor(IMBundleManager::colorWithKey("color_7"), {1, 1}));
        }
        button->setEnabled(element->btn_disabled != "disabled");
        button->addTarget(me, &ChatBoxCell::onClickLinkElement, plat::kTouchUpInside);
        view = button;
      } else {
        auto documentView = std::make_shared<QYVDocumentView>(plat::Rect{{x, 0}, size});
        documentView->setBackgroundColor(plat::Color::clearColor());
        documentView->setDelegate(std::static_pointer_cast<QYVDocumentViewDelegate>(me));
        documentView->setDocument(document);
        // In a column of 160, content 100 wide moves right by 30 when centred and by 60 when
        // right-aligned; other values leave it at x.
        const std::string alignment = textOf(document->extensions, "alignment");
        if (alignment == "center")
          documentView->setFrame(withX(documentView->frame(), x + (occupying - size.width) / 2));
        else if (alignment == "right")
          documentView->setFrame(withX(documentView->frame(), x + occupying - size.width));
        view = documentView;
      }
      if (!textOf(document->extensions, "data_href").empty()) {
        auto tap = std::make_shared<plat::TapGestureRecognizer>();
        tap->addTarget(me, &ChatBoxCell::onClickDocumentView);
        view->addGestureRecognizer(tap);
      }
      rowView->addSubview(view);
      x += occupying + 5;
      rowHeight = std::max(rowHeight, view->frame().maxY());
    }
    rowView->setSize({cardWidth - 20, rowHeight});
    // A second pass, because the row's height is known only after the last column: a view 20 high
    // in a row of 40 moves from y 0 to 10.
    for (const auto& view : rowView->subviews())
      view->setCenter({view->center().x, rowHeight / 2});
    container_->addSubview(rowView);
    y += rowHeight + 5;
    // With rows of 40 and 30 the card is 10 + 40 + 10 = 60 after the first; the second ends at 55
    // + 30 = 85 and the card becomes 95, the 75 of calculateTotalHeight plus 20.
    card.size.height = std::max(card.size.height, rowView->frame().maxY()) + 10;
  }
  container_->setFrame(card);
  container_->setNeedsDisplay();
  container_->setNeedsLayout();
}

void ChatBoxCell::didShowMessage(const IMSMessage::Ptr& message) {
  MessageCell::didShowMessage(message);
  // Set after the base call so that it has the last word: the card sits in contentView itself, and
  // the bubble's content must not show with it.
  chatContentView()->setHidden(true);
}

void ChatBoxCell::longPressDidTriger(plat::GestureRecognizer& recognizer) {
  // A long press goes on reporting states while the finger stays and lifts; reacting to the first
  // alone opens the menu once.
  if (recognizer.state() == plat::GestureRecognizer::State::Began) showLongPressMenu();
}

void ChatBoxCell::elementDidClick(const std::string& address) {
  if (address.empty()) return;
  if (const auto target = boxDelegate.lock()) target->goPage(address);
}

void ChatBoxCell::onClickBoxView(plat::GestureRecognizer& recognizer) {
  if (const auto view = std::dynamic_pointer_cast<BoxView>(recognizer.view()))
    elementDidClick(view->urlString);
}

void ChatBoxCell::onClickDocumentView(plat::GestureRecognizer& recognizer) {
  const auto view = recognizer.view();
  std::shared_ptr<QYVDocument> document;
  if (const auto documentView = std::dynamic_pointer_cast<QYVDocumentView>(view))
    document = documentView->document();
  if (document) elementDidClick(textOf(document->extensions, "data_href"));
}

// Lone buttons, inline buttons and linked text arrive here alike, since viewForElement wraps a
// text's address in the same element type. Trimming turns an address of blanks into an empty one,
// which elementDidClick ignores.
void ChatBoxCell::onClickLinkElement(plat::Control& control) {
  const auto* button = dynamic_cast<QYVLinkButton*>(&control);
  const auto element = button ? std::dynamic_pointer_cast<QYVBoxAtFriendElement>(button->element) : nullptr;
  if (element) elementDidClick(trimmed(element->data_href));
}

void ChatBoxCell::imageViewDidClick(const std::shared_ptr<QYVImageElement>& element) {
  if (element) elementDidClick(trimmed(textOf(element->extensions, "data_href")));
}

plat::ViewPtr ChatBoxCell::viewForElement(const QYVElementPtr& element) {
  const auto me = self();
  if (const auto button = std::dynamic_pointer_cast<QYVBoxAtFriendElement>(element)) {
    if (button->class_type != "btn-default" && button->class_type != "link-default") return nullptr;
    auto link = QYVLinkButton::create();
    link->element = button;
    link->highlightColor = kHighlight;
    link->addTarget(me, &ChatBoxCell::onClickLinkElement, plat::kTouchUpInside);
    return link;
  }
  if (const auto image = std::dynamic_pointer_cast<QYVImageElement>(element)) {
    auto view = QYVChatImageView::create();
    const bool circle = image->extensions.contains("isCircle") && image->extensions["isCircle"].boolValue();
    view->imageView()->layer().setCornerRadius(circle ? image->entitySize.width / 2 : 0);
    view->imageView()->setContentMode(plat::ContentMode::ScaleAspectFill);
    loadImage(view, image);
    view->delegate = std::static_pointer_cast<QYVChatImageViewDelegate>(me);
    image->setDownloadStatus(2);
    image->reset();
    view->showImageElement(image);
    // A picture without a link takes no touches, leaving them to the column, row or card below it.
    if (textOf(image->extensions, "data_href").empty()) {
      view->setUserInteractionEnabled(false);
      view->imageView()->setUserInteractionEnabled(false);
    }
    return view;
  }
  // Tests the exact class: a dynamic_cast would also accept derived elements, which need not be
  // text. A null element fails both casts above and ends here without an overlay.
  if (const QYVElement* plain = element.get(); plain && typeid(*plain) == typeid(QYVElement)) {
    const std::string address = textOf(element->extensions, "text_data_href");
    if (address.empty()) return nullptr;
    auto run = std::make_shared<QYVBoxAtFriendElement>();
    run->data_href = address;
    auto link = QYVLinkButton::create();
    link->element = run;
    link->setAutoresizingMask(plat::kFlexibleSize);
    link->addTarget(me, &ChatBoxCell::onClickLinkElement, plat::kTouchUpInside);
    return link;
  }
  return nullptr;
}

void ChatBoxCell::loadImage(const std::shared_ptr<QYVChatImageView>& view,
                            const std::shared_ptr<QYVImageElement>& element) {
  const std::string source = textOf(element->extensions, "url_key");
  const auto& imageView = view->imageView();
  if (source.empty()) {
    imageView->setImage(element->image);
    return;
  }
  const plat::Image placeholder = IMBundleManager::imageNamed(element->isGif ? "gif_default" : "pic_start");
  if (source.rfind("http", 0) == 0) {
    // The view's own load holds the download while the view lives, so a picture that failed
    // offline fills in when the network is back.
    plat::setImageWithURL(imageView, source, placeholder);
    return;
  }
  imageView->setImage(placeholder);
  // Held weakly because a download can outlast the view: willShowMessage drops the views of the
  // previous message.
  const std::weak_ptr<plat::ImageView> weakView = imageView;
  if (source.rfind("user://", 0) == 0) {
    const long long uid = std::strtoll(source.c_str() + 7, nullptr, 10);
    if (uid != 0) UCUserInterface::setAvatarWithUid(imageView, static_cast<std::uint64_t>(uid));
    return;
  }
  const auto name = localNameForSource(source, textOf(element->extensions, "file_md5"));
  const auto sandbox = IMSManager::currentManager().getMySandBox();
  if (!name || !sandbox) return;
  const std::string local = sandbox->pictureDirectory() + "/" + *name;
  std::error_code error;
  // With an error code, exists doesn't throw; a failed check counts as not stored and leads to a
  // download.
  if (std::filesystem::exists(local, error)) {
    imageView->setImage(plat::Image::fromFile(local));
    return;
  }
  static constexpr std::string_view kDentry = "dentry://";
  const auto at = source.find(kDentry);
  // The id is cut out again because the file name may be the md5, while the service is asked for
  // the id.
  const std::string dentryId = at == std::string::npos ? source : source.substr(at + kDentry.size());
  // The download goes to a temporary path and is renamed when complete. The exists test above
  // takes a file in the picture folder as finished, so writing there directly could show a
  // half-written picture.
  const std::string temporary = plat::Sandbox::temporary() + "/box" + *name;
  CSDentry::download("", temporary, dentryId, "", 0,
                     [weakView, temporary, local](bool success, const plat::Error&) {
                       if (!success) return;
                       std::error_code moved;
                       std::filesystem::rename(temporary, local, moved);
                       // A rename can fail, for instance across file systems; the placeholder then
                       // stays.
                       if (moved) return;
                       plat::DispatchQueue::main()->async([weakView, local] {
                         if (const auto target = weakView.lock())
                           target->setImage(plat::Image::fromFile(local));
                       });
                     });
}
