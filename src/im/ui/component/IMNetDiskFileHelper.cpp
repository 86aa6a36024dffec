/*
 * Sends a cloud-disk file to a person, a group or a given conversation after the user confirms.
 * The three confirmed routes meet in sendIfPossible, which hands the file to the plain
 * sendNetDiskFile, and report their outcome through `report`. The message itself is built and sent
 * later on the IM serial queue, so a reported success means the send was queued, not delivered.
 */
#include "im/ui/component/IMNetDiskFileHelper.h"

#include "im/sdk/contacts/IMSGroupObject.h"
#include "im/sdk/conversation/IMSFileMessage.h"
#include "im/sdk/conversation/service/IMSConversation.h"
#include "im/ui/component/IMSComponentSDK.h"
#include "im/ui/component/IMSendConfirmation.h"
#include "im/ui/component/MessageParts.h"
#include "im/ui/shell/CommonMethods.h"
#include "im/ui/shell/IMExtentionManager.h"
#include "uikit/QYVMessageHud.h"

namespace {

void report(const IMNetDiskFileHelper::Completion& completion, bool sent,
            const std::shared_ptr<IMSConversation>& conversation) {
  // The conversation is passed on only with a success; a failure carries null even when a
  // conversation was found.
  if (completion) completion(sent, sent ? conversation : nullptr);
}

// Sends when a message can be built and the conversation exists, and says whether it will.
bool sendIfPossible(IMNetDiskFileHelper& helper, const IMNetDiskFile& file,
                    const std::shared_ptr<IMSConversation>& conversation) {
  // A file without an md5 is not queued, and the caller reports it as not sent.
  if (file.md5.empty() || !conversation) return false;
  helper.sendNetDiskFile(file, conversation);
  return true;
}

}  // namespace

std::shared_ptr<IMNetDiskFileHelper> IMNetDiskFileHelper::sharedInstance() {
  // Owned by a shared pointer, which the weak references taken through shared_from_this() in the
  // methods below rely on.
  static const auto instance = std::make_shared<IMNetDiskFileHelper>();
  return instance;
}

void IMNetDiskFileHelper::sendNetDiskFile(const IMNetDiskFile& file,
                                          const std::shared_ptr<IMSConversation>& conversation) {
  // The policy reads the signed-in user's folders, which change on the main thread: read them here.
  const std::string path = IMLocalPathPolicy::isAllowed(file.localPath) ? file.localPath : std::string();
  // The block copies the file and holds the conversation, so both outlive this call. It takes the
  // path already decided above, which is empty if the policy refused it; an unset size is sent as
  // 0.
  IMExtentionManager::currentManager().im_serial_queue()->async([file, path, conversation] {
    const auto message =
        IMSFileMessage::messageWithLocalPath(path, file.name, file.size.value_or(0), file.md5);
    if (message && conversation) IMSComponentSDK::shared()->sendMessage(conversation, message);
  });
}

void IMNetDiskFileHelper::sendNetDiskFileForUserId(const IMNetDiskFile& file, std::uint64_t uid,
                                                   Completion completion) {
  const std::weak_ptr<IMNetDiskFileHelper> weak = shared_from_this();
  // Name, confirmation and lookup follow one another, each starting in the callback of the one
  // before. The name comes first because the confirmation shows it.
  IMSComponentSDK::shared()->userDisplayName(uid, [weak, file, uid, completion](const std::string& name) {
    showSendConfirmation(name, [weak, file, uid, completion](bool confirmed) {
      const auto self = weak.lock();
      if (!confirmed || !self) return report(completion, false, nullptr);
      IMSComponentSDK::shared()->findConversationByEntity(
          std::to_string(uid), [weak, file, completion](const std::shared_ptr<IMSConversation>& conversation,
                                                        const plat::Error& error) {
            const auto self = weak.lock();
            if (!self) return report(completion, false, nullptr);
            // Does not return here: sendIfPossible rejects the null conversation, so the
            // completion still gets its failure after the error is shown.
            if (!conversation) QYVMessageHud::instance()->showDetailMsg(imsdkErrorDescription(error), 1);
            report(completion, sendIfPossible(*self, file, conversation), conversation);
          });
    });
  });
}

void IMNetDiskFileHelper::sendNetDiskFileForGroupInfo(const IMNetDiskFile& file,
                                                      const std::shared_ptr<IMSGroupObject>& group,
                                                      Completion completion) {
  const std::weak_ptr<IMNetDiskFileHelper> weak = shared_from_this();
  showSendConfirmation(group ? group->name() : "", [weak, file, group, completion](bool confirmed) {
    const auto self = weak.lock();
    // The group is tested here, before the role check below reads it, so a null group ends as not
    // sent.
    if (!confirmed || !self || !group) return report(completion, false, nullptr);
    // Both conditions must hold: an ordinary member is refused in a department group, but other
    // roles there, and ordinary members of other groups, go on.
    if (group->tag() == kDepartmentGroupTag && group->role() == kOrdinaryMemberRole) {
      QYVMessageHud::instance()->showDetailMsg(kDepartmentGroupRefusal, 1);
      return report(completion, false, nullptr);
    }
    const auto conversation = IMSComponentSDK::shared()->getConversation(group->group().convId);
    report(completion, sendIfPossible(*self, file, conversation), conversation);
  });
}

void IMNetDiskFileHelper::sendNetDiskFile(const IMNetDiskFile& file,
                                          const std::shared_ptr<IMSConversation>& conversation,
                                          const std::string& agentName, Completion completion) {
  const std::weak_ptr<IMNetDiskFileHelper> weak = shared_from_this();
  // The conversation is already at hand, so no lookup follows; a null one is reported as not sent,
  // without a message on screen.
  showSendConfirmation(agentName, [weak, file, conversation, completion](bool confirmed) {
    const auto self = weak.lock();
    if (!confirmed || !self) return report(completion, false, nullptr);
    report(completion, sendIfPossible(*self, file, conversation), conversation);
  });
}
