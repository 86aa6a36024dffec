#pragma once
// What the four message-box cells share: the card with the acting user's info row, the mention
// and link buttons laid over their documents' runs, and the layout of a record's documents.
//
// Documents come shared from the records (one display model per post across the lists), so a
// document is laid out again whenever a cell asks for another width, line limit or line-break
// mode than its last layout: each cell kind shows its own layout, never one made for another.
// Measuring builds the document; drawing reuses that layout and only builds when the document's
// last layout was made for other values.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/ui/ImageView.h"
#include "platform/ui/TableViewCell.h"
#include "social/forum/messagebox/MessageInfoView.h"
#include "uikit/richtext/QYVDocumentView.h"

class QYVDocument;

class MessageBoxMessageCell : public plat::TableViewCell, public QYVDocumentViewDelegate {
 public:
  static constexpr const char* kCardImage = "square_cell_back.png";
  static constexpr const char* kQuoteImage = "mymessagebox_content_bg.png";
  static constexpr const char* kTextColorKey = "forum_qyvelementattribute_text_color";
  static constexpr const char* kLinkHighlightKey = "forum_linkbutton_highlightcolor";
  static constexpr const char* kLinkTitleColorKey = "forum_linkbutton_title_color";
  static constexpr double kLayoutHeight = 5000;

  using JumpToUserHome = std::function<void(std::int64_t uid)>;
  using JumpToUrl = std::function<void(const std::string& link)>;

  MessageBoxMessageCell(Style style, std::string reuseIdentifier);
  ~MessageBoxMessageCell() override;

  // Lays the document out for the width, line limit and mode and answers its size; none gives
  // a zero size.
  static plat::Size layoutDocument(const std::shared_ptr<QYVDocument>& document, double width,
                                   std::size_t lines, std::uint8_t lineBreakMode);
  // The size of the document's last layout when it was made for these values, else a fresh one.
  static plat::Size laidOutSize(const std::shared_ptr<QYVDocument>& document, double width, std::size_t lines,
                                std::uint8_t lineBreakMode);

  plat::ViewPtr viewForElement(const QYVElementPtr& element) override;
  void atFriendPushed(const QYVElementPtr& element);
  void linkPushed(const QYVElementPtr& element);

  const std::shared_ptr<plat::ImageView>& cellBackImageView() const { return cellBackImageView_; }
  const std::shared_ptr<MessageInfoView>& infoView() const { return infoView_; }
  const JumpToUserHome& jumpToUserHome() const { return jumpToUserHome_; }
  void setJumpToUserHome(JumpToUserHome block) { jumpToUserHome_ = std::move(block); }
  const JumpToUrl& jumpToUrl() const { return jumpToUrl_; }
  void setJumpToUrl(JumpToUrl block) { jumpToUrl_ = std::move(block); }

 protected:
  // The card's width at creation: the width the cell lays its texts out for.
  double cardWidth() const { return cardWidth_; }
  std::shared_ptr<QYVDocumentView> makeDocumentView(plat::Rect frame);
  // The quote box at y inside the card, with its document view and hidden image tag.
  void makeQuoteBox(double y, const std::string& tagImage, std::shared_ptr<plat::ImageView>& box,
                    std::shared_ptr<QYVDocumentView>& documentView, std::shared_ptr<plat::ImageView>& tag);
  // Shows the document in the view at its laid-out size, keeping the view's origin.
  void show(QYVDocumentView& view, const std::shared_ptr<QYVDocument>& document, plat::Size size);

 private:
  double cardWidth_ = 0;
  std::shared_ptr<plat::ImageView> cellBackImageView_;
  std::shared_ptr<MessageInfoView> infoView_;
  std::vector<std::weak_ptr<QYVDocumentView>> documentViews_;
  JumpToUserHome jumpToUserHome_;
  JumpToUrl jumpToUrl_;
};
