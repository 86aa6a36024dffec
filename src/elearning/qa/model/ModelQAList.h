#pragma once
// The question list of a study target or course: my questions (quiz type 1, "v6/<project>/
// <target>/quiz/myquizlist"), popular (2) or all (3) questions ("v6/<project>/<target>/quiz/
// quizlist"), POST with "courseId" (left out for all courses), "quizType", "pageIndex" (left out
// for the first page), "pageSize" and "targetType" ("" or, for study target 2, which is sent as
// target "0", "other"). Requests run side by side; each answer is applied as it arrives.
//
// A first page (no or 0 page index) empties the rows; the page's questions are appended only
// while fewer rows than the list's TotalCount are held; the month counts are replaced. Rows and
// month counts are cached per account, target, course and quiz type (key MD5("ModelQAList&
// <account>&<targetId>&<courseId>&<quiz type>")). A failure without network shows the tip
// "lk_network_failed_try_again" over the key window and changes nothing.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "elearning/qa/model/EntityQAList1.h"
#include "elearning/shell/core/BaseModel.h"

class ModelQAList : public BaseModel {
 public:
  static constexpr const char* kResponseClass = "EntityQAList1";
  static constexpr const char* kNetworkFailedKey = "lk_network_failed_try_again";
  static constexpr std::int64_t kMyQuestions = 1;
  static constexpr std::int64_t kOtherTarget = 2;

  std::string modelClassName() const override { return "ModelQAList"; }

  void load() override;
  void getData_Pstart(std::optional<std::int64_t> pageIndex, std::int64_t pageSize,
                      const std::optional<std::string>& courseId, std::int64_t quizType);
  void ApiRoutine(appfw::Message& message) override;

  std::string getCacheKey() const;
  void loadCache() override;
  void saveCache() override;
  void clearCache() override;

  const std::vector<std::shared_ptr<EntityQAList3>>& contentArray() const { return contentArray_; }
  const std::vector<std::shared_ptr<EntityQAListMonthCount>>& monthCoutArray() const {
    return monthCoutArray_;
  }
  const std::shared_ptr<EntityQAList1>& dataLevel1() const { return dataLevel1_; }
  const std::shared_ptr<EntityQAList2>& dataLevel2() const { return dataLevel2_; }

  // Set by the screens to the current study target; the current one when unset at a request.
  const std::optional<std::string>& targetId() const { return targetId_; }
  void setTargetId(std::optional<std::string> targetId) { targetId_ = std::move(targetId); }
  // "0" for all courses.
  const std::string& courseId() const { return courseId_; }
  std::int64_t m_QAtype() const { return m_QAtype_; }
  const std::optional<std::int64_t>& pageIndex() const { return pageIndex_; }

 protected:
  // A page without a page index, or with 0, starts the list again.
  bool answersFirstPage(const ::ApiRoutine& routine) const override;

 private:
  std::vector<std::shared_ptr<EntityQAList3>> contentArray_;
  std::vector<std::shared_ptr<EntityQAListMonthCount>> monthCoutArray_;
  std::shared_ptr<EntityQAList1> dataLevel1_;
  std::shared_ptr<EntityQAList2> dataLevel2_;
  std::optional<std::string> targetId_;
  std::string courseId_ = "0";
  std::int64_t m_QAtype_ = 0;
  std::optional<std::int64_t> pageIndex_;
};
