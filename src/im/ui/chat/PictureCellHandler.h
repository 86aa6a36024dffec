#pragma once
// The link of the chain that shows picture messages. A tap on a picture opens the photo browser
// over every picture of the conversation, oldest first, on the tapped one, with the view-all grid.

#include <memory>
#include <string>

#include "im/ui/cells/ChatPictureCell.h"
#include "im/ui/chat/PhotoBrowsingCellHandler.h"

class PictureCellHandler : public PhotoBrowsingCellHandler, public ChatPictureCellDelegate {
 public:
  using PhotoBrowsingCellHandler::PhotoBrowsingCellHandler;
  std::string className() const override { return "PictureCellHandler"; }

  // The image view is not used.
  void chatImageDidClick(const IMSMessage::Ptr& message,
                         const std::shared_ptr<plat::ImageView>& view) override;

 protected:
  bool recognises(const IMSMessage& message) const override;
  double heightOf(const IMSMessage::Ptr& message) const override;
  plat::TableViewCellPtr cellOf(const IMSMessage::Ptr& message) override;
};
