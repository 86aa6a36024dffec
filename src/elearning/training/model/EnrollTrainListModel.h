#pragma once
// The trains of the project the signed-in learner can enrol in (main service, POST
// "v5/<project>/target/getpagetargetlistforuser"), by page or by keyword. Rows are appended in
// arrival order and the whole list is stored per account (object store, class
// "EnrollTrainList3", key "<account>,EnrollTrainListModel"); an answer that comes when the list
// already holds TotalCount rows is dropped. The model never empties the list itself: a caller
// starting a new list calls clearCache first. A newer call replaces a running one.

#include <memory>
#include <string>
#include <vector>

#include "elearning/shell/core/BaseModel.h"
#include "elearning/training/model/EnrollTrainList.h"
#include "platform/base/Value.h"

class EnrollTrainListModel : public BaseModel {
 public:
  static constexpr const char* kResponseClass = "EnrollTrainList1";

  std::string modelClassName() const override { return "EnrollTrainListModel"; }
  void load() override;

  // A null value leaves its parameter out.
  void getEnrollTrainList(const plat::Value& pageIndex, const plat::Value& pageSize,
                          const plat::Value& trainTypeId, const plat::Value& audit);
  void searchEnrollTrainList(const std::string& keyWord);

  // "<lastLoginAccount>,EnrollTrainListModel"
  std::string getCacheKey() const;
  // Replaces the list with the stored rows (none when nothing is stored).
  void loadCache() override;
  void saveCache() override;
  // Empties the list in memory; the stored rows stay.
  void clearCache() override { contentArray_.clear(); }

  void ApiRoutine(appfw::Message& message) override;

  const std::vector<std::shared_ptr<EnrollTrainList3>>& contentArray() const { return contentArray_; }
  const std::shared_ptr<EnrollTrainList1>& dataLevel1() const { return dataLevel1_; }
  const std::shared_ptr<EnrollTrainList2>& dataLevel2() const { return dataLevel2_; }

 protected:
  // Pages count from 1: page 1 (or none named) starts the list, and so does a search.
  bool answersFirstPage(const ::ApiRoutine& routine) const override;

 private:
  void send(const std::vector<std::pair<const char*, plat::Value>>& params);

  std::vector<std::shared_ptr<EnrollTrainList3>> contentArray_;
  std::shared_ptr<EnrollTrainList1> dataLevel1_;
  std::shared_ptr<EnrollTrainList2> dataLevel2_;
};
