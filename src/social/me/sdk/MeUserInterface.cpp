/*
 * Fills a label with a person's name, choosing the path by whether somebody is signed in. The
 * visitor path goes from the caller's thread to a global queue for the blocking lookup and back to
 * the main queue, where the uid remembered by the label decides whether the answer still applies.
 */
#include "social/me/sdk/MeUserInterface.h"

#include "platform/base/Text.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/ui/Label.h"
#include "social/me/sdk/MeServiceManager.h"
#include "usercenter/sdk/UCManager.h"
#include "usercenter/sdk/UCUserInterface.h"

namespace {

MeUserNameItem shown(std::uint64_t uid, const plat::Label& label) {
  MeUserNameItem item;
  item.uid = uid;
  item.name = label.text();
  return item;
}

}  // namespace

std::uint64_t MeUserInterface::me_uid(const plat::Label& label) {
  return UCUserInterface::uid(label);
}

void MeUserInterface::setMe_uid(const plat::Label& label, std::uint64_t uid) {
  UCUserInterface::setUid(label, uid);
}

void MeUserInterface::me_setTextWithUid(const std::shared_ptr<plat::Label>& label, std::uint64_t uid,
                                        Completed completed) {
  if (!label) return;
  std::weak_ptr<plat::Label> weak = label;
  if (UCManager::isAuthenticated()) {
    UCUserInterface::setTextWithUid(
        label, uid, std::nullopt,
        [weak, uid, completed](const std::shared_ptr<UCUser>&, const plat::Error& error) {
          const auto target = weak.lock();
          if (completed && target) completed(shown(uid, *target), error);
        });
    return;
  }
  // A user-centre lookup still under way for this label must not land over the visitor name.
  UCUserInterface::cancelCurrentTextLoad(*label);
  label->setText(std::to_string(uid));
  // Remembered before the lookup starts, because the answer is compared with it.
  setMe_uid(*label, uid);
  plat::DispatchQueue::global()->async([weak, uid, completed] {
    plat::Error error;
    const auto item =
        MeServiceManager::currentManager()->userService()->getVisitorNameCache(uid, false, &error);
    plat::DispatchQueue::main()->async([weak, uid, completed, item, error] {
      const auto target = weak.lock();
      // With the label gone the visitor path still reports, giving the uid and no name; the
      // signed-in path makes no call then.
      if (!target) {
        MeUserNameItem gone;
        gone.uid = uid;
        if (completed) completed(gone, error);
        return;
      }
      const std::uint64_t remembered = me_uid(*target);
      // If the label was asked for 7 and then 9, the answer for 7 finds 9 remembered and leaves
      // the text alone. A blank name leaves the decimal uid showing.
      if (item && remembered != 0 && remembered == item->uid && !plat::text::isBlank(item->name)) {
        target->setText(item->name);
        target->setNeedsLayout();
      }
      if (completed) completed(shown(uid, *target), error);
    });
  });
}
