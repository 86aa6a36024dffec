/*
 * Drives a forward from the choice of a recipient to the sending of the messages. messageForward
 * builds the picker and installs one handler for each kind of recipient; after the confirmation
 * each handler reduces its choice to a conversation id and ends in sendConvsationMessage. That
 * method rebuilds the messages, swaps the picker for the chat through stackWithChat and hands the
 * messages to MessageSender. The handlers share no state beyond the weak picker and the captured
 * content.
 */
#include "im/ui/component/MessageForwardWrapper.h"

#include <algorithm>

#include "im/sdk/contacts/IMSGroupObject.h"
#include "im/sdk/conversation/IMSMessage.h"
#include "im/sdk/conversation/service/IMSConversation.h"
#include "im/ui/component/IMSComponentSDK.h"
#include "im/ui/component/IMScreens.h"
#include "im/ui/component/IMSendConfirmation.h"
#include "im/ui/component/MessageParts.h"
#include "im/ui/shell/CommonMethods.h"
#include "im/ui/shell/IMBundleManager.h"
#include "platform/ui/NavigationController.h"
#include "uikit/QYVNavigationExtensions.h"
#include "uikit/QYVToastHud.h"

namespace {

using WeakPicker = std::weak_ptr<plat::ViewController>;

// The picker is locked only here, after the confirmation, so a picker closed in the meantime
// arrives as null, which sendConvsationMessage accepts.
void goOn(const WeakPicker& picker, const plat::Value& content, const std::string& convId) {
  MessageForwardWrapper::sendConvsationMessage(picker.lock(), content, convId);
}

}  // namespace

void MessageForwardWrapper::messageForward(const plat::Value& context, const plat::Value& content) {
  const auto picker = IMScreens::shared().commonSelectViewController(
      kPickerOptions, 0,
      IMBundleManager::localizedText("TASMWeiboEditorViewController_define_kForwardTitle"));
  if (!picker) return;
  picker->setHidesBottomBarWhenPushed(true);
  // The handlers below are stored in the picker itself, so capturing it strongly would form a
  // cycle that keeps it alive for good.
  const WeakPicker weak = picker;

  // A person is known here only by uid, so two callbacks are needed: one brings the name for the
  // question, the other the conversation. The second lookup starts only after a yes, so cancelling
  // leaves it undone.
  picker->onUserCellClickBlock = [weak, content](std::uint64_t uid) {
    IMSComponentSDK::shared()->userDisplayName(uid, [weak, content, uid](const std::string& name) {
      showSendConfirmation(name, [weak, content, uid](bool confirmed) {
        if (!confirmed) return;
        IMSComponentSDK::shared()->findConversationByEntity(
            std::to_string(uid),
            [weak, content](const std::shared_ptr<IMSConversation>& conversation, const plat::Error& error) {
              if (conversation) return goOn(weak, content, conversation->conversationID());
              const auto picker = weak.lock();
              QYVToastHud::instance()->show(true, imsdkErrorDescription(error),
                                            picker ? picker->view() : nullptr);
            });
      });
    });
  };
  // A group already carries its conversation id, so no lookup is needed. The id is copied out, and
  // the confirmation does not have to keep the group.
  picker->onGroupCellClickBlock = [weak, content](const std::shared_ptr<IMSGroupObject>& group) {
    if (!group) return;
    const std::string convId = group->group().convId;
    showSendConfirmation(group->name(), [weak, content, convId](bool confirmed) {
      if (confirmed) goOn(weak, content, convId);
    });
  };
  picker->onAgentCellClickBlock = [weak, content](const std::shared_ptr<IMSConversation>& conversation,
                                                  const std::shared_ptr<IMSAgentUser>&,
                                                  const std::string& agentName) {
    if (!conversation) return;
    const std::string convId = conversation->conversationID();
    showSendConfirmation(agentName, [weak, content, convId](bool confirmed) {
      if (confirmed) goOn(weak, content, convId);
    });
  };

  const auto source = context[kSourceControllerKey].as<plat::ViewController>();
  const auto navigation = source ? source->navigationController() : nullptr;
  if (navigation) qyv_pushViewController(*navigation, picker, true, nullptr);
}

std::vector<plat::ViewControllerPtr> MessageForwardWrapper::stackWithChat(
    std::vector<plat::ViewControllerPtr> stack, const plat::ViewControllerPtr& picker,
    const plat::ViewControllerPtr& chat) {
  // pop_back on an empty vector is undefined behaviour, so this check has to come before the
  // fallback below.
  if (stack.empty()) return stack;
  const auto found = picker ? std::find(stack.begin(), stack.end(), picker) : stack.end();
  if (found != stack.end()) {
    // Pages above the picker go with it: [list, picker, detail] becomes [list], then [list, chat].
    // If the picker is not in [list, detail], only detail is replaced, again giving [list, chat].
    stack.erase(found, stack.end());
  } else {
    stack.pop_back();
  }
  stack.push_back(chat);
  return stack;
}

void MessageForwardWrapper::sendConvsationMessage(const plat::ViewControllerPtr& picker,
                                                  const plat::Value& content, const std::string& convId) {
  const auto sdk = IMSComponentSDK::shared();
  const auto conversation = sdk->getConversation(convId);
  if (!conversation) return;
  const auto messages = MessageParser::transformIMSMessage(content["message"]);
  const auto chat = IMScreens::shared().messageViewController(conversation, plat::Value());
  // A null chat or a picker without a navigation controller skips only the page change; the
  // messages are still sent further down.
  if (chat) {
    chat->setHidesBottomBarWhenPushed(true);
    const auto navigation = picker ? picker->navigationController() : nullptr;
    if (navigation && !navigation->viewControllers().empty())
      navigation->setViewControllers(stackWithChat(navigation->viewControllers(), picker, chat), true);
  }
  // Content none of whose parts makes a message (a file the app may not read, an unknown kind)
  // is said to be unsendable, rather than leaving the person in an unchanged chat.
  if (messages.empty()) {
    // The notice goes on the page now in front: the chat if one was made, otherwise the picker.
    // With neither there is no view to show it in.
    const auto shown = chat ? chat : picker;
    if (shown)
      QYVToastHud::instance()->show(true,
                                    IMBundleManager::localizedText("MessageForwardWrapper_Nothing_Sent"),
                                    shown->view(), QYVToastHud::kInViewDelay);
    return;
  }
  for (const auto& message : messages)
    MessageSender::sendMessage(message, convId);
}
