/*
 * Builds the set of long-press menu items of a message as a bit mask. The class is tested first,
 * from top to bottom, and the first match decides; within a class the status picks the items, and
 * the available components and the recall window add more. Inside, 0 means that nothing is
 * offered, and getMenuTypeMask turns it into the None bit at the very end.
 */
#include "im/ui/cells/IMSMessage+Cell.h"

#include "container/KQPComponentBase.h"
#include "container/KQPWendel.h"
#include "foundation/categories/ZXUStringHelper.h"
#include "im/sdk/conversation/IMSAudioMessage.h"
#include "im/sdk/conversation/IMSBoxMessage.h"
#include "im/sdk/conversation/IMSCustomMessage.h"
#include "im/sdk/conversation/IMSFileMessage.h"
#include "im/sdk/conversation/IMSLinkMessage.h"
#include "im/sdk/conversation/IMSPictureMessage.h"
#include "im/sdk/conversation/IMSRichMessage.h"
#include "im/sdk/conversation/IMSSystemMessage.h"
#include "im/sdk/conversation/IMSTextMessage.h"
#include "im/sdk/conversation/IMSURI.h"
#include "im/sdk/conversation/IMSVideoMessage.h"
#include "im/sdk/conversation/service/IMSConversation.h"
#include "im/ui/component/IMSComponentSDK.h"
#include "usercenter/sdk/UCCurrentUser.h"
#include "usercenter/sdk/UCManager.h"
#include "usercenter/sdk/UCUser.h"

