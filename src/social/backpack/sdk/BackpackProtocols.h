#pragma once
// What the backpack screens, the lottery and the send-flower feature may ask of the backpack
// service. Every operation blocks its thread until the answer (never call one on the main
// thread) and reports failure through `error`: nothing answered, or the rows loaded before it.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Error.h"
#include "social/backpack/sdk/BackpackModels.h"

class CSDentry;

class BPIItemService {
 public:
  virtual ~BPIItemService() = default;
  // Type 0 asks for the items of every type.
  virtual std::optional<std::vector<BPItem>> getMyItemListWithTypeId(std::uint64_t typeId,
                                                                     std::uint64_t offset,
                                                                     std::uint64_t limit,
                                                                     plat::Error* error = nullptr) = 0;
  virtual std::optional<BPItem> getItemWithId(std::uint64_t itemId, plat::Error* error = nullptr) = 0;
  // A blank text or voice id is not sent.
  virtual std::optional<BPItem> giveItemWithId(std::uint64_t itemId, std::uint64_t targetUserId,
                                               std::uint64_t num,
                                               const std::optional<std::string>& textMessage,
                                               const std::optional<std::string>& voiceFileId,
                                               plat::Error* error = nullptr) = 0;
  // 0 when the answer has no count or the request failed.
  virtual std::uint64_t getMyItemCountWithTypeId(std::uint64_t typeId, plat::Error* error = nullptr) = 0;
};

class BPIItemLogService {
 public:
  virtual ~BPIItemLogService() = default;
  // Log type 0 asks for records of every type.
  virtual std::optional<std::vector<BPAddItemLog>> getMyItemAddLogListWithLogType(
      std::int64_t logType, std::uint64_t offset, std::uint64_t limit, plat::Error* error = nullptr) = 0;
};

class BPIGiftBagService {
 public:
  virtual ~BPIGiftBagService() = default;
  // The items the bag held (id, type and amount only); empty on failure.
  virtual std::vector<BPItem> openGiftBagWithId(std::uint64_t itemId, plat::Error* error = nullptr) = 0;
  virtual std::optional<std::vector<BPItem>> getItemsInGiftBagWithTypeId(std::uint64_t typeId,
                                                                         plat::Error* error = nullptr) = 0;
};

class BPIItemTypeService {
 public:
  virtual ~BPIItemTypeService() = default;
  // Nothing for 0; a type not yet known reloads every type once per call.
  virtual std::shared_ptr<BPItemType> getItemTypeWithTypeId(std::uint64_t typeId) = 0;
  virtual std::vector<BPItemType> getItemTypeListWithGroupId(std::int64_t groupId) = 0;
  virtual std::vector<BPItemType> getItemTypeListWithForcedRequest(bool forced,
                                                                   plat::Error* error = nullptr) = 0;
  virtual std::vector<BPItemType> getItemTypeListWithGroupId(std::int64_t groupId, std::uint64_t offset,
                                                             std::uint64_t limit, bool forced,
                                                             plat::Error* error = nullptr) = 0;
};

class BPIBusinessSystemService {
 public:
  virtual ~BPIBusinessSystemService() = default;
  virtual std::shared_ptr<BPBusinessSystem> getBusinessSystemWithId(std::uint64_t sysId) = 0;
  virtual std::vector<BPBusinessSystem> getBusinessSystemListWithForcedRequest(
      bool forced, plat::Error* error = nullptr) = 0;
  virtual std::vector<BPBusinessSystem> getBusinessSystemListListWithOffset(std::uint64_t offset,
                                                                            std::uint64_t limit, bool forced,
                                                                            plat::Error* error = nullptr) = 0;
};

class BPIFileService {
 public:
  virtual ~BPIFileService() = default;
  // Uploads the AMR file at `path` as a voice message; the stored entry, or nothing.
  virtual std::shared_ptr<CSDentry> uploadVoice(const std::string& path, std::uint64_t durationMs,
                                                plat::Error* error = nullptr) = 0;
};
