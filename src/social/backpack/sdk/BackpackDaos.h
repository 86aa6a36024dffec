#pragma once
// The backpack's access objects, one per resource; a fresh one serves each request. "%@" in a
// template stands for the base address current when the request is built.

#include <string>

#include "platform/base/Value.h"
#include "rest/VXRRestDao.h"
#include "rest/cache/VXRCacheDao.h"

// A direct resource of the backpack service.
class BPRestDao : public VXRRestDao {
 public:
  explicit BPRestDao(std::string uriTemplate) : template_(std::move(uriTemplate)) {}
  std::string className() const override { return "BPRestDao"; }
  // The template with the current base address in place of "%@".
  std::string resourceURI() const override;

 private:
  std::string template_;
};

#define BP_REST_DAO(Name, Template)                          \
  class Name : public BPRestDao {                            \
   public:                                                   \
    static constexpr const char* kTemplate = Template;       \
    Name() : BPRestDao(kTemplate) {}                         \
    std::string className() const override { return #Name; } \
  }

BP_REST_DAO(BPMyItemDao, "%@/c/items/${itemId}?item_type_id=${typeId}&$offset=${offset}&$limit=${limit}");
BP_REST_DAO(BPMyItemCountDao, "%@/c/items/${typeId}/count");
BP_REST_DAO(BPGiveItemDao, "%@/c/items/give");
BP_REST_DAO(BPMyItemAddLogDao, "%@/c/itemlog/produce?log_type=${logType}&$offset=${offset}&$limit=${limit}");
BP_REST_DAO(BPOpenGiftBagDao, "%@/c/gifts/open");
BP_REST_DAO(BPGiftBagDao, "%@/c/gifts/${typeId}");
BP_REST_DAO(BPFileSessionDao, "%@/c/fsession");

#undef BP_REST_DAO

// A list of the backpack kept in the data layer's cache: its definition names the current base
// in place of "${BaseUrl}" (a bound value would be escaped as one path segment), and the reads
// bind "BaseUrl" and the organisation id.
class BPCachedListDao : public VXRCacheDao {
 public:
  static constexpr std::int64_t kExpireSeconds = 7200;
  static constexpr std::int64_t kPageSize = 15;

  BPCachedListDao(std::string name, std::string keyField, std::string address)
      : name_(std::move(name)), keyField_(std::move(keyField)), address_(std::move(address)) {}
  std::string className() const override { return "BPCachedListDao"; }

  std::string resourceURI() const override { return {}; }
  plat::Value listDataSourceDefine() const override;
  plat::Value detailDataSourceDefine() const override { return {}; }
  void bindParam(const DataLayerPtr& dataLayer) override;

 private:
  std::string name_;
  std::string keyField_;
  std::string address_;
};

class BPItemTypeDao : public BPCachedListDao {
 public:
  BPItemTypeDao()
      : BPCachedListDao("BPItemType", "item_type_id",
                        "${BaseUrl}/c/itemtypes?item_group_id=${item_group_id}&updatetime=${updatetime}"
                        "&orgId=${orgId}&$offset=${offset}&$limit=${limit}") {}
  std::string className() const override { return "BPItemTypeDao"; }
};

class BPBusinessSystemDao : public BPCachedListDao {
 public:
  BPBusinessSystemDao()
      : BPCachedListDao("BPBusinessSystem", "sys_business_id",
                        "${BaseUrl}/m/sysbusinesses?&orgId=${orgId}&$offset=${offset}&$limit=${limit}") {}
  std::string className() const override { return "BPBusinessSystemDao"; }
};
