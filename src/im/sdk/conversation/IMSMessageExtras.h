#pragma once
// What the screens keep with a message object while it lives (a laid-out document, ...), by key;
// never stored or sent. Main thread only. Most messages, a recent list's latest ones among them,
// keep nothing: the map is made with the first entry, so an empty one costs a pointer.

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

class IMSMessageExtras {
 public:
  using Entry = std::shared_ptr<void>;

  // The entry of `key`, made empty where there is none.
  Entry& operator[](const std::string& key) {
    if (!entries_) entries_ = std::make_unique<Entries>();
    return (*entries_)[key];
  }
  // The entry of `key`; throws std::out_of_range where there is none.
  const Entry& at(std::string_view key) const {
    if (entries_) {
      const auto it = entries_->find(key);
      if (it != entries_->end()) return it->second;
    }
    throw std::out_of_range("no message extra of that key");
  }
  bool contains(std::string_view key) const { return entries_ && entries_->find(key) != entries_->end(); }
  void erase(std::string_view key) {
    if (!entries_) return;
    const auto it = entries_->find(key);
    if (it != entries_->end()) entries_->erase(it);
  }

 private:
  using Entries = std::map<std::string, Entry, std::less<>>;
  std::unique_ptr<Entries> entries_;
};
