#pragma once
// What the picker's view models share: the observable `subModels` (the rows, replaced as a whole
// on the main thread) and the serial queue the rows are built on. A build holds its view model
// weakly; one released before its build ends publishes nothing. Builds publish in the order they
// were asked for.

#include <functional>
#include <memory>
#include <vector>

#include "platform/dispatch/DispatchQueue.h"
#include "platform/ui/KeyValueObserving.h"

class IMSConversation;

class IMCommonSelectRowsViewModel : public plat::KeyValueObject {
 public:
  static constexpr const char* kTaskQueueLabel = "IMCommonSelectViewModelTaskQueue";
  static constexpr const char* kSubModelsKey = "subModels";
  using Rows = std::vector<std::shared_ptr<plat::KeyValueObject>>;

  IMCommonSelectRowsViewModel();
  static const plat::KeyTable& classKeys();
  const plat::KeyTable* keyTable() const override { return &classKeys(); }

  const Rows& subModels() const { return subModels_; }
  const plat::DispatchQueuePtr& taskQueue() const { return taskQueue_; }

  // Starts a rebuild; the rows arrive later through `subModels`.
  void refreshSubModels();

 protected:
  // Builds the rows, on the task queue.
  virtual Rows buildRows() = 0;
  // Adjusts freshly built rows on the main thread before they are published.
  virtual void willPublish(Rows& /*rows*/) {}
  void setSubModels(Rows rows);
  // The conversations of the kind (entity group type, and contact type when above 0), in the
  // recent list's order.
  static std::vector<std::shared_ptr<IMSConversation>> recentConversations(std::int64_t groupType,
                                                                           std::int64_t uriType);

 private:
  Rows subModels_;
  plat::DispatchQueuePtr taskQueue_;
};
