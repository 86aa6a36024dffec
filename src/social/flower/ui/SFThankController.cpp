/*
 * Collects quick thank replies on a background queue and delivers them as a container event on the
 * main queue. setUid shows the HUD, has quickReplies do the blocking lookups, then hides the HUD,
 * clears the shared force flag and triggers the event. The flag is read inside quickReplies, so it
 * must not be cleared before that has returned.
 */
#include "social/flower/ui/SFThankController.h"

#include "container/KQPComponentBase.h"
#include "container/KQPWendel.h"
#include "foundation/ZXUOperationManager.h"
#include "foundation/categories/ZXUDictionaryHelper.h"
#include "platform/ui/ViewController.h"
#include "social/backpack/sdk/BackpackManager.h"
#include "social/flower/sdk/SendFlowerManager.h"
#include "social/flower/ui/SFUtil.h"
#include "uikit/QYVToastHud.h"

namespace {

using plat::Value;

// An undeclared property, one that is not a string and an empty one all end in the localized
// default title.
std::string customTitle() {
  std::string title;
  if (const auto component = KQPWendel::instance()->getComponent(SFUtil::kComponentId)) {
    if (const std::string* declared =
            component->getProperty(SFThankController::kCustomTitleProperty).asString())
      title = *declared;
  }
  return title.empty() ? SFUtil::localizedString("SFThankController_UseCustomThank") : title;
}

}  // namespace

Value SFThankController::quickReplies(std::int64_t itemTypeId) {
  const auto flowerType = static_cast<std::int64_t>(SFUtil::flowerItemTypeId());
  // Zero or a negative id stands for the flower type: with flower type 7, an itemTypeId of 0 gives
  // 7, while 9 stays 9 and so skips the user's own message below.
  const std::int64_t type = itemTypeId > 0 ? itemTypeId : flowerType;
  Value entries = Value::array();
  if (type > 0) {
    if (const auto itemType = BackpackManager::currentManager()->itemTypeService()->getItemTypeWithTypeId(
            static_cast<std::uint64_t>(type)))
      for (const auto& text : itemType->thankMessages)
        entries.push_back(Value::dictionary({{"title", text}, {"type", 0}, {"extend", text}}));
  }
  if (type != flowerType) return entries;
  const auto own = SendFlowerManager::currentManager()->messageService()->getThankMessageWithitemTypeId(
      type, isForceRequestThankMessage.load(), nullptr);
  if (!own) return entries;
  const bool hasText = !own->textMessage.empty();
  // A message with neither text nor voice adds no entry. When it has both, the text wins and the
  // voice is left out.
  if (!hasText && !own->voiceMessage) return entries;
  Value entry = Value::dictionary({{"title", customTitle()}});
  if (!hasText) {
    entry.set("type", 1);
    entry.set("extend", SFVoiceMessage::fields().write(*own->voiceMessage));
  } else {
    entry.set("type", 0);
    entry.set("extend", own->textMessage);
  }
  entries.push_back(std::move(entry));
  return entries;
}

void SFThankController::setUid(std::uint64_t uid, std::int64_t itemTypeId, const Value& context) {
  const auto controller = zxu_safeObjectForKey(context, "KEY_CMP_SRC_CONTROLLER").as<plat::ViewController>();
  const plat::ViewPtr view = controller ? controller->view() : nullptr;
  QYVToastHud::instance()->showWithLable(true, "", "", view);
  // The view is captured so that hide addresses the same view as show, and so that it outlives the
  // lookup even if its controller is gone by then.
  ZXUOperationManager::dispatchAsyncGlobalQueue([uid, itemTypeId, context, view] {
    const Value entries = quickReplies(itemTypeId);
    ZXUOperationManager::dispatchAsyncMainQueue([uid, context, view, entries] {
      QYVToastHud::instance()->hide(false, view);
      isForceRequestThankMessage.store(false);
      KQPWendel::instance()->triggerEvent(
          context, kThankEvent,
          Value::dictionary(
              {{"quickreply_list", entries}, {"id", Value(static_cast<unsigned long long>(uid))}}));
    });
  });
}
