/*
 * Runs the rebuild cycle of the picker's rows. refreshSubModels() calls the subclass's buildRows()
 * on the serial task queue, then hops to the main queue, where willPublish() adjusts the rows and
 * setSubModels() replaces the old ones. Subclasses pick their conversations with
 * recentConversations().
 */
#include "im/ui/search/CommonSelect/ViewModel/IMCommonSelectRowsViewModel.h"

#include "im/sdk/conversation/IMSURI.h"
#include "im/sdk/conversation/service/IMSConversation.h"
#include "im/ui/search/CommonSearch/ViewModel/CommonSearchSDK.h"
#include "im/ui/shell/IMMessageRecent.h"

IMCommonSelectRowsViewModel::IMCommonSelectRowsViewModel()
    : taskQueue_(plat::DispatchQueue::serial(kTaskQueueLabel)) {}

const plat::KeyTable& IMCommonSelectRowsViewModel::classKeys() {
  static const plat::KeyTable table =
      plat::KeyTable(&plat::KeyValueObject::classKeys())
          .add<IMCommonSelectRowsViewModel>(kSubModelsKey, [](const IMCommonSelectRowsViewModel& m) {
            plat::Value rows = plat::Value::array();
            for (const auto& row : m.subModels())
              rows.push_back(plat::Value(row));
            return rows;
          });
  return table;
}

void IMCommonSelectRowsViewModel::setSubModels(Rows rows) {
  changeValueForKey(kSubModelsKey, [&] { subModels_ = std::move(rows); });
}

void IMCommonSelectRowsViewModel::refreshSubModels() {
  // shared_from_this() needs an owning shared pointer, so a refresh cannot start in a constructor.
  const std::weak_ptr<IMCommonSelectRowsViewModel> weak =
      std::static_pointer_cast<IMCommonSelectRowsViewModel>(shared_from_this());
  taskQueue_->async([weak] {
    const auto self = weak.lock();
    if (!self) return;
    auto rows = std::make_shared<Rows>(self->buildRows());
    // The rows travel behind a shared pointer, so this block can move them out although its own
    // captures are const.
    plat::DispatchQueue::main()->async([weak, rows] {
      const auto owner = weak.lock();
      if (!owner) return;
      // Must come before setSubModels(), or observers would first see unadjusted rows.
      owner->willPublish(*rows);
      owner->setSubModels(std::move(*rows));
    });
  });
}

std::vector<std::shared_ptr<IMSConversation>> IMCommonSelectRowsViewModel::recentConversations(
    std::int64_t groupType, std::int64_t uriType) {
  std::vector<std::shared_ptr<IMSConversation>> kept;
  for (const auto& conversation : CommonSearchSDK::shared()->getAllConversations()) {
    if (!conversation || conversation->entityGroupType() != groupType) continue;
    // A type of 0 or below skips this test and also keeps conversations without a contact address.
    if (uriType > 0) {
      const auto contact = conversation->contactURI();
      if (!contact || contact->getURIType() != uriType) continue;
    }
    kept.push_back(conversation);
  }
  sortConversations(kept);
  return kept;
}
