#pragma once
// What the flower screens may ask of the flower service. Every operation blocks its thread until
// the answer (never call one on the main thread), answers nothing on failure and fills `error`.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Error.h"
#include "social/flower/sdk/SFModels.h"

class SFISendFlowerService {
 public:
  virtual ~SFISendFlowerService() = default;
  virtual std::optional<SFSendFlowerResult> sendFlowerTo(std::uint64_t uid, std::int64_t amount,
                                                         std::int64_t itemTypeId,
                                                         plat::Error* error = nullptr) = 0;
  // The first row of the answer; nothing, and no error, when the answer has none.
  virtual std::optional<SFAmount> getReceivedFlower(std::uint64_t uid, std::int64_t itemTypeId,
                                                    plat::Error* error = nullptr) = 0;
};

class SFIFlowerRankService {
 public:
  virtual ~SFIFlowerRankService() = default;
  // Users by flowers received.
  virtual std::optional<std::vector<SFRank>> getReceivedFlowerRankList(std::uint64_t offset,
                                                                       std::uint64_t limit,
                                                                       std::int64_t itemTypeId,
                                                                       plat::Error* error = nullptr) = 0;
  // Flowers received, newest first.
  virtual std::optional<std::vector<SFRank>> getReceivedFlowerTimeRankList(std::uint64_t offset,
                                                                           std::uint64_t limit,
                                                                           std::int64_t itemTypeId,
                                                                           plat::Error* error = nullptr) = 0;
  // Flowers sent.
  virtual std::optional<std::vector<SFRank>> getSendFlowerRankList(std::uint64_t offset, std::uint64_t limit,
                                                                   std::int64_t itemTypeId,
                                                                   plat::Error* error = nullptr) = 0;
};

class SFIMessageService {
 public:
  virtual ~SFIMessageService() = default;
  // A text or voice that is not given is not sent; empty texts for both clear the message. The
  // voice is its JSON text (SFVoiceMessage::jsonText).
  virtual std::optional<SFMessage> setAskMessage(const std::optional<std::string>& text,
                                                 const std::optional<std::string>& voiceMessage,
                                                 std::int64_t itemTypeId, plat::Error* error = nullptr) = 0;
  // The ask message of `uid`; uid 0 reads the signed-in user's own.
  virtual std::optional<SFMessage> getAskMessageWithitemTypeId(std::int64_t itemTypeId, std::uint64_t uid,
                                                               plat::Error* error = nullptr) = 0;
  virtual std::optional<SFMessage> setThankMessage(const std::optional<std::string>& text,
                                                   const std::optional<std::string>& voiceMessage,
                                                   std::int64_t itemTypeId, plat::Error* error = nullptr) = 0;
  // From the cache when it holds a copy younger than 7,200 s and `isForceRequest` is false.
  virtual std::optional<SFMessage> getThankMessageWithitemTypeId(std::int64_t itemTypeId, bool isForceRequest,
                                                                 plat::Error* error = nullptr) = 0;
};
