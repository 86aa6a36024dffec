#pragma once
// One page of the project's open courses from the job service ("v1/<project>/single_courses/
// search", GET), in one of three orders and restricted by catalogue options or a title. The
// model keeps the latest page and caches the unfiltered one per account and project (key: MD5
// of "SingleCourseModel&<lastLoginAccount>&<project id>", class SingleCourseEntity).
//
// Order: 0 "$orderby=sort", 1 "last", 2 "pop", anything else (or none) the server's default.
// Extra parameters (a dictionary, in key order): "title" becomes the parameter "title"; every
// other entry restricts by its value, an option id, as one more "cids" in the path's query; the
// key is not sent. A request with extra parameters (even none at all) is not cached.
//
// A failed or cancelled call changes nothing (`extraDic` already holds the failed request's).
// A newer request cancels an older one still running, also another instance's.

#include <cstdint>
#include <optional>

#include "elearning/catalogue/model/SingleCourseEntity.h"
#include "elearning/shell/core/BaseModel.h"

class SingleCourseModel : public SinglePageModel {
 public:
  static constexpr const char* kResponseClass = "SingleCourseEntityResponse";

  std::string modelClassName() const override { return "SingleCourseModel"; }

  void load() override;
  // `extra`: a dictionary, or null for none.
  void getSingleCourseListWithOffset(std::int64_t offset, std::int64_t limit,
                                     std::optional<std::int64_t> order, const plat::Value& extra);

  void ApiRoutine(appfw::Message& message) override;

  std::string getCacheKey() const { return projectCacheKey(); }
  void saveCache() override;
  void loadCache() override;

  const plat::Value& count() const { return count_; }
  const std::optional<EntityList<SingleCourseEntity>>& items() const { return items_; }
  // A copy of the latest request's extra parameters; null when it had none.
  const plat::Value& extraDic() const { return extraDic_; }

 protected:
  // A page asked from offset 0 starts the list again.
  bool answersFirstPage(const ::ApiRoutine& routine) const override {
    return asksFromStart(routine, "$offset");
  }

 private:
  plat::Value count_;
  std::optional<EntityList<SingleCourseEntity>> items_;
  plat::Value extraDic_;
};
