/*
 * Keeps its own copy of a data source's group list and republishes it under its own observable
 * key, so that a page needs to watch this object alone. A refresh goes down to the data source,
 * and its result comes back through the observation set up in init, not as a return value.
 */
#include "im/ui/groups/lists/IMRecentGroupListViewModel.h"

#include "im/ui/groups/lists/IMRecentGroupListSearchViewModel.h"

std::shared_ptr<IMRecentGroupListViewModel> IMRecentGroupListViewModel::init() {
  auto model = std::make_shared<IMRecentGroupListViewModel>();
  model->dataSource_ = IMRecentGroupListDataSource::init();
  // The observation is a member of the model, so a strong capture here would keep the model alive
  // through itself.
  std::weak_ptr<IMRecentGroupListViewModel> weak = model;
  model->observation_.observe(model->dataSource_, IMRecentGroupListDataSource::kRecentGroupListKey,
                              plat::kObserveNew, [weak](const plat::KeyValueChange&) {
                                const auto self = weak.lock();
                                if (!self) return;
                                const auto list = self->dataSource_->recentGroupList();
                                self->changeValueForKey(kRecentGroupListKey,
                                                        [&] { self->recentGroupList_ = list; });
                              });
  return model;
}

const plat::KeyTable& IMRecentGroupListViewModel::classKeys() {
  static const plat::KeyTable table =
      plat::KeyTable(&plat::KeyValueObject::classKeys())
          .add<IMRecentGroupListViewModel>(kRecentGroupListKey, [](const IMRecentGroupListViewModel& model) {
            // Readers by key get the number of groups, not the groups.
            return plat::Value(static_cast<long long>(model.recentGroupList()->size()));
          });
  return table;
}

void IMRecentGroupListViewModel::refreshRecentGroupList() {
  dataSource_->refreshRecentGroupList();
}

std::shared_ptr<IMRecentGroupListSearchViewModel>
IMRecentGroupListViewModel::getRecentGroupListSearchViewModel() const {
  return IMRecentGroupListSearchViewModel::initWithDataSource(dataSource_);
}
