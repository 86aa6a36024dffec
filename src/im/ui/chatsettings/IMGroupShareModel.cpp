/*
 * Deletes a file from a group's shared folder in one background pass: the group is looked up, the
 * session is taken from its share permission, the dentry is deleted with it, and the result is
 * handed to the main queue. The permission comes from a replaceable provider or, when none is set,
 * from the group object itself. A mutex guards the provider because it may be set on one thread
 * while a deletion reads it on another.
 */
#include "im/ui/chatsettings/IMGroupShareModel.h"

#include <mutex>

#include "contentservice/CSDentry.h"
#include "im/sdk/contacts/IMSGroupObject.h"
#include "im/ui/component/IMSComponentSDK.h"
#include "platform/dispatch/DispatchQueue.h"

namespace {

std::mutex& providerMutex() {
  static std::mutex mutex;
  return mutex;
}
GroupSharePermission::Provider& provider() {
  static GroupSharePermission::Provider current;
  return current;
}

// An empty completion ends here, so callers may pass none.
void onMain(const IMGroupShareModel::Completion& completion, const plat::Error& error) {
  if (!completion) return;
  plat::DispatchQueue::main()->async([completion, error] { completion(error); });
}

}  // namespace

// The provider is copied under the lock and called after it is released: a slow one holds up no
// other caller, and one that calls setProvider does not deadlock on the non-recursive mutex.
std::optional<plat::Value> GroupSharePermission::get(IMSGroupObject& group, bool refresh) {
  Provider current;
  {
    std::lock_guard lock(providerMutex());
    current = provider();
  }
  if (current) return current(group, refresh);
  return refresh ? group.refreshGroupSharePermission() : group.getGroupSharePermission();
}

void GroupSharePermission::setProvider(Provider next) {
  std::lock_guard lock(providerMutex());
  provider() = std::move(next);
}

IMGroupShareModel& IMGroupShareModel::sharedIntance() {
  static IMGroupShareModel instance;
  return instance;
}

void IMGroupShareModel::deleteGroupShareFileWithGroupId(std::uint64_t groupId, const std::string& dentryId,
                                                        Completion completion) {
  plat::DispatchQueue::global()->async([groupId, dentryId, completion] {
    const auto sdk = IMSComponentSDK::shared();
    sdk->getGroup(
        groupId,
        [dentryId, completion](const IMSGroup& group) {
          const auto object = IMSGroupObject::init(group);
          const auto permission = GroupSharePermission::get(*object, false);
          // Without a string session the deletion is still tried, and its error becomes the
          // answer.
          const plat::Value session = permission ? (*permission)["session"] : plat::Value();
          plat::Error error;
          CSDentry::deleteWithSession(session.isString() ? session.stringValue() : std::string(), dentryId,
                                      &error);
          onMain(completion, error);
        },
        [completion](const plat::Error& error) { onMain(completion, error); });
  });
}