namespace {

// Also true for classes derived from T, so the order of the tests in maskByClass matters wherever
// one message class inherits from another.
template <class T>
bool isKind(const IMSMessage& message) {
  return dynamic_cast<const T*>(&message) != nullptr;
}

bool hasComponent(const char* id) {
  return KQPWendel::instance()->getComponent(id) != nullptr;
}

// True when the sender's number equals the current user's and the message is at most 300 seconds
// old by the server clock.
bool ownAndRecent(const IMSMessage& message) {
  const auto current = UCManager::getCurrentUser();
  const auto user = current ? current->user() : nullptr;
  const std::uint64_t me = user ? user->uid() : 0;
  const std::uint64_t sender = message.sender ? zxu_unsignedLongLongValue(message.sender->uriString()) : 0;
  if (sender != me) return false;
  const auto sdk = IMSComponentSDK::shared();
  const double now = sdk ? static_cast<double>(sdk->getServerTime()) : 0;
  // The upper 32 bits of the time hold the seconds. A message sent at second 1000 can be recalled
  // up to second 1300, but no longer at 1301.
  return now - static_cast<double>(message.time >> 32) <= 300.0;
}

// Needs a known conversation whose contact is a person, and a component that switches orders on;
// whatever is missing along the way means no.
bool inPersonChatWithOrders(const IMSMessage& message) {
  const auto sdk = IMSComponentSDK::shared();
  const auto conversation = sdk ? sdk->getConversation(message.conversationId) : nullptr;
  const auto contact = conversation ? conversation->contactURI() : nullptr;
  if (!contact || contact->getURIType() != IMSURITypePerson) return false;
  const auto im = KQPWendel::instance()->getComponent("zad.av.uvariz.ed");
  return im && im->getPropertyBool("im_placeOrder_enable", false);
}

std::uint64_t maskByClass(const IMSMessage& message) {
  constexpr std::uint64_t kForward = IMSMessageMenuTypeForward;
  constexpr std::uint64_t kDelete = IMSMessageMenuTypeDelete;
  const bool done = message.status == IMSMessageStatusDone;
  const bool failedOrSending =
      message.status == IMSMessageStatusFailed || message.status == IMSMessageStatusSending;
  const bool collection = hasComponent("rar.od.irodov.collection");
  const bool netDisk = hasComponent("rar.od.irodov.netdisk");
  // A lambda, so the user and the server clock are looked up only when a full set is built, not
  // for failed or sending messages.
  const auto recall = [&] { return ownAndRecent(message) ? std::uint64_t{IMSMessageMenuTypeRecall} : 0; };
  // Sent or received: the full set; failed or still sending: delete only; otherwise nothing.
  const auto byStatus = [&](auto full) -> std::uint64_t {
    if (done) return full();
    return failedOrSending ? kDelete : 0;
  };

  if (isKind<IMSFileMessage>(message)) {
    return byStatus([&] {
      std::uint64_t mask = kForward | kDelete | recall();
      // The exact type is asked here, unlike in the test above: a class derived from the file
      // message gets the other items but not this one.
      if (collection && typeid(message) == typeid(IMSFileMessage)) mask |= IMSMessageMenuTypeCollection;
      if (netDisk) mask |= IMSMessageMenuTypeSaveToNetDisk;
      return mask;
    });
  }
  if (const auto* picture = dynamic_cast<const IMSPictureMessage*>(&message)) {
    return byStatus([&] {
      const auto& couple = picture->pictureCoupleFile;
      // A picture whose address contains the smiley scheme can be neither collected nor saved to
      // the net disk; without an original picture it counts as an ordinary one.
      const bool smiley = couple && couple->originPicture &&
                          couple->originPicture->url.find("smiley://") != std::string::npos;
      std::uint64_t mask = kForward | kDelete | recall();
      if (collection && !smiley) mask |= IMSMessageMenuTypeCollection;
      if (netDisk && !smiley) mask |= IMSMessageMenuTypeSaveToNetDisk;
      return mask;
    });
  }
  // The same three items for all three statuses, and no recall even for the user's own message.
  if (isKind<IMSSystemMessage>(message))
    return done || failedOrSending ? IMSMessageMenuTypeCopyText | kForward | kDelete : 0;
  if (isKind<IMSAudioMessage>(message) || isKind<IMSLinkMessage>(message)) {
    return byStatus([&] {
      return kForward | kDelete | recall() | (collection ? std::uint64_t{IMSMessageMenuTypeCollection} : 0);
    });
  }
  if (isKind<IMSTextMessage>(message)) {
    std::uint64_t mask = 0;
    // A received text with the collection component gives 0x4 + 0x10 + 0x20 + 0x200 = 0x234. A
    // failed or sending one can still be copied and forwarded, which byStatus would not allow.
    if (done) {
      mask = IMSMessageMenuTypeCopy | kForward | kDelete | recall() |
             (collection ? std::uint64_t{IMSMessageMenuTypeCollection} : 0);
    } else if (failedOrSending) {
      mask = IMSMessageMenuTypeCopy | kForward | kDelete;
    }
    // The order is added to what the status gives, "nothing" (0x2) included.
    if (inPersonChatWithOrders(message))
      mask = (mask == 0 ? std::uint64_t{IMSMessageMenuTypeNone} : mask) | IMSMessageMenuTypeErpTask;
    return mask;
  }
  if (isKind<IMSBoxMessage>(message)) return done || failedOrSending ? kDelete : 0;
  // The status plays no part here: a shake can always be deleted, and other custom messages offer
  // nothing.
  if (const auto* custom = dynamic_cast<const IMSCustomMessage*>(&message))
    return custom->customType == std::optional<std::string>("SHAKE_WINDOW") ? kDelete : 0;
  if (isKind<IMSRichMessage>(message) || isKind<IMSVideoMessage>(message))
    return byStatus([&] { return kForward | kDelete | recall(); });
  return 0;
}

}  // namespace

// Never returns 0, so a caller finds "nothing offered" as the bit 0x2.
std::uint64_t getMenuTypeMask(const IMSMessage& message) {
  const std::uint64_t mask = maskByClass(message);
  return mask == 0 ? std::uint64_t{IMSMessageMenuTypeNone} : mask;
}
