/*
 * Asks which courses have experts online and who the expert of one course is, and keeps both
 * results. Both requests answer into the same ApiRoutine method, which tells them apart by answer
 * class. Since either may be running when the other starts, the shared entityClassLevel1 names
 * only the latest request and is not used to sort the answers.
 */
#include "elearning/qa/model/RZFAQExpertModel.h"

#include "elearning/account/sdk/OZBSDK.h"
#include "elearning/qa/model/QAEntityLists.h"
#include "elearning/qa/model/QAPath.h"
#include "platform/net/URLEncoding.h"

void RZFAQExpertModel::load() {
  expertListArray_.clear();
  setEntityClassLevel1("EntityFAQSearch1");
}

// Null stops here, but an empty array still sends the request, without courseIds.
void RZFAQExpertModel::requestAllCoursesExpertOnline(const plat::Value& courseIds) {
  if (courseIds.isNull()) return;
  std::string query;
  // The first item opens the query with "?", later ones join with "&": ids 3 and 8 without a token
  // give "?courseIds=3&courseIds=8".
  auto add = [&query](const std::string& item) { query += (query.empty() ? "?" : "&") + item; };
  if (const auto token = OZBSDK::accessToken()) add("accessToken=" + plat::percentEscapeQueryValue(*token));
  for (const auto& id : courseIds.arrayItems())
    add("courseIds=" + plat::percentEscapeQueryValue(id.stringValue()));
  setEntityClassLevel1(kListResponseClass);
  auto routine = ::ApiRoutine::create(shared_from_this());
  routine->send_url("v6/" + QAPath::project() + "/expert/getexpertonlinecount" + query,
                    std::string(kListResponseClass));
}

void RZFAQExpertModel::requestCourseExpertUid(std::uint64_t courseId) {
  setEntityClassLevel1(kExpertResponseClass);
  auto routine = ::ApiRoutine::create(shared_from_this());
  routine->request()->addParam(plat::Value(static_cast<unsigned long long>(courseId)), "courseId");
  routine->send_url("v6/" + QAPath::project() + "/expert/getonlineexpert", std::string(kExpertResponseClass));
}

void RZFAQExpertModel::ApiRoutine(appfw::Message& message) {
  auto* routine = asApiRoutine(message);
  if (!routine || !routine->succeed()) return;
  if (routine->isResClass(kListResponseClass)) {
    entityExpertList_ = std::dynamic_pointer_cast<EntityQAExpertList>(routine->respone());
    // Cleared before the type check, so a successful answer of another type leaves no courses,
    // while a failed request returned earlier and keeps the former ones.
    expertListArray_.clear();
    if (!entityExpertList_) return;
    for (auto& course : qaListOf<EntityQAExpertList2>(entityExpertList_->Data()))
      if (course->OnlineCount().integerValue() >= 1) expertListArray_.push_back(std::move(course));
  } else if (routine->isResClass(kExpertResponseClass)) {
    entityExpertUid1_ = std::dynamic_pointer_cast<EntityQAExpertUid1>(routine->respone());
    if (!entityExpertUid1_) return;
    const plat::Value& data = entityExpertUid1_->Data();
    // Copies just these two fields out of Data into an object of its own class.
    entityExpertUid_ = appfw::ActiveObject::fromDictionaryAs<EntityQAExpertUid>(
        plat::Value::dictionary({{"Uid", data["Uid"]}, {"Idvesk", data["Idvesk"]}}));
  }
}
