/*
 * Runs a source's data load on the request queue and holds searches back until that load has
 * ended. The two sides meet at the condition lock, which moves from 0 to 1 once and is not set
 * back here.
 */
#include "im/ui/search/CommonSearch/ViewModel/CommonSearchSubViewModel.h"

#include "foundation/ZXULog.h"

namespace {

// Opens the gate when the load ends, on every path.
class GateOpener {
 public:
  explicit GateOpener(plat::ConditionLock& lock) : lock_(lock) {}
  // Takes the lock whatever its condition is, then releases it with the condition set to loaded,
  // which wakes the waiting searches.
  ~GateOpener() {
    lock_.lock();
    lock_.unlockWithCondition(CommonSearchSubViewModel::kDataLoaded);
  }
  GateOpener(const GateOpener&) = delete;
  GateOpener& operator=(const GateOpener&) = delete;

 private:
  plat::ConditionLock& lock_;
};

}  // namespace

// Lives outside the template so that the header can report failures without including the log
// macros.
void commonSearchLogFailure(const std::string& className, const char* what) {
  ZXU_LOG_ERROR("[zad.av.uvariz.ed.ui] {} search failed: {}", className, what);
}

CommonSearchSubViewModel::CommonSearchSubViewModel(plat::DispatchQueuePtr dataRequestQueue,
                                                   plat::DispatchQueuePtr searchQueue)
    : dataRequestQueue_(std::move(dataRequestQueue)), searchQueue_(std::move(searchQueue)) {}

const plat::KeyTable& CommonSearchSubViewModel::classKeys() {
  static const plat::KeyTable table =
      plat::KeyTable(&plat::KeyValueObject::classKeys())
          .add<CommonSearchSubViewModel>(
              kIsLoadingKey, [](const CommonSearchSubViewModel& m) { return plat::Value(m.isLoading()); })
          .add<CommonSearchSubViewModel>(
              kSearchResultsKey, [](const CommonSearchSubViewModel& m) { return m.searchResultsValue(); });
  return table;
}

void CommonSearchSubViewModel::setIsLoading(bool loading) {
  changeValueForKey(kIsLoadingKey, [&] { isLoading_ = loading; });
}

bool CommonSearchSubViewModel::startDataRequest() {
  // The exchange returns the old value: the first call reads false and gives true, later calls
  // read true and give false. Being atomic, it lets just one of two racing callers load.
  return !hasRequestData_.exchange(true);
}

void CommonSearchSubViewModel::loadData(const char* name,
                                        std::function<void(CommonSearchSubViewModel&)> load) {
  std::weak_ptr<CommonSearchSubViewModel> weak = weakSelf<CommonSearchSubViewModel>();
  dataRequestQueue_->async([weak, name, load = std::move(load)] {
    const auto self = weak.lock();
    if (!self) {
      ZXU_LOG_DEBUG("{} has dealloc", name);
      return;
    }
    // Declared after `self`, so it is destroyed first, while the source that owns the lock is
    // still alive. It also outlasts the try block, so a caught exception is logged before the gate
    // opens.
    GateOpener open(self->conditionLock_);
    try {
      load(*self);
    } catch (const std::exception& e) {
      ZXU_LOG_ERROR("[zad.av.uvariz.ed.ui] {} load failed: {}", name, e.what());
    }
  });
}

void CommonSearchSubViewModel::waitForData() {
  // The load is a task of the request queue: waited for there, so that a queue no thread may
  // drain is run by this caller.
  dataRequestQueue_->waitUntil([this] { return conditionLock_.condition() == kDataLoaded; });
  // Passes only at condition 1; the plain unlock leaves that condition in place for later
  // searches.
  conditionLock_.lockWhenCondition(kDataLoaded);
  conditionLock_.unlock();
}
