#pragma once
// The flower client's services. They hold no state, so any number of calls may run at once.
//
// Answers are mapped through the models' field tables: a list answer is a JSON array or an
// object holding "items" (an object without it is no list), at most kMaxRows rows are read, and a row or
// record of the wrong kind fails the call (kErrorDomain, kErrorInvalidAnswer). The cached thank-message read
// waits for the data layer's first answer at most kCacheWaitBound on the platform clock, then fails with
// kErrorTimedOut.

#include <chrono>
#include <cstddef>
#include <memory>

#include "social/flower/sdk/SFProtocols.h"

class SFThankMessageDao;

namespace sf_sdk {
constexpr const char* kErrorDomain = "SendFlowerSDKErrorDomain";
constexpr long long kErrorInvalidAnswer = 1;
constexpr long long kErrorTimedOut = 2;
constexpr std::size_t kMaxRows = 1000;
constexpr std::chrono::seconds kCacheWaitBound{60};
}  // namespace sf_sdk

class SFSendFlowerService : public SFISendFlowerService {
 public:
  std::optional<SFSendFlowerResult> sendFlowerTo(std::uint64_t uid, std::int64_t amount,
                                                 std::int64_t itemTypeId, plat::Error* error) override;
  std::optional<SFAmount> getReceivedFlower(std::uint64_t uid, std::int64_t itemTypeId,
                                            plat::Error* error) override;
};

class SFFlowerRankService : public SFIFlowerRankService {
 public:
  std::optional<std::vector<SFRank>> getReceivedFlowerRankList(std::uint64_t offset, std::uint64_t limit,
                                                               std::int64_t itemTypeId,
                                                               plat::Error* error) override;
  std::optional<std::vector<SFRank>> getReceivedFlowerTimeRankList(std::uint64_t offset, std::uint64_t limit,
                                                                   std::int64_t itemTypeId,
                                                                   plat::Error* error) override;
  std::optional<std::vector<SFRank>> getSendFlowerRankList(std::uint64_t offset, std::uint64_t limit,
                                                           std::int64_t itemTypeId,
                                                           plat::Error* error) override;
};

class SFMessageService : public SFIMessageService {
 public:
  std::optional<SFMessage> setAskMessage(const std::optional<std::string>& text,
                                         const std::optional<std::string>& voiceMessage,
                                         std::int64_t itemTypeId, plat::Error* error) override;
  std::optional<SFMessage> getAskMessageWithitemTypeId(std::int64_t itemTypeId, std::uint64_t uid,
                                                       plat::Error* error) override;
  std::optional<SFMessage> setThankMessage(const std::optional<std::string>& text,
                                           const std::optional<std::string>& voiceMessage,
                                           std::int64_t itemTypeId, plat::Error* error) override;
  std::optional<SFMessage> getThankMessageWithitemTypeId(std::int64_t itemTypeId, bool isForceRequest,
                                                         plat::Error* error) override;

 protected:
  // The access object of one thank-message read (a fresh one each time).
  virtual std::shared_ptr<SFThankMessageDao> thankMessageDao() const;
};
