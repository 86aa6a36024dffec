#pragma once
// The project's trains from the job service's search (GET "v1/<project>/trains/search"), one page
// of 20 at a time, sorted and filtered as the train list asks. An answer to offset 0 replaces the
// list, any other is appended. The list of the last successful answer is cached per account and
// project (object store, class "TrainAuthEntity", key: MD5 of "TrainAuthListModel&<account>&
// <project>").
//
// A newer request replaces this model's running one. Another train search model's request is
// left alone: two train lists on screen at once would otherwise starve each other.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "elearning/shell/core/BaseModel.h"
#include "elearning/training/model/TrainAuthEntity.h"
#include "platform/base/Value.h"

class TrainAuthListModel : public BaseModel {
 public:
  static constexpr const char* kResponseClass = "TrainAuthListResponse";
  static constexpr int kPageSize = 20;

  std::string modelClassName() const override { return "TrainAuthListModel"; }
  void load() override;

  // `orderby`: 0 "sort", 1 "last", 2 "pop"; any other sends no order. `searchDic`: "title" is
  // the search text, every other entry's value a chosen category id (one "cids" query item each).
  void getDataWithOffset(long long offset, long long orderby, const std::optional<plat::Value>& searchDic);

  std::string getCacheKey() const { return projectCacheKey(); }
  void loadCache() override;
  void saveCache() override;

  void ApiRoutine(appfw::Message& message) override;

  // Nothing before a load or an answer; `loadCache` with nothing stored gives nothing.
  const std::optional<std::vector<std::shared_ptr<TrainAuthEntity>>>& trainList() const { return trainList_; }
  const std::string& count() const { return count_; }
  const std::optional<plat::Value>& extraDic() const { return extraDic_; }

 protected:
  // A page asked from offset 0 starts the list again.
  bool answersFirstPage(const ::ApiRoutine& routine) const override {
    return asksFromStart(routine, "$offset");
  }

 private:
  std::optional<std::vector<std::shared_ptr<TrainAuthEntity>>> trainList_;
  std::string count_;
  std::optional<plat::Value> extraDic_;
};
