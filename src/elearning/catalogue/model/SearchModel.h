#pragma once
// The global search of the job service by a keyword ("v1/<project>/<kind>/search", GET, with
// "title", "$offset" and "$limit"): kind 0 all three kinds at once ("global", GlobalSearchVO),
// 1 open courses ("single_courses", OtherSearchRes), 2 trains ("trains", TrainSearchRes), 3 jobs
// ("jobs", JobSearchRes). Each request makes its kind's response class the model's
// entityClassLevel1 and cancels a running request of that class only, so kinds run side by side
// but the model takes only answers of the kind asked last. A success replaces that kind's
// result; nothing is cached. Any other kind sends nothing.
//
// The search history: at most 10 keywords, newest first, without repeats, in the user defaults
// (not the object store) under the MD5 of "SearchHistory&<lastLoginAccount>&<project id>", so
// each account has its own per project.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "elearning/catalogue/model/GlobalSearchVO.h"
#include "elearning/shell/core/BaseModel.h"

class SearchModel : public SinglePageModel {
 public:
  static constexpr std::size_t kHistoryLimit = 10;

  std::string modelClassName() const override { return "SearchModel"; }

  void load() override;
  // Sends nothing and answers false for an unknown kind or a text longer than a search may be.
  bool getSearchResultWithTitle(const std::string& title, int type, std::int64_t offset, std::int64_t limit);

  void ApiRoutine(appfw::Message& message) override;

  const std::shared_ptr<GlobalSearchVO>& searchResult() const { return searchResult_; }
  const std::shared_ptr<OtherSearchRes>& singleCourseSearchResult() const {
    return singleCourseSearchResult_;
  }
  const std::shared_ptr<TrainSearchRes>& trainSearchResult() const { return trainSearchResult_; }
  const std::shared_ptr<JobSearchRes>& jobSearchResult() const { return jobSearchResult_; }

  static std::string searchHistoryKey();
  // A new list, newest first; empty when none is stored.
  std::vector<std::string> getSearchHistory() const;
  // Makes the keyword the newest (an empty one is not recorded).
  void updateSearchHistory(const std::string& keyword);
  void deleteSearchHistory(const std::string& keyword);
  void clearSearchHistory();

 protected:
  // A page asked from offset 0 starts the list again.
  bool answersFirstPage(const ::ApiRoutine& routine) const override {
    return asksFromStart(routine, "$offset");
  }

 private:
  void storeHistory(const std::vector<std::string>& history) const;

  std::shared_ptr<GlobalSearchVO> searchResult_;
  std::shared_ptr<OtherSearchRes> singleCourseSearchResult_;
  std::shared_ptr<TrainSearchRes> trainSearchResult_;
  std::shared_ptr<JobSearchRes> jobSearchResult_;
};
