#pragma once
// The cell of a text or rich message: a rich-text document in the bubble, with smileys as inline
// images, links, phone numbers and keywords as tappable runs, and a rich message's pictures as
// inline pictures loaded from their thumbnails. The document of a message object is laid out
// once, at its first height query, and kept with the message under "101".

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "im/sdk/conversation/IMSPictureCoupleFile.h"
#include "im/ui/cells/MessageCell.h"
#include "uikit/richtext/QYVChatImageView.h"
#include "uikit/richtext/QYVDocumentView.h"
#include "uikit/richtext/QYVElement.h"

inline constexpr const char* g_StrDocumentTag = "101";

// What the rich-text handler hears of the cell: the cell's delegate, when it adopts this.
class ChatRichTextCellDelegate {
 public:
  virtual ~ChatRichTextCellDelegate() = default;
  virtual void linkButtonDidClick(const IMSMessage::Ptr& message,
                                  const std::shared_ptr<QYVLinkElement>& element) = 0;
  // Rich messages only.
  virtual void imageViewDidClick(const IMSMessage::Ptr& message,
                                 const std::shared_ptr<IMSPictureCoupleFile>& imageItem) = 0;
};

// An inline picture of a rich message and the picture pair it stands for.
class ChatRichImageElement : public QYVImageElement {
 public:
  std::string className() const override { return "QYVImageElement"; }
  std::shared_ptr<IMSPictureCoupleFile> richImageItem;
};

class ChatRichTextCell : public MessageCell, public QYVDocumentViewDelegate, public QYVChatImageViewDelegate {
 public:
  using KeywordsProvider = std::function<std::vector<std::string>()>;

  ChatRichTextCell(Style style, std::string reuseIdentifier);
  ~ChatRichTextCell() override;
  std::string className() const override { return "ChatRichTextCell"; }

  // The keyword links of message texts; the chat page's keyword table plugs itself in here.
  static void setKeywordsProvider(KeywordsProvider provider);

  // Lays the document out when the message has none yet; 60 while it is lower than 20, else its
  // height + 40.
  static double cellHeightForMsg(const IMSMessage::Ptr& message);
  // The message's laid-out document (made by the height query when missing).
  static std::shared_ptr<QYVDocument> documentFor(const IMSMessage::Ptr& message);
  // The layout box of an inline picture (each side at least 40) and the size it is decoded at
  // (the short side raised to 40, keeping the proportions; the layout box for a side of 0).
  static plat::Size calculateImageSize(const std::shared_ptr<IMSPictureCoupleFile>& couple);
  static plat::Size calculateGetImageSize(const std::shared_ptr<IMSPictureCoupleFile>& couple);
  static plat::Image createImageWithColor(const plat::Color& color, plat::Size size);

  void willShowMessage(const IMSMessage::Ptr& message) override;
  // A transferred file redraws the document, which asks for its pictures again.
  void showFileTransmiting(const IMSMessage::Ptr& message, const std::shared_ptr<IMSFile>& file) override;

  // QYVDocumentViewDelegate: the views covering pictures, smileys and links.
  plat::ViewPtr viewForElement(const QYVElementPtr& element) override;
  // QYVChatImageViewDelegate: a picture of a rich message reaches the handler.
  void imageViewDidClick(const std::shared_ptr<QYVImageElement>& element) override;
  // A link run always reaches the handler.
  void linkPushed(const std::shared_ptr<QYVLinkElement>& element);

  const std::shared_ptr<QYVDocumentView>& documentView() const { return documentView_; }

 private:
  void initSubViews();
  std::shared_ptr<QYVDocumentView> documentView_;
};
