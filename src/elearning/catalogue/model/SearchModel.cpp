/*
 * Two separate parts share this model. A search picks a row of kKinds by number and sends the
 * request, and ApiRoutine files the answer under the result for its response class. The history is
 * not held in memory: a change reads the stored list, edits that copy and writes it back whole.
 */
#include "elearning/catalogue/model/SearchModel.h"

#include <algorithm>
#include <array>

#include "elearning/shell/core/AppConfig.h"
#include "elearning/shell/core/writeDebugWindow.h"
#include "elearning/shell/ui/TextLimit.h"
#include "foundation/ZXUWriteAnswer.h"
#include "platform/files/UserDefaults.h"
#include "platform/net/URLEncoding.h"

namespace {

struct SearchKind {
  const char* pathElement;
  const char* responseClass;
};

// The position in the array is the kind number that callers pass, so the order is fixed. A
// response class added here also needs a branch in ApiRoutine, or its answers are dropped.
constexpr std::array<SearchKind, 4> kKinds = {
    SearchKind{"global", "GlobalSearchVO"}, SearchKind{"single_courses", "OtherSearchRes"},
    SearchKind{"trains", "TrainSearchRes"}, SearchKind{"jobs", "JobSearchRes"}};

}  // namespace

void SearchModel::load() {
  setEntityClassLevel1("TrainSearchRes");
}

bool SearchModel::getSearchResultWithTitle(const std::string& title, int type, std::int64_t offset,
                                           std::int64_t limit) {
  // The range is checked on the signed number before the cast, since -1 would become a huge index.
  // With four rows, 0 to 3 pass and 4 is refused.
  if (type < 0 || type >= static_cast<int>(kKinds.size())) {
    writeDebugTrace("SearchModel: no search of kind " + std::to_string(type));
    return false;
  }
  const SearchKind& kind = kKinds[static_cast<std::size_t>(type)];
  // Set before the length check, so even a refused text switches the model to this kind. The
  // refusal returns before the cancel, so a running search of the same kind goes on.
  setEntityClassLevel1(kind.responseClass);
  if (TextLimit::refused(shared_from_this(), title, TextLimit::Kind::Search, std::string(kind.responseClass)))
    return false;
  ::ApiRoutine::cancel_ByClassName(std::string(kind.responseClass));
  const auto config = AppConfig::shareInstance();
  auto routine = ::ApiRoutine::create(shared_from_this());
  auto& request = *routine->request();
  request.addParam(plat::Value(title), std::string("title"));
  request.addParam(plat::Value(offset), std::string("$offset"));
  request.addParam(plat::Value(limit), std::string("$limit"));
  routine->setHttpBaseUrl(config->httpUrlBaseJob);
  routine->setRequestMode("GET");
  routine->send_url(
      "v1/" + plat::percentEscapePathSegment(config->projectId) + "/" + kind.pathElement + "/search",
      std::string(kind.responseClass));
  return true;
}

void SearchModel::ApiRoutine(appfw::Message& message) {
  auto* routine = ownRoutine(message);
  if (!routine || !routine->succeed()) return;
  const auto& response = routine->respone();
  if (routine->isResClass("GlobalSearchVO")) {
    // A response that is not of the expected class leaves the earlier result in place, here and in
    // the branches below.
    if (auto result = std::dynamic_pointer_cast<GlobalSearchVO>(response)) searchResult_ = std::move(result);
  } else if (routine->isResClass("OtherSearchRes")) {
    if (auto result = std::dynamic_pointer_cast<OtherSearchRes>(response))
      singleCourseSearchResult_ = std::move(result);
  } else if (routine->isResClass("TrainSearchRes")) {
    if (auto result = std::dynamic_pointer_cast<TrainSearchRes>(response))
      trainSearchResult_ = std::move(result);
  } else if (routine->isResClass("JobSearchRes")) {
    if (auto result = std::dynamic_pointer_cast<JobSearchRes>(response)) jobSearchResult_ = std::move(result);
  }
}

// The key is built anew at each call, so a change of account or project leads to another list
// without any reset.
std::string SearchModel::searchHistoryKey() {
  return cacheKeyOf({"SearchHistory", lastLoginAccount(), AppConfig::shareInstance()->projectId});
}

std::vector<std::string> SearchModel::getSearchHistory() const {
  std::vector<std::string> history;
  const plat::Value stored = plat::UserDefaults::standard()->objectForKey(searchHistoryKey());
  for (const auto& item : stored.arrayItems())
    if (const std::string* keyword = item.asString()) history.push_back(*keyword);
  return history;
}

void SearchModel::updateSearchHistory(const std::string& keyword) {
  if (keyword.empty()) return;
  auto history = getSearchHistory();
  // The old place is removed first: with a, b, c stored, searching c again gives c, a, b.
  if (const auto found = std::find(history.begin(), history.end(), keyword); found != history.end())
    history.erase(found);
  history.insert(history.begin(), keyword);
  // An eleventh keyword pushes out the last, oldest one. Without the size check, resize would pad
  // a short list with empty keywords.
  if (history.size() > kHistoryLimit) history.resize(kHistoryLimit);
  storeHistory(history);
}

void SearchModel::deleteSearchHistory(const std::string& keyword) {
  auto history = getSearchHistory();
  const auto found = std::find(history.begin(), history.end(), keyword);
  // An unknown keyword ends here without a write.
  if (found == history.end()) return;
  history.erase(found);
  storeHistory(history);
}

void SearchModel::clearSearchHistory() {
  const auto defaults = plat::UserDefaults::standard();
  ZXU_LOG_IF_UNWRITTEN(defaults->removeObject(searchHistoryKey()));
  ZXU_LOG_IF_UNWRITTEN(defaults->synchronize());
}

void SearchModel::storeHistory(const std::vector<std::string>& history) const {
  plat::Value list = plat::Value::array();
  for (const auto& keyword : history)
    list.push_back(plat::Value(keyword));
  const auto defaults = plat::UserDefaults::standard();
  ZXU_LOG_IF_UNWRITTEN(defaults->setObject(list, searchHistoryKey()));
  ZXU_LOG_IF_UNWRITTEN(defaults->synchronize());
}
