#pragma once
// The "inbox" table: the inbox ids already received, each with its message time in seconds.
// The receiving side records every arrival notice; the inbox catch-up reads and trims the rows.

#include <cstdint>
#include <memory>
#include <vector>

#include "im/sdk/shared/IMInboxDB.h"
#include "platform/base/Value.h"

class DataBaseManager;

class IMInboxDao : public IMInboxDB {
 public:
  // Content keys of an arrival notice.
  static constexpr const char* kMessageTimeKey = "kCN_CONV_MSG_ARRIVED_MSG_TIME";
  static constexpr const char* kInboxIdKey = "kCN_CONV_MSG_ARRIVED_INBOX_MSG_ID";

  static std::shared_ptr<IMInboxDao> instance();
  static void resetInstanceForTesting();

  const std::shared_ptr<DataBaseManager>& databaseSource() const { return databaseSource_; }
  void setDatabaseSource(std::shared_ptr<DataBaseManager> source) { databaseSource_ = std::move(source); }

  // A message time needing more than 32 bits keeps its upper 32 bits (the seconds).
  static std::uint64_t storedTime(std::uint64_t messageTime);

  // Records the arrival notice's inbox id and time (from its content dictionary); false for
  // inbox id 0 and for an id already stored.
  [[nodiscard]] bool inbox_addMessage(const plat::Value& arrivalContent);
  // The same with the record already read; its time is the message time.
  [[nodiscard]] bool inbox_addMessage(const IMSInboxMessage& message) override;
  bool inbox_isMessageExist(std::uint64_t inboxId);
  [[nodiscard]] bool inbox_deleteLessThanTime(std::uint64_t time) override;
  [[nodiscard]] bool inbox_deleteLessThanInboxId(std::uint64_t inboxId) override;
  [[nodiscard]] bool inbox_deleteMoreThanInboxId(std::uint64_t inboxId) override;
  std::vector<IMSInboxMessage> inbox_getAllMessage() override;
  IMSInboxMessage inbox_getInboxMessage(std::uint64_t inboxId) override;

 private:
  [[nodiscard]] bool update(const char* sql, std::uint64_t value);

  std::shared_ptr<DataBaseManager> databaseSource_;
};
