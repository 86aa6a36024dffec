#pragma once
// Marks one reminder message read (main service, POST "v3/<project>/message/setread" with "id").
// A newer call replaces a running one. No message's Status changes here: the reminder screen
// reloads the list to show the new state.

#include <memory>
#include <string>

#include "elearning/shell/core/BaseModel.h"
#include "elearning/training/model/TrainRemindEntity.h"

class RemindStateChangeModel : public BaseModel {
 public:
  static constexpr const char* kResponseClass = "RemindStateChangeEntity";

  std::string modelClassName() const override { return "RemindStateChangeModel"; }
  void load() override { setEntityClassLevel1(kResponseClass); }

  void changeRemindState(const plat::Value& remindId);

  void ApiRoutine(appfw::Message& message) override;

  const std::shared_ptr<RemindStateChangeEntity>& myRemindStateChangeEntity() const { return entity_; }

 private:
  std::shared_ptr<RemindStateChangeEntity> entity_;
};
