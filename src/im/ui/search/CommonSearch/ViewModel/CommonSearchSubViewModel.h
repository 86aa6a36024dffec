#pragma once
// The base of the search sources: one source per kind of result. Its owner creates the sources at
// every begin of searching with two shared serial queues, asks each to load its data once
// (initSearchDataList), passes every keyword to each, and observes "searchResults" and
// "isLoading" (main thread).
//
// A source loads on the data-request queue; searches run on the search queue and wait at a gate
// until their source's data is there; a search whose keyword a later one replaced before it ran is
// not run; results come back on the main queue only while their keyword is still the current one,
// results first and the loading flag after. The gate opens when the
// load ends, whatever the load did (a failure or an exception included), so no search waits for
// ever. Work queued on either queue holds the source weakly.
//
// The typed part (the results and the search) is CommonSearchSubViewModelOf<T>, below.

#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/Guarded.h"
#include "platform/dispatch/ConditionLock.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/ui/KeyValueObserving.h"

class CommonSearchSubViewModel : public plat::KeyValueObject {
 public:
  // Observable keys. "searchResults" reads as the number of results, null while there are none.
  static constexpr const char* kIsLoadingKey = "isLoading";
  static constexpr const char* kSearchResultsKey = "searchResults";
  // The gate's conditions.
  static constexpr int kDataNotLoaded = 0;
  static constexpr int kDataLoaded = 1;

  CommonSearchSubViewModel(plat::DispatchQueuePtr dataRequestQueue, plat::DispatchQueuePtr searchQueue);
  std::string className() const override { return "CommonSearchSubViewModel"; }
  static const plat::KeyTable& classKeys();
  const plat::KeyTable* keyTable() const override { return &classKeys(); }

  bool isLoading() const { return isLoading_; }
  bool hasRequestData() const { return hasRequestData_; }
  // The keyword of the latest search request.
  std::string currentSearchString() const { return currentSearchString_.get(); }
  const plat::DispatchQueuePtr& dataRequestQueue() const { return dataRequestQueue_; }
  const plat::DispatchQueuePtr& searchQueue() const { return searchQueue_; }
  int loadCondition() const { return conditionLock_.condition(); }

  // Starts the one-time data load; the base has nothing to load.
  virtual void initSearchDataList() {}
  // Empties the results (observers see the table emptied before a new keyword).
  virtual void prepareSearch() = 0;
  // Starts a search and returns at once; nothing before initSearchDataList.
  virtual void searchWithKeyword(const std::string& keyword) = 0;
  // The section title; the base has none.
  virtual std::string groupTitle() const { return {}; }
  // What observers of "searchResults" read.
  virtual plat::Value searchResultsValue() const = 0;

 protected:
  // Main thread.
  void setIsLoading(bool loading);
  void setCurrentSearchString(std::string keyword) { currentSearchString_.set(std::move(keyword)); }
  // Steps 1 and 2 of every load: false when the data was requested before; else marks it requested.
  bool startDataRequest();
  // Runs `load` on the data-request queue while the source lives, then opens the gate; a source
  // gone meanwhile is logged as `name` and nothing runs.
  void loadData(const char* name, std::function<void(CommonSearchSubViewModel&)> load);
  // Waits at the gate until the data is loaded, and lets the next one through.
  void waitForData();
  // Whether a later keyword was asked for since this one (any thread): its search is not run, as
  // its results would be dropped. A field types a key at a time, each a search over every source.
  bool superseded(const std::string& keyword) const { return currentSearchString() != keyword; }

  template <class Self>
  std::weak_ptr<Self> weakSelf() {
    return std::static_pointer_cast<Self>(shared_from_this());
  }

 private:
  const plat::DispatchQueuePtr dataRequestQueue_;
  const plat::DispatchQueuePtr searchQueue_;
  plat::ConditionLock conditionLock_{kDataNotLoaded};
  plat::Guarded<std::string> currentSearchString_;
  std::atomic<bool> hasRequestData_{false};
  bool isLoading_ = false;
};

template <class T>
class CommonSearchSubViewModelOf : public CommonSearchSubViewModel {
 public:
  using Results = std::vector<T>;
  using CommonSearchSubViewModel::CommonSearchSubViewModel;

  // The results of the current keyword (main thread); nothing before any and after prepareSearch.
  const std::optional<Results>& searchResults() const { return searchResults_; }

  void prepareSearch() override { setSearchResults(std::nullopt); }

  void searchWithKeyword(const std::string& keyword) override {
    if (!hasRequestData()) return;
    setCurrentSearchString(keyword);
    setIsLoading(true);
    const auto weak = weakSelf<CommonSearchSubViewModelOf>();
    searchQueue()->async([weak, keyword] {
      const auto self = weak.lock();
      if (!self) return;
      std::optional<Results> results;
      if (!keyword.empty()) {
        self->waitForData();
        if (self->superseded(keyword)) return;
        results = self->searchSafely(keyword);
      }
      plat::DispatchQueue::main()->async([weak, keyword, results = std::move(results)]() mutable {
        const auto self = weak.lock();
        if (self && self->currentSearchString() == keyword) self->handleSearchComplete(std::move(results));
      });
    });
  }

  // Applies results on the main queue: the results first, then the loading flag.
  virtual void handleSearchComplete(std::optional<Results> results) {
    setSearchResults(std::move(results));
    setIsLoading(false);
  }

  // The items matching the keyword (search queue, after the load); the base has none.
  virtual std::optional<Results> getSearchResultsForKeyword(const std::string& /*keyword*/) {
    return std::nullopt;
  }

  plat::Value searchResultsValue() const override {
    if (!searchResults_) return {};
    return plat::Value(static_cast<long long>(searchResults_->size()));
  }

 protected:
  // Main thread.
  void setSearchResults(std::optional<Results> results) {
    changeValueForKey(kSearchResultsKey, [&] { searchResults_ = std::move(results); });
  }
  // A search that fails with an exception finds nothing.
  std::optional<Results> searchSafely(const std::string& keyword) {
    try {
      return getSearchResultsForKeyword(keyword);
    } catch (const std::exception& e) {
      logSearchFailure(e.what());
      return std::nullopt;
    }
  }

 private:
  void logSearchFailure(const char* what);

  std::optional<Results> searchResults_;
};

void commonSearchLogFailure(const std::string& className, const char* what);

template <class T>
void CommonSearchSubViewModelOf<T>::logSearchFailure(const char* what) {
  commonSearchLogFailure(className(), what);
}
