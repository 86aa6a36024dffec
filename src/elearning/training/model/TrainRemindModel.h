#pragma once
// The learner's reminder messages, page by page (main service, POST "v3/<project>/message/list"
// with "pageIndex" (left out for nothing) and "pageSize"). A first page (no index, or one of 0 or
// less) starts the list over; later pages are appended. The list is stored per account
// (object store, class "TrainRemindEntity3", key "<account>,TrainRemindModel") after every
// handled answer.
//
// Requests are not cancelled by newer ones, so answers can arrive out of order: an answer to a
// request sent before the latest first-page request is dropped, and a message whose Id is
// already held is not appended again (a page asked twice, or a page that shifted on the server).

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "elearning/shell/core/BaseModel.h"
#include "elearning/training/model/TrainRemindEntity.h"

class TrainRemindModel : public BaseModel {
 public:
  static constexpr const char* kResponseClass = "TrainRemindEntity1";

  std::string modelClassName() const override { return "TrainRemindModel"; }
  void load() override;

  void getData_Pstart(std::optional<long long> pageIndex, long long pageSize);

  // "<lastLoginAccount>,TrainRemindModel"
  std::string getCacheKey() const;
  void saveCache() override;
  // Replaces the list with the stored one (empty when nothing is stored).
  void loadCache() override;
  // Empties the list in memory; the stored list stays.
  void clearCache() override { contentArray_.clear(); }

  void ApiRoutine(appfw::Message& message) override;

  const std::vector<std::shared_ptr<TrainRemindEntity3>>& contentArray() const { return contentArray_; }
  const std::shared_ptr<TrainRemindEntity1>& dataLevel1() const { return dataLevel1_; }
  const std::shared_ptr<TrainRemindEntity2>& dataLevel2() const { return dataLevel2_; }

 private:
  std::vector<std::shared_ptr<TrainRemindEntity3>> contentArray_;
  std::shared_ptr<TrainRemindEntity1> dataLevel1_;
  std::shared_ptr<TrainRemindEntity2> dataLevel2_;
  // The order in which requests were sent, to tell stale answers apart.
  std::map<const appfw::Message*, std::uint64_t> sentOrder_;
  std::uint64_t nextOrder_ = 1;
  std::uint64_t lastFirstPageOrder_ = 0;
};
