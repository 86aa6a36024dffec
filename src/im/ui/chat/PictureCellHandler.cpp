/*
 * Shows picture messages in reusable cells and, on a tap, builds the browser pages for the whole
 * conversation. The cell reports the tap to chatImageDidClick, which collects the conversation's
 * pictures, skips those that cannot be shown and passes the rest to the inherited openBrowser.
 */
#include "im/ui/chat/PictureCellHandler.h"

#include "im/sdk/conversation/IMSPictureMessage.h"
#include "im/ui/chat/ChatCellSDK.h"
#include "im/ui/chat/MessageViewController.h"
#include "im/ui/shell/IMTimeText.h"

bool PictureCellHandler::recognises(const IMSMessage& m) const {
  return dynamic_cast<const IMSPictureMessage*>(&m) != nullptr;
}

double PictureCellHandler::heightOf(const IMSMessage::Ptr& message) const {
  return ChatPictureCell::cellHeightForMsg(message);
}

plat::TableViewCellPtr PictureCellHandler::cellOf(const IMSMessage::Ptr& message) {
  bool made = false;
  auto cell = reuseOrMake<ChatPictureCell>("ChatPictureCell", made);
  // The delegates and content type are set once, when the cell is made; a reused cell still has
  // them and only needs the new message.
  if (made) {
    cell->setDelegate(weak_from_this());
    cell->picDelegate = std::dynamic_pointer_cast<PictureCellHandler>(shared_from_this());
    cell->setContentType(pageContentType());
  }
  cell->showMessage(message);
  return cell;
}

void PictureCellHandler::chatImageDidClick(const IMSMessage::Ptr& message,
                                           const std::shared_ptr<plat::ImageView>& /*view*/) {
  const auto tapped = std::dynamic_pointer_cast<IMSPictureMessage>(message);
  if (!tapped || !tapped->pictureCoupleFile || !isBrowsable(*tapped->pictureCoupleFile)) return;
  const auto page = controller();
  if (!page) return;
  // Asking isViewLoaded first avoids creating the view merely to close the keyboard.
  if (page->isViewLoaded()) page->view()->endEditing(true);
  auto messages = ChatCellSDK::shared()->getAllPictureMessage(tapped->conversationId);
  if (messages.empty()) return;
  sortMessages(messages);
  Pages pages;
  long start = 0;
  // Oldest first; a picture that cannot be shown takes no page.
  for (auto it = messages.rbegin(); it != messages.rend(); ++it) {
    const auto picture = std::dynamic_pointer_cast<IMSPictureMessage>(*it);
    if (!picture || !picture->pictureCoupleFile) continue;
    if (!appendPage(*picture->pictureCoupleFile, pages)) continue;
    // The start page is counted in appended pages, not messages. With four pictures, the oldest
    // not browsable and the third oldest tapped, two pages exist when the match is found, so start
    // is 1. Without a match it stays 0.
    if (picture->isEqual(*tapped)) start = static_cast<long>(pages.real.size()) - 1;
  }
  if (pages.real.empty()) return;
  openBrowser(std::move(pages), start, true);
}
