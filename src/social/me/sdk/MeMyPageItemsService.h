#pragma once
// The page-configuration service: named pages and a person's page header, each read through the
// cache (cached copy first, then the server when there is none, it has expired or the call is
// forced) or straight from the server, and the per-item message of an absolute address.
//
// The service keeps the access object of its latest cached call of each kind; an earlier one
// stays alive until its own callbacks have run.

#include <memory>

#include "platform/base/Guarded.h"
#include "social/me/sdk/MeDaos.h"
#include "social/me/sdk/MeProtocols.h"

class MeMyPageItemsService : public MeMyPageItemsProtocol {
 public:
  void getMeMyPageItemsListWithPageName(const std::string& pageName, bool isForceRequest, PageSuccess success,
                                        MeFailure failure) override;
  void getMeMyPageListWithPageName(const std::string& pageName, PagesSuccess success,
                                   MeFailure failure) override;
  void getMeMyPageHeaderListFromCacheWithUid(std::uint64_t uid, bool isForceRequest, HeaderSuccess success,
                                             MeFailure failure) override;
  void getMeMyPageHeaderListWithUid(std::uint64_t uid, DirectHeaderSuccess success,
                                    MeFailure failure) override;
  void getAddittonMessageWithURL(const std::string& url, MessageSuccess success, MeFailure failure) override;

  std::shared_ptr<MePageCacheDao> mePageCacheDao() const;
  std::shared_ptr<MePageHeadCacheDao> mePageHeadCacheDao() const;

 private:
  plat::Guarded<std::shared_ptr<MePageCacheDao>> mePageCacheDao_;
  plat::Guarded<std::shared_ptr<MePageHeadCacheDao>> mePageHeadCacheDao_;
};
