#pragma once
// The enrolment field definitions of one train (main service, POST
// "v5/<project>/<train>/target/getRegField"). A success replaces the three lists, in the
// answer's order, and stores them for the account (object store, key
// "<lastLoginAccount>,EnrollFieldListModel", one entry per element class), so the train fetched
// last replaces any earlier one. A newer call replaces a running one; a failed or cancelled call
// changes nothing.

#include <memory>
#include <string>
#include <vector>

#include "elearning/shell/core/BaseModel.h"
#include "elearning/training/model/EnrollFieldList.h"

class EnrollFieldListModel : public BaseModel {
 public:
  static constexpr const char* kResponseClass = "EnrollFieldList1";

  std::string modelClassName() const override { return "EnrollFieldListModel"; }
  void load() override;

  void getRegFieldList(const std::string& trainId);

  std::string getCacheKey() const;
  void saveCache() override;
  // Each list becomes the stored one (empty when nothing is stored).
  void loadCache() override;
  // Empties the lists and forgets the stored ones.
  void clearCache() override;

  void ApiRoutine(appfw::Message& message) override;

  const std::vector<std::shared_ptr<ProjectOptionalFieldInfo>>& projectOptionalArray() const {
    return projectOptionalArray_;
  }
  const std::vector<std::shared_ptr<ProjectCustomRegInfo>>& projectCustomArray() const {
    return projectCustomArray_;
  }
  const std::vector<std::shared_ptr<TrainCustomRegInfo>>& trainCustomArray() const {
    return trainCustomArray_;
  }
  const std::shared_ptr<EnrollFieldList1>& dataLevel1() const { return dataLevel1_; }
  const std::shared_ptr<EnrollFieldList2>& dataLevel2() const { return dataLevel2_; }

 private:
  std::vector<std::shared_ptr<ProjectOptionalFieldInfo>> projectOptionalArray_;
  std::vector<std::shared_ptr<ProjectCustomRegInfo>> projectCustomArray_;
  std::vector<std::shared_ptr<TrainCustomRegInfo>> trainCustomArray_;
  std::shared_ptr<EnrollFieldList1> dataLevel1_;
  std::shared_ptr<EnrollFieldList2> dataLevel2_;
};
