#pragma once
// The replies of one question ("v3/<project>/quiz/replylist", POST with "quizId", "pageIndex"
// (left out for the first page) and "pageSize"). A new request replaces a running one. A first
// page (no page index, or one below 1) empties the rows; every other reply is appended, and the
// page's teacher replies go, in their order, in front of all rows. The rows are cached per
// account and question (key MD5("ModelQAContent&<account>&<quizId>")), so one user's replies
// never show up for the next user of the device. A failure writes a debug line and changes
// nothing.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "elearning/qa/model/EntityQAConteList1.h"
#include "elearning/shell/core/BaseModel.h"

class ModelQAContent : public BaseModel {
 public:
  static constexpr const char* kResponseClass = "EntityQAConteList1";

  std::string modelClassName() const override { return "ModelQAContent"; }

  void load() override;
  void getData_Pstart(std::optional<std::int64_t> pageIndex, std::int64_t pageSize,
                      const plat::Value& quizId);
  void ApiRoutine(appfw::Message& message) override;

  std::string getCacheKey() const;
  void loadCache() override;
  void saveCache() override;
  void clearCache() override;

  const std::vector<std::shared_ptr<EntityQAConteList3>>& contentAnswer() const { return contentAnswer_; }
  const std::shared_ptr<EntityQAConteList1>& dataLevel1() const { return dataLevel1_; }
  const std::shared_ptr<EntityQAConteList2>& dataLevel2() const { return dataLevel2_; }
  // The question of the last request.
  const plat::Value& quizId() const { return quizId_; }

 private:
  std::vector<std::shared_ptr<EntityQAConteList3>> contentAnswer_;
  std::shared_ptr<EntityQAConteList1> dataLevel1_;
  std::shared_ptr<EntityQAConteList2> dataLevel2_;
  plat::Value quizId_;
};
