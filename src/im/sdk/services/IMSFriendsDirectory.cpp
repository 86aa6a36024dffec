/*
 * Answers friend lookups from the friend facade's list, posts the do-not-disturb switch and hands
 * container events to the trigger; other questions fall through to next_ in the base class. The
 * facade is held weakly, so once it is gone a friend lookup finds nothing.
 */
#include "im/sdk/services/IMSFriendsDirectory.h"

#include "im/sdk/contacts/IMSAnswerShapes.h"
#include "im/sdk/contacts/IMSGroupResources.h"
#include "im/sdk/contacts/IMSMyFriends.h"

IMSFriendsDirectory::IMSFriendsDirectory(std::weak_ptr<IMSMyFriends> friends, EventTrigger trigger,
                                         std::shared_ptr<IMConversationDirectory> next)
    : friends_(std::move(friends)), trigger_(std::move(trigger)), next_(std::move(next)) {}

std::optional<std::string> IMSFriendsDirectory::friendUriByConvId(const std::string& convId) {
  const auto friends = friends_.lock();
  const auto list = friends ? friends->friendList() : std::nullopt;
  // The empty-id test also keeps a contact whose own convId is empty from matching.
  if (!list || convId.empty()) return std::nullopt;
  for (const auto& contact : *list) {
    if (contact.convId == convId) return contact.uri;
  }
  return std::nullopt;
}

void IMSFriendsDirectory::postNoDisturb(const std::string& convId, bool noDisturb, Success success,
                                        Failure failure) {
  // Handled here for good: the request is not passed on to next(). The switch travels as the text
  // "1" or "0".
  auto dao = std::make_shared<IMSConversationsNodisturbDao>();
  dao->postAsynchronous(
      plat::Value::dictionary({{"no_disturb", noDisturb ? "1" : "0"}}),
      plat::Value::dictionary({{"convid", convId}}), ims_answer::done(),
      [success](const plat::Value& answer) {
        if (success) success(answer);
      },
      [failure](const plat::Error& error) {
        if (failure) failure(error);
      });
}

void IMSFriendsDirectory::triggerEvent(const std::string& eventName, const plat::Value& param) {
  if (trigger_) trigger_(eventName, param);
}
