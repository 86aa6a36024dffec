#pragma once
// A box message: server-made XML markup of rows of columns holding styled text, buttons, images,
// rules and line breaks, laid out as rich-text documents in a rounded card across the chat width
// instead of a bubble. A tap on any linked part (the card, a row, a column, a text run, a button,
// an image) hands its address to the box delegate, which decides what may open.
//
// The markup is remote content: it is read without network access, DTDs or entity expansion,
// and an image source only ever names a web address, a user's avatar or a content-service file
// whose name stays inside the picture folder.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "im/ui/cells/MessageCell.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/View.h"
#include "uikit/richtext/QYVChatImageView.h"
#include "uikit/richtext/QYVDocument.h"
#include "uikit/richtext/QYVDocumentView.h"
#include "uikit/richtext/QYVElement.h"

// The box handler's side of a box cell: a tapped element's address (never empty).
class ChatBoxCellDelegate {
 public:
  virtual ~ChatBoxCellDelegate() = default;
  virtual void goPage(const std::string& address) = 0;
};

// The card, or one of its rows: a tap on a view with an address reports it.
class BoxView : public plat::View {
 public:
  using plat::View::View;
  std::string className() const override { return "BoxView"; }
  std::string urlString;
};

// A button of the markup.
class QYVBoxAtFriendElement : public QYVAtFriendElement {
 public:
  std::string className() const override { return "QYVBoxAtFriendElement"; }
  std::string data_href;
  std::string class_type;
  std::string btn_disabled;
  std::optional<plat::Color> background_color;
  std::optional<plat::Color> title_color;
};

// The markup read into rows of documents. A document's extensions hold "occupying_width" (its
// column's width), "alignment" and "data_href" (the column's link); a text run's hold
// "text_data_href"; an image run's "url_key", "file_md5", "isCircle" and "data_href".
struct BoxRow {
  std::string data_href;
  std::string background_color;
  std::vector<std::shared_ptr<QYVDocument>> documents;
};
struct BoxDocument {
  std::string data_href;
  std::string background_color;
  std::vector<BoxRow> rows;
};

class ChatBoxCell : public MessageCell, public QYVDocumentViewDelegate, public QYVChatImageViewDelegate {
 public:
  // The message's "ex" key of its parsed box.
  static constexpr const char* kBoxDocumentTag = "box";
  // Longer markup is not read (an empty box).
  static constexpr std::size_t kMaxMarkupBytes = 256 * 1024;

  ChatBoxCell(Style style, std::string reuseIdentifier);
  std::string className() const override { return "ChatBoxCell"; }

  // 0 for an empty box, else the content height + 40. Parses and caches the markup once.
  static double cellHeightForMsg(const IMSMessage::Ptr& message);
  // An empty box for markup that does not parse, carries a DTD or is too long.
  static std::shared_ptr<BoxDocument> parseBoxXml(const std::string& xml);
  // Row heights (a lone button other than "link-default" counts at least 30) plus 5 between rows.
  static double calculateTotalHeight(const BoxDocument& box);
  static plat::Image createImageWithColor(const plat::Color& color, plat::Size size);
  static std::shared_ptr<QYVDocument> setupDocumentWithString(const std::string& text, double maxWidth);
  // The cached parsed box of a message (parsed now when missing).
  static std::shared_ptr<BoxDocument> boxOf(const IMSMessage& message);
  // The file name a content-service image source is stored under, or nothing when the source
  // names no safe file ("" / dots only / a path separator).
  static std::optional<std::string> localNameForSource(const std::string& source, const std::string& md5);

  void willShowMessage(const IMSMessage::Ptr& message) override;
  void didShowMessage(const IMSMessage::Ptr& message) override;

  // QYVDocumentViewDelegate: the overlay of a button, image or linked text run.
  plat::ViewPtr viewForElement(const QYVElementPtr& element) override;
  // QYVChatImageViewDelegate
  void imageViewDidClick(const std::shared_ptr<QYVImageElement>& element) override;

  void onClickBoxView(plat::GestureRecognizer& recognizer);
  void onClickDocumentView(plat::GestureRecognizer& recognizer);
  void onClickLinkElement(plat::Control& button);
  void longPressDidTriger(plat::GestureRecognizer& recognizer);
  // A tapped element: only an element with an address reaches the delegate.
  void elementDidClick(const std::string& address);

  const std::shared_ptr<BoxView>& container() const { return container_; }
  std::weak_ptr<ChatBoxCellDelegate> boxDelegate;

 private:
  void initSubViews();
  std::shared_ptr<ChatBoxCell> self();
  void loadImage(const std::shared_ptr<QYVChatImageView>& view,
                 const std::shared_ptr<QYVImageElement>& element);

  std::shared_ptr<BoxView> container_;
  bool gesturesInstalled_ = false;
};
