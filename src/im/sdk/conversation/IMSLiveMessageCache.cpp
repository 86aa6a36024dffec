#include "im/sdk/conversation/IMSLiveMessageCache.h"

void IMSLiveMessageCache::setObject(std::shared_ptr<IMSMessage> message, const std::string& key) {
  if (!message) return;
  const std::lock_guard lock(mutex_);
  messages_[key] = std::move(message);
}

void IMSLiveMessageCache::removeObjectForKey(const std::string& key) {
  std::shared_ptr<IMSMessage> released;
  {
    const std::lock_guard lock(mutex_);
    const auto found = messages_.find(key);
    if (found == messages_.end()) return;
    // The message may be the last owner of this very cache's caller: let it go outside the lock.
    released = std::move(found->second);
    messages_.erase(found);
  }
}

std::shared_ptr<IMSMessage> IMSLiveMessageCache::objectForKey(const std::string& key) const {
  const std::lock_guard lock(mutex_);
  const auto found = messages_.find(key);
  return found == messages_.end() ? nullptr : found->second;
}

std::size_t IMSLiveMessageCache::count() const {
  const std::lock_guard lock(mutex_);
  return messages_.size();
}
