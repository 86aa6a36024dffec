#pragma once
// The project's train types with the number of trains of each (main service, POST
// "v5/<project>/target/gettraintypelist", no parameters of its own). A newer call cancels a
// running one; every successful answer replaces the list, in answer order. No cache.

#include <memory>
#include <vector>

#include "elearning/shell/core/BaseModel.h"
#include "elearning/training/model/EnrollClassEntity.h"

class EnrollClassModel : public BaseModel {
 public:
  static constexpr const char* kResponseClass = "EnrollClassList";

  std::string modelClassName() const override { return "EnrollClassModel"; }
  void load() override;

  void getTraintypeList();

  void ApiRoutine(appfw::Message& message) override;

  const std::shared_ptr<EnrollClassList>& dataLevel() const { return dataLevel_; }
  // The screen sorts this list in place, so it is handed out for change.
  std::vector<std::shared_ptr<EnrollClassEntity>>& dataArray() { return dataArray_; }

 private:
  std::shared_ptr<EnrollClassList> dataLevel_;
  std::vector<std::shared_ptr<EnrollClassEntity>> dataArray_;
};
