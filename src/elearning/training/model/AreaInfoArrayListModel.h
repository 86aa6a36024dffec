#pragma once
// The administrative areas (main service, POST "v5/area/getareainfoarray"): provinces, cities and
// districts in the answer's order, the province named "省直属" left out (its cities and districts
// stay). The lists are stored once per device for every account (object store, classes
// "AreaInfoProvArrayList", "AreaInfoCityArrayList", "AreaInfoDistArrayList", key
// "AreaInfoArrayListModel") when an answer arrives; a list missing from the answer is stored empty.

#include <memory>
#include <string>
#include <vector>

#include "elearning/shell/core/BaseModel.h"
#include "elearning/training/model/AreaInfo.h"

class AreaInfoArrayListModel : public BaseModel {
 public:
  static constexpr const char* kResponseClass = "AreaInfoArrayList1";
  static constexpr const char* kLeftOutProvince = "省直属";

  std::string modelClassName() const override { return "AreaInfoArrayListModel"; }
  void load() override;

  void getAreaInfoArrayList();

  std::string getCacheKey() const { return modelClassName(); }
  // Each list becomes the stored one (empty when nothing is stored).
  void loadCache() override;
  void saveCache() override;
  // Empties the lists in memory.
  void clearCache() override;
  // Forgets the stored lists (the next loadCache gives empty lists).
  static void removeStoredLists();

  void ApiRoutine(appfw::Message& message) override;

  const std::vector<std::shared_ptr<AreaInfoProvArrayList>>& provArray() const { return provArray_; }
  const std::vector<std::shared_ptr<AreaInfoCityArrayList>>& cityArray() const { return cityArray_; }
  const std::vector<std::shared_ptr<AreaInfoDistArrayList>>& distArray() const { return distArray_; }
  const std::shared_ptr<AreaInfoArrayList1>& dataLevel1() const { return dataLevel1_; }

 private:
  std::vector<std::shared_ptr<AreaInfoProvArrayList>> provArray_;
  std::vector<std::shared_ptr<AreaInfoCityArrayList>> cityArray_;
  std::vector<std::shared_ptr<AreaInfoDistArrayList>> distArray_;
  std::shared_ptr<AreaInfoArrayList1> dataLevel1_;
};
