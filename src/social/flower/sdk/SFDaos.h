#pragma once
// The flower service's access objects, one per resource; a fresh one serves each request. "%@"
// in a template stands for SendFlower_API_HOST as it is when the request is built, so a change
// of environment applies to the next request. None sets an object id.

#include <string>

#include "platform/base/Value.h"
#include "rest/VXRRestDao.h"
#include "rest/cache/VXRCacheDao.h"

// Replaces the first "%@" of the template with the current base address.
std::string sf_resourceAddress(const std::string& uriTemplate);

class SFRestDao : public VXRRestDao {
 public:
  explicit SFRestDao(std::string uriTemplate) : template_(std::move(uriTemplate)) {}
  std::string className() const override { return "SFRestDao"; }
  std::string resourceURI() const override { return sf_resourceAddress(template_); }

 private:
  std::string template_;
};

#define SF_REST_DAO(Name, Template)                          \
  class Name : public SFRestDao {                            \
   public:                                                   \
    static constexpr const char* kTemplate = Template;       \
    Name() : SFRestDao(kTemplate) {}                         \
    std::string className() const override { return #Name; } \
  }

SF_REST_DAO(SFSendFlowerDao, "%@/c/flower/send");
SF_REST_DAO(SFReceivedFlowerDao, "%@/m/flower?item_type_id=${typeid}&uid=${uid}");
SF_REST_DAO(SFAskMessageDao, "%@/c/user_setting/receive_message?item_type_id=${typeid}&uid=${uid}");
SF_REST_DAO(SFReceivedRankList,
            "%@/c/receiveflowerlog/amount_rank?item_type_id=${typeid}&$offset=${offset}&$limit=${limit}");
SF_REST_DAO(SFReceivedTimeRankList,
            "%@/c/receiveflowerlog/time_rank?item_type_id=${typeid}&$offset=${offset}&$limit=${limit}");
SF_REST_DAO(SFSendFlowerRankList,
            "%@/c/sendflowerlog/amount_rank?item_type_id=${typeid}&$offset=${offset}&$limit=${limit}");

#undef SF_REST_DAO

// The thank message: a plain resource for writing, and a detail of the data layer's cache
// (namespace "SendFlowerSDK", name "SFThankMessage", kept 7,200 s) for reading. The definition
// names the current base in place of "${BaseUrl}": a bound value would be escaped as one path
// segment.
class SFThankMessageDao : public VXRCacheDao {
 public:
  static constexpr const char* kTemplate = "%@/c/user_setting/thank_message?item_type_id=${typeid}";
  static constexpr const char* kDefineAddress =
      "${BaseUrl}/c/user_setting/thank_message?item_type_id=${typeid}";
  static constexpr std::int64_t kExpireSeconds = 7200;

  std::string className() const override { return "SFThankMessageDao"; }
  std::string resourceURI() const override { return sf_resourceAddress(kTemplate); }
  plat::Value detailDataSourceDefine() const override;
  void bindParam(const DataLayerPtr& dataLayer) override;
};
