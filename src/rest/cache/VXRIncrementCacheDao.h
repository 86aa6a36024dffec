#pragma once
// The cache access object of a list too large to fetch page by page each time (a whole
// organisation's nodes or users). The server keeps a tick per list and answers only what changed
// since a known tick: triggerSynchronize fetches the changes into the cache and tells whether
// the tick moved; every read then comes from the cached rows alone, through a search over the
// list API, and never asks the server.
//
// The subclass's list definition must itself declare increment mode ("increment" above 0, and a
// "request_field" naming the server's paging parameters): the data layer keeps the mode it was
// built with.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "rest/cache/VXRCacheDao.h"

class VXRCacheProxySearchDataSource;

class VXRIncrementCacheDao : public VXRCacheDao {
 public:
  std::string className() const override { return "VXRIncrementCacheDao"; }

  // Resets the list layer, binds bindParam's arguments and the given ones, and asks the server
  // for the changes since the cached tick (blocking: keep it off the main queue). Answers
  // whether the exchange worked (the error set when not). isTickChanged is then whether the
  // tick moved, a first synchronisation counting as a move; a failed exchange moves nothing.
  bool triggerSynchronize(const plat::Value& arguments, plat::Error* error = nullptr);
  // Whether a synchronisation for the arguments has finished: a cached tick other than "0".
  bool isFirstIncrementFinished(const plat::Value& arguments);

  // The cached list row under objectId (see getFromListCache); the arguments are not used.
  plat::Value get();
  plat::Value get(const plat::Value& params, const AnswerDeclaration& modelClass,
                  plat::Error* error = nullptr) override;
  using VXRCacheDao::get;
  // The same row through the listener's cache callback (never expired), then done.
  void getModelWithListener(VXRDataRetrieveListenerPtr listener, const plat::Value& params,
                            bool isForced) override;

  // The search over the list API's cached rows (no condition, every member), made on first use.
  std::shared_ptr<VXRCacheProxySearchDataSource> getSearchDataSource();
  // The first page of the cached rows (100 a page), on the caller's thread: the cache callback
  // (never expired, no global part), then done, before it returns. Arguments and the forced flag
  // do not matter: the server is not asked.
  void retrieveListDataWithListener(VXRListDataRetrieveListenerPtr listener, const plat::Value& params,
                                    bool forcedRequest) override;
  // The following cached page the same way, with the rows of all pages read so far.
  void nextPageWithListener(VXRListDataRetrieveListenerPtr listener) override;
  // Not offered by an increment list: logged ("无需实现") and null.
  plat::Value list(const plat::Value& params, const AnswerDeclaration& modelClass,
                   plat::Error* error = nullptr) override;
  plat::Value listWithParam(const plat::Value& params, bool force);

  const std::function<void()>& listDataSourceInput() const { return listDataSourceInput_; }
  void setListDataSourceInput(std::function<void()> input) { listDataSourceInput_ = std::move(input); }
  bool isTickChanged() const { return isTickChanged_; }
  void setIsTickChanged(bool changed) { isTickChanged_ = changed; }
  const std::shared_ptr<VXRCacheProxySearchDataSource>& mSearchDs() const { return mSearchDs_; }
  const plat::Value& parameters() const { return parameters_; }
  void setParameters(plat::Value parameters) { parameters_ = std::move(parameters); }
  // The tick cached before the last synchronisation; none when there was none.
  const std::optional<std::string>& oldTick() const { return oldTick_; }

 private:
  std::function<void()> listDataSourceInput_;
  bool isTickChanged_ = true;
  std::shared_ptr<VXRCacheProxySearchDataSource> mSearchDs_;
  plat::Value parameters_;
  std::optional<std::string> oldTick_;
};
