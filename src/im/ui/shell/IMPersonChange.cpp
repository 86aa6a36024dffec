#include "im/ui/shell/IMPersonChange.h"

#include "foundation/ZXULog.h"
#include "im/sdk/conversation/service/IMSConversation.h"
#include "im/ui/shell/IMBundleManager.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/files/UserDefaults.h"
#include "uikit/QYVToastHud.h"

std::string IMPersonChange::notSavedText() {
  return IMBundleManager::localizedText(kNotSavedKey);
}

bool IMPersonChange::told(bool written, const std::shared_ptr<plat::View>& view) {
  if (written) return true;
  ZXU_LOG_ERROR(
      "[zad.av.uvariz.ed.ui] a change the person made was not written; the screen shows what is stored");
  if (view) QYVToastHud::instance()->show(true, notSavedText(), view);
  return false;
}

void IMPersonChange::write(std::function<bool()> write, std::function<void()> written,
                           std::function<void()> refused, std::weak_ptr<plat::View> view) {
  plat::DispatchQueue::global()->async([write = std::move(write), written = std::move(written),
                                        refused = std::move(refused), view = std::move(view)] {
    const bool ok = write && write();
    plat::DispatchQueue::main()->async([ok, written, refused, view] {
      if (told(ok, view.lock())) {
        if (written) written();
      } else if (refused) {
        refused();
      }
    });
  });
}

bool IMPersonChange::writeDefault(const std::string& key, const plat::Value& value,
                                  const std::shared_ptr<plat::View>& view) {
  const auto defaults = plat::UserDefaults::standard();
  const plat::Value before = defaults->objectForKey(key);
  if (told(defaults->setObject(value, key) && defaults->synchronize(), view)) return true;
  const bool restored = before.isNull() ? defaults->removeObject(key) : defaults->setObject(before, key);
  if (!restored) ZXU_LOG_ERROR("[zad.av.uvariz.ed.ui] setting {} could not be put back", key);
  return false;
}

bool IMPersonChange::writeExt(const std::shared_ptr<IMSConversation>& conversation, plat::Value ext,
                              const std::function<bool()>& write, const std::shared_ptr<plat::View>& view) {
  if (!conversation) return false;
  const auto before = conversation->ext();
  conversation->setExt(std::move(ext));
  if (told(write && write(), view)) return true;
  conversation->setExt(before);
  return false;
}
