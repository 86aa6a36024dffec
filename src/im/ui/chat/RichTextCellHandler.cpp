/*
 * Measures and builds the cells for text and rich messages and answers taps on the links and
 * pictures inside them. The cell class computes the heights with a keyword source that is
 * installed on the first request, and taps come back through the delegate a cell gets when it is
 * made. A link tap ends in a page opened through the component container or in a call sheet, while
 * a picture tap gathers the message's pictures for the inherited photo browser. Both kinds of tap
 * do nothing once the chat page is gone.
 */
#include "im/ui/chat/RichTextCellHandler.h"

#include <mutex>

#include "container/KQPWendel.h"
#include "im/sdk/conversation/IMSPictureCoupleFile.h"
#include "im/sdk/conversation/IMSRichMessage.h"
#include "im/sdk/conversation/IMSTextMessage.h"
#include "im/ui/chat/IMSKeywordDetectionDataSource.h"
#include "im/ui/chat/MessageViewController.h"
#include "im/ui/shell/IMBundleManager.h"
#include "platform/app/Application.h"
#include "platform/base/TextFormat.h"
#include "platform/net/URLEncoding.h"
#include "platform/ui/AlertView.h"
#include "uikit/richtext/QYVElement.h"

namespace {

plat::Value pageCaller(const std::shared_ptr<MessageViewController>& page) {
  return plat::Value::dictionary(
      {{"KEY_CMP_SRC_CONTROLLER", plat::Value(std::static_pointer_cast<plat::Object>(page))}});
}

}  // namespace

bool RichTextCellHandler::recognises(const IMSMessage& m) const {
  return dynamic_cast<const IMSTextMessage*>(&m) != nullptr ||
         dynamic_cast<const IMSRichMessage*>(&m) != nullptr;
}

double RichTextCellHandler::heightOf(const IMSMessage::Ptr& message) const {
  // Message texts link the keywords of the chat page's table.
  static std::once_flag installed;
  // The provider belongs to the cell class, not to one handler, so one installation serves them
  // all; it asks the shared source on each call instead of keeping a copy of the keywords.
  std::call_once(installed, [] {
    ChatRichTextCell::setKeywordsProvider(
        [] { return IMSKeywordDetectionDataSource::sharedDataSource()->keywords(); });
  });
  return ChatRichTextCell::cellHeightForMsg(message);
}

plat::TableViewCellPtr RichTextCellHandler::cellOf(const IMSMessage::Ptr& message) {
  bool made = false;
  auto cell = reuseOrMake<ChatRichTextCell>("ChatRichTextCell", made);
  if (made) cell->setDelegate(weak_from_this());
  cell->setContentType(pageContentType());
  cell->showMessage(message);
  return cell;
}

std::string RichTextCellHandler::normalizedAddress(const std::string& linkText) {
  const auto first = linkText.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  const auto last = linkText.find_last_not_of(" \t");
  const std::string trimmed = linkText.substr(first, last - first + 1);
  // Typed with or without escapes, the address ends escaped once; a malformed escape is taken
  // as typed text.
  const std::string plain = plat::percentDecode(trimmed).value_or(trimmed);
  // "%" is not among the kept characters, so the text must be decoded first: "a b" and "a%20b"
  // both give "a%20b", where escaping the second directly would give "a%2520b". "50%" cannot be
  // decoded and gives "50%25".
  return plat::percentEscape(plain, "!*'();:@&=+$,/?#[]-_.~");
}

std::string RichTextCellHandler::telephoneAddress(const std::string& number) {
  return "tel:" + plat::percentEscape(number, "+*#,;");
}

void RichTextCellHandler::linkButtonDidClick(const IMSMessage::Ptr& /*message*/,
                                             const std::shared_ptr<QYVLinkElement>& element) {
  const auto page = controller();
  if (!page || !element) return;
  const auto endEditing = [&] {
    if (page->isViewLoaded()) page->view()->endEditing(true);
  };
  if (!element->linkString.empty()) {
    const auto keywords = IMSKeywordDetectionDataSource::sharedDataSource();
    if (keywords->isKeyword(element->linkString)) {
      const auto address = keywords->getKeyWordLinkURL(element->linkString);
      // A keyword without an address ends the tap here, so that it is not offered as a phone
      // number below.
      if (!address || address->empty()) return;
      endEditing();
      KQPWendel::instance()->goPage(pageCaller(page), *address);
      return;
    }
    const std::string number = element->linkString;
    auto sheet = std::make_shared<plat::ActionSheet>(
        plat::formatText(IMBundleManager::localizedText("IM/MAY_BE_PHONE_NUMBER"), {number}));
    sheet->addButton(IMBundleManager::localizedText("Common_msg_Call"));
    sheet->setCancelButtonIndex(sheet->addButton(IMBundleManager::localizedText("Common_msg_Cancel")));
    sheet->setHandler([number](plat::AlertView&, long index) {
      // Index 0 is the call button because it was added first. The handler runs after this method
      // has returned, so it holds its own copy of the number.
      if (index == 0) plat::Application::shared().openURL(telephoneAddress(number));
    });
    endEditing();
    if (page->isViewLoaded()) sheet->showInView(page->view());
    return;
  }
  if (!element->linkText.empty()) {
    endEditing();
    KQPWendel::instance()->goPage(pageCaller(page), normalizedAddress(element->linkText));
  }
}

void RichTextCellHandler::imageViewDidClick(const IMSMessage::Ptr& message,
                                            const std::shared_ptr<IMSPictureCoupleFile>& imageItem) {
  const auto rich = std::dynamic_pointer_cast<IMSRichMessage>(message);
  if (!rich || !imageItem || !isBrowsable(*imageItem)) return;
  const auto page = controller();
  if (!page) return;
  if (page->isViewLoaded()) page->view()->endEditing(true);
  Pages pages;
  long start = 0;
  bool any = false;
  for (const auto& item : rich->items) {
    const auto* picture = std::get_if<std::shared_ptr<IMSPictureCoupleFile>>(&item);
    if (!picture || !*picture) continue;
    any = true;
    if (!appendPage(**picture, pages)) continue;
    // The start counts the pages appended so far, not the message's items: for text, picture A,
    // picture B with B tapped, two pages exist at this point and the start is 1. A picture that
    // yields no page is skipped and shifts nothing.
    if (*picture == imageItem) start = static_cast<long>(pages.real.size()) - 1;
  }
  if (!any || pages.real.empty()) return;
  // The pictures of one message: no view-all grid.
  openBrowser(std::move(pages), start, false);
}
