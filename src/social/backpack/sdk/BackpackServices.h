#pragma once
// The backpack's services over its REST resources and its two cached lists.
//
// Cached lists (item types, business systems): one page is the first answer the data layer
// gives (cached rows, also expired ones, unless forced; else the server's rows or its error).
// The wait for it is bounded by kPageWaitBound on the platform clock, after which the page fails
// with bp_json::kErrorTimedOut. A full load pages by 100 and stops at the first error, at a short
// page, at a page that begins with the same row as the one before (a server that ignores the
// offset) or after kMaxPages pages. The services keep what they loaded in a map under a lock of
// their own; an id not in the map reloads every row, forced, each time it is asked.

#include <chrono>
#include <map>
#include <memory>
#include <mutex>

#include "social/backpack/sdk/BackpackProtocols.h"

class BPCachedListDao;

class BPItemService : public BPIItemService {
 public:
  std::optional<std::vector<BPItem>> getMyItemListWithTypeId(std::uint64_t typeId, std::uint64_t offset,
                                                             std::uint64_t limit,
                                                             plat::Error* error) override;
  std::optional<BPItem> getItemWithId(std::uint64_t itemId, plat::Error* error) override;
  std::optional<BPItem> giveItemWithId(std::uint64_t itemId, std::uint64_t targetUserId, std::uint64_t num,
                                       const std::optional<std::string>& textMessage,
                                       const std::optional<std::string>& voiceFileId,
                                       plat::Error* error) override;
  std::uint64_t getMyItemCountWithTypeId(std::uint64_t typeId, plat::Error* error) override;
};

class BPItemLogService : public BPIItemLogService {
 public:
  std::optional<std::vector<BPAddItemLog>> getMyItemAddLogListWithLogType(std::int64_t logType,
                                                                          std::uint64_t offset,
                                                                          std::uint64_t limit,
                                                                          plat::Error* error) override;
};

class BPGiftBagService : public BPIGiftBagService {
 public:
  std::vector<BPItem> openGiftBagWithId(std::uint64_t itemId, plat::Error* error) override;
  std::optional<std::vector<BPItem>> getItemsInGiftBagWithTypeId(std::uint64_t typeId,
                                                                 plat::Error* error) override;
};

namespace bp_cached {
constexpr std::chrono::seconds kPageWaitBound{60};
constexpr std::uint64_t kFullLoadPageSize = 100;
constexpr std::size_t kMaxPages = 100;
}  // namespace bp_cached

class BPItemTypeService : public BPIItemTypeService {
 public:
  // Loads every type (forced as the process-wide setting says); errors are ignored.
  BPItemTypeService();

  std::shared_ptr<BPItemType> getItemTypeWithTypeId(std::uint64_t typeId) override;
  std::vector<BPItemType> getItemTypeListWithGroupId(std::int64_t groupId) override;
  std::vector<BPItemType> getItemTypeListWithForcedRequest(bool forced, plat::Error* error) override;
  std::vector<BPItemType> getItemTypeListWithGroupId(std::int64_t groupId, std::uint64_t offset,
                                                     std::uint64_t limit, bool forced,
                                                     plat::Error* error) override;

 protected:
  // Without the first load: for a subclass that reads another list.
  struct WithoutLoad {};
  explicit BPItemTypeService(WithoutLoad) {}
  // The access object of one page read.
  virtual std::shared_ptr<BPCachedListDao> listDao() const;

 private:
  void remember(const std::vector<BPItemType>& types);
  std::shared_ptr<BPItemType> known(std::uint64_t typeId);

  std::mutex mutex_;
  std::map<std::uint64_t, std::shared_ptr<BPItemType>> itemTypeDic_;
};

class BPBusinessSystemService : public BPIBusinessSystemService {
 public:
  BPBusinessSystemService();

  std::shared_ptr<BPBusinessSystem> getBusinessSystemWithId(std::uint64_t sysId) override;
  std::vector<BPBusinessSystem> getBusinessSystemListWithForcedRequest(bool forced,
                                                                       plat::Error* error) override;
  std::vector<BPBusinessSystem> getBusinessSystemListListWithOffset(std::uint64_t offset, std::uint64_t limit,
                                                                    bool forced, plat::Error* error) override;

 private:
  void remember(const std::vector<BPBusinessSystem>& systems);
  std::shared_ptr<BPBusinessSystem> known(std::uint64_t sysId);

  std::mutex mutex_;
  std::map<std::uint64_t, std::shared_ptr<BPBusinessSystem>> systemDic_;
};

class BPFileService : public BPIFileService {
 public:
  static constexpr const char* kVoiceFolder = "/message_voice";
  std::shared_ptr<CSDentry> uploadVoice(const std::string& path, std::uint64_t durationMs,
                                        plat::Error* error) override;
};
