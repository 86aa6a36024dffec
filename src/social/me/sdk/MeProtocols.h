#pragma once
// What the screens may ask of the Me SDK; MeServiceManager hands out one implementation of
// each, replaceable by another (tests, other deployments).
//
// The cached operations answer on the main queue and may answer success twice for one call:
// first the cached copy (from-server false), then the server's (true). The direct operations
// answer on the REST layer's completion queue (the main queue). The name and store operations
// are synchronous and may wait for the network: never call them on the main thread.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Error.h"
#include "platform/base/Value.h"
#include "social/me/sdk/MeModels.h"

using MeFailure = std::function<void(const plat::Error& error)>;

class MeMyPageItemsProtocol {
 public:
  using PageSuccess = std::function<void(const MeCategoryItemList& page, bool fromServer)>;
  // A page object gives one page, an array of page objects one page each.
  using PagesSuccess = std::function<void(const std::vector<MeCategoryItemList>& pages)>;
  using HeaderSuccess = std::function<void(const MeHeaderItemsList& header, bool fromServer)>;
  // Nothing when the answer does not map.
  using DirectHeaderSuccess = std::function<void(const std::optional<MeHeaderItemsList>& header)>;
  using MessageSuccess = std::function<void(const plat::Value& answer)>;

  virtual ~MeMyPageItemsProtocol() = default;
  virtual void getMeMyPageItemsListWithPageName(const std::string& pageName, bool isForceRequest,
                                                PageSuccess success, MeFailure failure) = 0;
  virtual void getMeMyPageListWithPageName(const std::string& pageName, PagesSuccess success,
                                           MeFailure failure) = 0;
  virtual void getMeMyPageHeaderListFromCacheWithUid(std::uint64_t uid, bool isForceRequest,
                                                     HeaderSuccess success, MeFailure failure) = 0;
  virtual void getMeMyPageHeaderListWithUid(std::uint64_t uid, DirectHeaderSuccess success,
                                            MeFailure failure) = 0;
  // GET of an absolute address from the page configuration ("msg_url"); the parsed answer.
  virtual void getAddittonMessageWithURL(const std::string& url, MessageSuccess success,
                                         MeFailure failure) = 0;
};

class MeADProtocol {
 public:
  // Nothing when the answer does not map.
  using Success = std::function<void(const std::optional<MeAdSimpleList>& list)>;
  virtual ~MeADProtocol() = default;
  virtual void getADListWithName(const std::string& name, Success success, MeFailure failure) = 0;
};

class MeUserProtocol {
 public:
  virtual ~MeUserProtocol() = default;
  // Always an item with the uid and a name: at worst the uid in decimal.
  virtual MeUserNameItem getUserNameCache(std::uint64_t uid, plat::Error* error = nullptr) = 0;
  // The stored name while it is fresh (unless forced), else the server's (then stored).
  virtual std::optional<MeUserNameItem> getVisitorNameCache(std::uint64_t uid, bool isForced,
                                                            plat::Error* error = nullptr) = 0;
  virtual std::optional<MeUserNameItem> getVisitorNameNet(std::uint64_t uid,
                                                          plat::Error* error = nullptr) = 0;
  // Nothing (and the error) when the request fails; nullopt input posts an empty array.
  virtual std::optional<std::vector<MeUserNameItem>> getVisitorNameArrayNet(
      const std::optional<std::vector<std::uint64_t>>& uids, plat::Error* error = nullptr) = 0;
};

class MeUserDataSaveProtocol {
 public:
  virtual ~MeUserDataSaveProtocol() = default;
  virtual std::optional<MeUserNameItem> getUserNameItem(std::uint64_t uid) = 0;
  virtual void saveUserNameItem(const std::optional<MeUserNameItem>& item) = 0;
};
