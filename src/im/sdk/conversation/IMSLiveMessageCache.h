#pragma once
// A conversation's messages that have a send or a transfer in flight, by message key. Holding
// them here keeps a message alive while its attachment downloads, since the attachment refers
// to its message without owning it. Callable from any thread.

#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <string>

class IMSMessage;

class IMSLiveMessageCache {
 public:
  void setObject(std::shared_ptr<IMSMessage> message, const std::string& key);
  void removeObjectForKey(const std::string& key);
  std::shared_ptr<IMSMessage> objectForKey(const std::string& key) const;
  std::size_t count() const;

 private:
  mutable std::mutex mutex_;
  std::map<std::string, std::shared_ptr<IMSMessage>> messages_;
};
