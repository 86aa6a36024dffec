/*
 * Takes a keyword on the caller's thread, filters a snapshot of the data source on a serial queue
 * and swaps the result in on the main queue, where observers are told. The keyword is remembered
 * so that a newly published group list can be filtered again without the user typing.
 */
#include "im/ui/groups/lists/IMRecentGroupListSearchViewModel.h"

#include "im/ui/groups/lists/GroupLocalSearch.h"

std::shared_ptr<IMRecentGroupListSearchViewModel> IMRecentGroupListSearchViewModel::initWithDataSource(
    const std::shared_ptr<IMRecentGroupListDataSource>& dataSource) {
  auto model = std::make_shared<IMRecentGroupListSearchViewModel>();
  model->dataSource_ = dataSource;
  std::weak_ptr<IMRecentGroupListSearchViewModel> weak = model;
  model->observation_.observe(dataSource, IMRecentGroupListDataSource::kRecentGroupListKey, plat::kObserveNew,
                              [weak](const plat::KeyValueChange&) {
                                const auto self = weak.lock();
                                // Before the first search there is no keyword and a new list
                                // starts nothing. An empty keyword counts as a search and is run
                                // again like any other.
                                if (self && self->currentSearchText_)
                                  self->searchWithKeyword(*self->currentSearchText_);
                              });
  return model;
}

IMRecentGroupListSearchViewModel::IMRecentGroupListSearchViewModel()
    : taskQueue_(plat::DispatchQueue::serial(kTaskQueueLabel)) {}

const plat::KeyTable& IMRecentGroupListSearchViewModel::classKeys() {
  static const plat::KeyTable table =
      plat::KeyTable(&plat::KeyValueObject::classKeys())
          .add<IMRecentGroupListSearchViewModel>(
              kSearchResultArrayKey, [](const IMRecentGroupListSearchViewModel& m) {
                // As in the data source, the observable value is the result count; the groups come
                // from searchResultArray().
                return plat::Value(static_cast<long long>(m.searchResultArray()->size()));
              });
  return table;
}

// Call it on the main queue: currentSearchText_ has no lock, and the observer above reads it when
// the data source publishes there.
void IMRecentGroupListSearchViewModel::searchWithKeyword(const std::string& keyword) {
  currentSearchText_ = keyword;
  std::weak_ptr<IMRecentGroupListSearchViewModel> weak =
      std::static_pointer_cast<IMRecentGroupListSearchViewModel>(plat::KeyValueObject::shared_from_this());
  taskQueue_->async([weak, keyword, source = std::weak_ptr<IMRecentGroupListDataSource>(dataSource_)] {
    const auto dataSource = source.lock();
    if (!dataSource) return;
    // Holding the snapshot keeps this list alive and unchanged while it is filtered, even if a
    // rebuild replaces it meanwhile.
    const auto snapshot = dataSource->recentGroupList();
    auto found = std::make_shared<const std::vector<IMSGroup>>(groupsMatchingKeyword(*snapshot, keyword));
    // An outdated search is not cancelled: typing "a" then "ab" publishes both results, the one
    // for "ab" last.
    plat::DispatchQueue::main()->async([weak, found = std::move(found)]() mutable {
      const auto self = weak.lock();
      if (!self) return;
      self->changeValueForKey(kSearchResultArrayKey, [&] { self->searchResultArray_ = std::move(found); });
    });
  });
}
