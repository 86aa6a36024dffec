#pragma once
// Online experts. For a list of courses: "v6/<project>/expert/getexpertonlinecount?accessToken=
// <token>&courseIds=<id>..." (POST, the service reads the account client's token and the ids from
// the query; each value percent-encoded, the token item left out while no token is stored, and
// the routine's trace leaves the token's value out); the courses with at least one expert online
// become expertListArray. For one course: "v6/<project>/expert/getonlineexpert" with "courseId";
// its expert becomes entityExpertUid. Each request names its answer class as entityClassLevel1
// when it starts; requests run side by side and every answer of either kind is applied.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "elearning/qa/model/EntityQAExpertList.h"
#include "elearning/shell/core/BaseModel.h"

class RZFAQExpertModel : public BaseModel {
 public:
  static constexpr const char* kListResponseClass = "EntityQAExpertList";
  static constexpr const char* kExpertResponseClass = "EntityQAExpertUid1";

  std::string modelClassName() const override { return "RZFAQExpertModel"; }

  void load() override;
  // An array of course ids; null sends nothing.
  void requestAllCoursesExpertOnline(const plat::Value& courseIds);
  void requestCourseExpertUid(std::uint64_t courseId);
  void ApiRoutine(appfw::Message& message) override;

  const std::vector<std::shared_ptr<EntityQAExpertList2>>& expertListArray() const {
    return expertListArray_;
  }
  const std::shared_ptr<EntityQAExpertList>& entityExpertList() const { return entityExpertList_; }
  const std::shared_ptr<EntityQAExpertUid1>& entityExpertUid1() const { return entityExpertUid1_; }
  const std::shared_ptr<EntityQAExpertUid>& entityExpertUid() const { return entityExpertUid_; }

 protected:
  // The courses with experts online come whole; one course's expert is no list.
  bool answersFirstPage(const ::ApiRoutine& routine) const override {
    return routine.isResClass(kListResponseClass);
  }

 private:
  std::vector<std::shared_ptr<EntityQAExpertList2>> expertListArray_;
  std::shared_ptr<EntityQAExpertList> entityExpertList_;
  std::shared_ptr<EntityQAExpertUid1> entityExpertUid1_;
  std::shared_ptr<EntityQAExpertUid> entityExpertUid_;
};
