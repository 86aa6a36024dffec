#pragma once
// The learner's my-learning overview from the job service ("v1/<project>/learning?page_size=10",
// GET): the first learning entries, the counts waiting for approval and for payment, and the
// learner's totals. The entries are cached per account and project (key: MD5 of
// "MyStudyMainInfoModel&<lastLoginAccount>&<project id>", class MyStudyMainInfoZem). A success
// replaces every field, with nothing where the answer lacks it; anything else changes nothing.

#include <memory>
#include <optional>
#include <string>

#include "elearning/catalogue/model/MyStudyMainInfoZem.h"
#include "elearning/shell/core/BaseModel.h"

class MyStudyMainInfoModel : public SinglePageModel {
 public:
  static constexpr const char* kResponseClass = "MyStudyMainInfoListZem";

  std::string modelClassName() const override { return "MyStudyMainInfoModel"; }

  void load() override;
  void firstPage() override { getData(); }
  void getData();

  void ApiRoutine(appfw::Message& message) override;

  std::string getCacheKey() const { return projectCacheKey(); }
  void saveCache() override;
  void loadCache() override;
  // Removes the stored entries of this account and project.
  void clearCache() override;

  const std::optional<EntityList<MyStudyMainInfoZem>>& learnings() const { return learnings_; }
  // Texts holding integers; nothing when the answer lacked them.
  const std::optional<std::string>& checking_count() const { return checking_count_; }
  const std::optional<std::string>& to_pay_count() const { return to_pay_count_; }
  const std::shared_ptr<MyStudyLearnerData>& mine() const { return mine_; }

 protected:
  // The overview is one page: each of its answers is the first.
  bool answersFirstPage(const ::ApiRoutine& /*routine*/) const override { return true; }

 private:
  std::optional<EntityList<MyStudyMainInfoZem>> learnings_;
  std::optional<std::string> checking_count_;
  std::optional<std::string> to_pay_count_;
  std::shared_ptr<MyStudyLearnerData> mine_;
};
