#pragma once
// The link of the chain that shows text and rich messages in a rich-text cell and acts on what
// is tapped in the text: a keyword of the keyword table opens its page, any other detected string
// offers a call, an address opens as a page (escaped exactly once), and a picture of a rich
// message opens the photo browser over that message's pictures only.

#include <memory>
#include <string>

#include "im/ui/cells/ChatRichTextCell.h"
#include "im/ui/chat/PhotoBrowsingCellHandler.h"

class RichTextCellHandler : public PhotoBrowsingCellHandler, public ChatRichTextCellDelegate {
 public:
  using PhotoBrowsingCellHandler::PhotoBrowsingCellHandler;
  std::string className() const override { return "RichTextCellHandler"; }

  // The message is not used.
  void linkButtonDidClick(const IMSMessage::Ptr& message,
                          const std::shared_ptr<QYVLinkElement>& element) override;
  void imageViewDidClick(const IMSMessage::Ptr& message,
                         const std::shared_ptr<IMSPictureCoupleFile>& imageItem) override;

  // The address of a link text: blanks and tabs trimmed, escapes resolved, then escaped once.
  static std::string normalizedAddress(const std::string& linkText);
  // "tel:" with the string, percent-encoded but for digits and "+*#,;".
  static std::string telephoneAddress(const std::string& number);

 protected:
  bool recognises(const IMSMessage& message) const override;
  double heightOf(const IMSMessage::Ptr& message) const override;
  plat::TableViewCellPtr cellOf(const IMSMessage::Ptr& message) override;
};
