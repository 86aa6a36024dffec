#include "im/ui/shell/IMPersonChange.h"

#include "im/sdk/conversation/service/IMSConversation.h"

std::string IMPersonChange::notSavedText() {
  return QYVPersonChange::notSavedText();
}

bool IMPersonChange::told(bool written, const std::shared_ptr<plat::View>& view) {
  return QYVPersonChange::told(written, view);
}

void IMPersonChange::write(std::function<bool()> write, std::function<void()> written,
                           std::function<void()> refused, std::weak_ptr<plat::View> view) {
  QYVPersonChange::write(std::move(write), std::move(written), std::move(refused), std::move(view));
}

bool IMPersonChange::writeDefault(const std::string& key, const plat::Value& value,
                                  const std::shared_ptr<plat::View>& view) {
  return QYVPersonChange::writeDefault(key, value, view);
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
