/*
 * Sends the activity requests and the nickname lookup, and turns JSON answers into models for a
 * success or failure handler. Simple reads go through an access object or directGet: an
 * AnswerDeclaration checks the shape, listHandler or oneHandler maps the JSON, and deliver picks
 * the handler. The two cached lists use a listener whose callbacks share heap state and settle in
 * its done step. The two POST writes run on a global queue and report on the main queue. Request
 * managers and the latest cached access objects sit in one mutex-guarded Shared. An environment
 * has to be selected first, because addresses are built from its bases at call time.
 */
#include "social/activity/sdk/ActivityManager.h"

#include <algorithm>
#include <atomic>
#include <mutex>

#include "foundation/ZXUOperationManager.h"
#include "foundation/categories/ZXUStringHTML.h"
#include "net/ZXURestRequestOperationManager.h"
#include "platform/base/ResetRegistry.h"
#include "platform/base/Text.h"
#include "rest/VXRListDataRetrieveListener.h"
#include "rest/VXRRestError.h"
#include "social/activity/sdk/ActivityDaos.h"
#include "social/activity/sdk/ActivityEnvironment.h"
#include "usercenter/sdk/UCCurrentUser.h"
#include "usercenter/sdk/UCDelegateObject.h"
#include "usercenter/sdk/UCManager.h"
#include "usercenter/sdk/UCUser.h"

namespace {

using plat::Value;

// The mutex guards all four pointers. Accessors hand out shared_ptr copies, so a caller can go on
// using a manager or access object after its slot has been replaced or reset.
struct Shared {
  std::mutex mutex;
  std::shared_ptr<ZXURestRequestOperationManager> direct;
  std::shared_ptr<ZXURestRequestOperationManager> activity;
  std::shared_ptr<ActivityDao> activityDao;
  std::shared_ptr<ActivityAreaDao> areaDao;
};

// Created on first use, which C++ makes thread-safe for a local static. The reset hook is
// registered here, so whoever touches the state also gets resetShared on the registry. The mutex
// is not taken here; each caller locks it afterwards.
Shared& shared() {
  static Shared s;
  plat::ResetRegistry::addOnce<&ActivityManager::resetShared>();
  return s;
}

// Both managers are configured here, so they have the same limits but separate queues: 6 requests
// running on one do not use up the other's 6. The timeout is set only if the manager has a request
// serializer.
std::shared_ptr<ZXURestRequestOperationManager> makeManager() {
  auto manager = std::make_shared<ZXURestRequestOperationManager>();
  manager->operationQueue().setMaxConcurrentOperationCount(ActivityManager::kMaxConcurrentRequests);
  if (const auto serializer = manager->requestSerializer())
    serializer->setTimeoutInterval(ActivityManager::kTimeoutSeconds);
  manager->setErrorHandler(vxr_parseOperationError);
  return manager;
}

// Builds the message from the model and the failing member: model Activity with key "items" and
// expected "an array" gives: Activity: "items" should be an array. An empty key means the answer
// as a whole is of the wrong kind, and "the answer" takes the key's place.
plat::Error invalidAnswer(const std::string& model, const ZXUFieldFailure& failure) {
  const std::string where = failure.key.empty() ? "the answer" : "\"" + failure.key + "\"";
  return plat::Error::withDescription(ActivityManager::kErrorDomain, ActivityManager::kErrorInvalidAnswer,
                                      model + ": " + where + " should be " + failure.expected);
}

// The rows of a list answer: the array itself or the "items" of an object.
const Value& rowsOf(const Value& json) {
  // An object without "items" is returned as it is, and listOf then refuses it because it is not
  // an array. The result refers into json, so it must not outlive it.
  return json.isDictionary() && json.contains("items") ? json["items"] : json;
}

// Gives the rows as models, or nullopt with the reason put in error. An empty vector and nullopt
// are different results: the first is a valid answer without rows, the second an unreadable one.
// The cache callbacks pass a null error and go by the nullopt alone.
template <class M>
std::optional<std::vector<M>> listOf(const Value& json, plat::Error* error) {
  const Value& rows = rowsOf(json);
  if (!rows.isArray()) {
    plat::setError(error, invalidAnswer(M::fields().modelName(), {"items", "an array"}));
    return std::nullopt;
  }
  ZXUFieldFailure failure;
  auto models = M::fields().fromJSONArray(rows, &failure);
  if (!models) plat::setError(error, invalidAnswer(M::fields().modelName(), failure));
  return models;
}

// The single-record counterpart of listOf. It also serves as the check inside rowsShape and
// recordShape, so the shape check and the later mapping apply the same field table and cannot
// disagree about what a valid record is.
template <class M>
std::optional<M> oneOf(const Value& json, plat::Error* error) {
  ZXUFieldFailure failure;
  auto model = M::fields().fromJSON(json, &failure);
  if (!model) plat::setError(error, invalidAnswer(M::fields().modelName(), failure));
  return model;
}

// The shapes the answers are declared with, checked by the request layer before any handler
// here reads them: rows of M (a list, or an object whose "items" is one) and one M.
template <class M>
const AnswerDeclaration& rowsShape() {
  // One static declaration exists per model type M, so the reference stays valid for requests that
  // finish long after the calling method has returned. The model built by the check is thrown
  // away; listHandler maps the rows again for the caller.
  static const AnswerDeclaration declared = ModelClass::shape(
      M::fields().modelName(), AnswerRoot::List,
      [](const Value& json, plat::Error* error) { return oneOf<M>(json, error).has_value(); });
  return declared;
}

template <class M>
const AnswerDeclaration& recordShape() {
  static const AnswerDeclaration declared = ModelClass::shape(
      M::fields().modelName(), AnswerRoot::Object,
      [](const Value& json, plat::Error* error) { return oneOf<M>(json, error).has_value(); });
  return declared;
}

// Calls at most one handler. The test is on the optional, not on its content, so an empty list
// goes to success. When there is an answer but no success handler, nothing is called, and failure
// stays silent too.
template <class T>
void deliver(std::optional<T> answer, const plat::Error& error, const ActivityManager::Success<T>& success,
             const ActivityManager::Failure& failure) {
  if (answer) {
    if (success) success(*answer);
  } else if (failure) {
    failure(error);
  }
}

// The returned closure owns both handlers, because the answer arrives after the requesting method
// has returned. Callers move success in but copy failure, since the same failure handler is also
// needed for transport errors: a request can fail in the network or in the mapping, and both end
// in one place.
template <class M>
auto listHandler(ActivityManager::Success<std::vector<M>> success, ActivityManager::Failure failure) {
  return [success = std::move(success), failure = std::move(failure)](const Value& json) {
    plat::Error error;
    deliver(listOf<M>(json, &error), error, success, failure);
  };
}

template <class M>
auto oneHandler(ActivityManager::Success<M> success, ActivityManager::Failure failure) {
  return [success = std::move(success), failure = std::move(failure)](const Value& json) {
    plat::Error error;
    deliver(oneOf<M>(json, &error), error, success, failure);
  };
}

// Wraps the optional handler, since calling an empty std::function throws std::bad_function_call.
// The layers below can then call the result without testing it.
VXRHTTPBaseDao::Failure failureHandler(ActivityManager::Failure failure) {
  return [failure = std::move(failure)](const plat::Error& error) {
    if (failure) failure(error);
  };
}

// An added image's record, read as it comes (a member of another kind leaves its field empty); a
// write answered with no body made the record all the same.
const AnswerDeclaration& addedImage() {
  static const AnswerDeclaration declared =
      ModelClass::orNoBody(ModelClass::shape("ActivityImage", AnswerRoot::Object));
  return declared;
}

// The users' names: an object whose "items", when there, are records whose "name", when there,
// is a text (no items: an unknown user).
const AnswerDeclaration& nickNames() {
  static const AnswerDeclaration declared =
      ModelClass::shape("nick names", AnswerRoot::Object, [](const Value& json, plat::Error*) {
        // A missing or null "items" passes, and so does an empty array, for which all_of is true.
        // {"items":[{"name":7}]} is refused, because a name that is there has to be a text. The
        // reader in getNickNameWithUid relies on these guarantees.
        if (json["items"].isNull()) return true;
        return json["items"].isArray() &&
               std::ranges::all_of(json["items"].arrayItems(), [](const Value& row) {
                 return row.isDictionary() && (row["name"].isNull() || row["name"].isString());
               });
      });
  return declared;
}

// A direct GET of the activity service, its answer checked by `declared` and mapped by `handle`.
void directGet(const std::string& path, const Value& parameters, const AnswerDeclaration& declared,
               std::function<void(const Value&)> handle, ActivityManager::Failure failure) {
  // The base address is read now, so a request keeps the environment it was started in even if
  // setEnvironment is called before it ends. The path has to start with "/", as it is appended
  // directly to the base.
  ActivityManager::vxrRestDaoManager()->GET(
      ActivityEnvironment::activityBaseAddress() + path, parameters,
      ZXURestRequestOperationManager::BeforeRequestHandler{}, declared,
      [handle = std::move(handle)](const ZXUHTTPRequestOperationPtr&, const Value& json) { handle(json); },
      [failure = std::move(failure)](const ZXUHTTPRequestOperationPtr&, const plat::Error& error) {
        if (failure) failure(error);
      });
}

// Decides whether a filter is sent: one made only of spaces or line breaks counts as none, while
// any other is passed on untrimmed.
bool blank(const std::string& text) {
  return plat::text::trimWhitespaceAndNewlines(text).empty();
}

// The offset counts rows, not pages: offset 20 with limit 10 asks for the 21st to the 30th newest
// row. Negative or zero values are not checked here and go out as given.
Value pageParameters(std::int64_t offset, std::int64_t limit) {
  return Value::dictionary({{"orderby", ActivityManager::kOrderByNewest},
                            {"limit", static_cast<long long>(limit)},
                            {"offset", static_cast<long long>(offset)}});
}

// Keeps an access object alive until its retrieval is done, even after a later request took
// its slot; it is let go on the main queue, never inside its own callback.
template <class Dao>
std::function<void()> keptUntilDone(std::shared_ptr<Dao> dao, std::function<void()> then) {
  // The extra shared_ptr level gives all copies of the returned function one common box. It also
  // lets the closure, whose captures are const, empty that box.
  auto held = std::make_shared<std::shared_ptr<Dao>>(std::move(dao));
  return [held, then = std::move(then)] {
    // The follow-up runs while the access object is still held. The exchange then empties the box,
    // which also ends any ownership loop between the access object and the listener that carries
    // this closure. A second call would find the box empty and post nothing.
    if (then) then();
    auto last = std::exchange(*held, nullptr);
    if (last) ZXUOperationManager::dispatchAsyncMainQueue([last] {});
  };
}

}  // namespace

void ActivityManager::start() {
  setEnvironment(ActivityEnvironment::kProduction);
}

// A number without hosts makes selectEnvironment return false, and then neither the bases nor the
// registration are touched.
void ActivityManager::setEnvironment(std::int64_t environment) {
  if (ActivityEnvironment::selectEnvironment(environment)) registerSigningHosts();
}

void ActivityManager::registerSigningHosts() {
  // Read at each request, so a later change of environment needs no new registration.
  UCDelegateObject::singleton()->addServiceHostSource(kSigningHostSourceName, [] {
    std::vector<std::string> hosts;
    // Bases are empty until an environment is selected, and an empty string must not be listed as
    // a host. The loop variable is a copy because elements of an initializer list are const; that
    // copy can then be moved into the result.
    for (std::string base :
         {ActivityEnvironment::activityBaseAddress(), ActivityEnvironment::myPageBaseAddress()})
      if (!base.empty()) hosts.push_back(std::move(base));
    return hosts;
  });
}

// Creation happens under the lock, so two threads asking at once get the same manager. The mutex
// is not recursive: makeManager runs while it is held and must not call an accessor that locks
// Shared.
std::shared_ptr<ZXURestRequestOperationManager> ActivityManager::vxrRestDaoManager() {
  auto& s = shared();
  std::lock_guard lock(s.mutex);
  if (!s.direct) s.direct = makeManager();
  return s.direct;
}

std::shared_ptr<ZXURestRequestOperationManager> ActivityManager::activityRestDaoManager() {
  auto& s = shared();
  std::lock_guard lock(s.mutex);
  if (!s.activity) s.activity = makeManager();
  return s.activity;
}

// Null until the first cached activity request, and again after resetShared. Afterwards it is the
// access object of the latest such request, whether or not that request has finished.
std::shared_ptr<ActivityDao> ActivityManager::currentActivityDao() {
  auto& s = shared();
  std::lock_guard lock(s.mutex);
  return s.activityDao;
}

std::shared_ptr<ActivityAreaDao> ActivityManager::currentAreaDao() {
  auto& s = shared();
  std::lock_guard lock(s.mutex);
  return s.areaDao;
}

// Both steps can come back empty, no current user or a current user without a user record, and
// either one yields 0.
std::uint64_t ActivityManager::signedInUid() {
  const auto current = UCManager::getCurrentUser();
  const auto user = current ? current->user() : nullptr;
  return user ? user->uid() : 0;
}

// Only the references held here are dropped. The next call of a manager accessor builds a new
// manager, while the two access object slots stay null until the next cached request.
void ActivityManager::resetShared() {
  auto& s = shared();
  std::lock_guard lock(s.mutex);
  s.direct.reset();
  s.activity.reset();
  s.activityDao.reset();
  s.areaDao.reset();
}

void ActivityManager::getActivityListWithOffset(std::int64_t offset, std::int64_t limit,
                                                const std::string& filter, Success<Activities> success,
                                                Failure failure) {
  Value parameters = pageParameters(offset, limit);
  if (!blank(filter)) parameters.set("filter", filter);
  std::make_shared<ActivityDao>()->getAsynchronous(parameters, rowsShape<Activity>(),
                                                   listHandler<Activity>(std::move(success), failure),
                                                   failureHandler(failure));
}

// Cache and server report through separate callbacks, and three shared flags decide who is told.
// Example, not forced: 20 readable cached rows go to dbCacheSuccess and set cachedRowsCame, so
// later server rows of the same call are dropped. If the cached page is unreadable and the server
// has not answered by the end, the method calls itself once more with isForceRequest true.
void ActivityManager::getLatestActivityListByCacheWithLimit(std::int64_t limit, const std::string& filter,
                                                            bool isForceRequest,
                                                            Success<Activities> dbCacheSuccess,
                                                            Success<Activities> success, Failure failure) {
  auto dao = std::make_shared<ActivityDao>();
  {
    auto& s = shared();
    std::lock_guard lock(s.mutex);
    s.activityDao = dao;
  }
  // The flags live on the heap because the callbacks outlive this call, and they are atomic
  // because the callbacks need not share a thread with each other.
  auto cachedRowsCame = std::make_shared<std::atomic<bool>>(false);
  auto unreadableCache = std::make_shared<std::atomic<bool>>(false);
  auto listener = std::make_shared<VXRListDataRetrieveListener>();
  listener->onCacheDataRetrieve = [cachedRowsCame, unreadableCache, dbCacheSuccess](const Value& rows,
                                                                                    const Value&, bool) {
    auto activities = listOf<Activity>(rows, nullptr);
    // A cached page that no longer reads as activities is no cached page: the list would open
    // empty until a pull. The server is asked instead, once this retrieval is done.
    if (!activities) {
      unreadableCache->store(true);
      return;
    }
    // Set even when there is no dbCacheSuccess handler, so readable cached rows hold back the
    // server's rows in an unforced call either way.
    cachedRowsCame->store(true);
    if (dbCacheSuccess) dbCacheSuccess(*activities);
  };
  // Whether the server answered this retrieval (rows or an error): then nothing is asked again.
  auto serverAnswered = std::make_shared<std::atomic<bool>>(false);
  listener->onServerDataRetrieve = [cachedRowsCame, serverAnswered, isForceRequest, success, failure](
                                       const Value& rows, const Value&) {
    // Recorded before the early return below, so that an answer whose rows are dropped still
    // counts as an answer and done does not ask again.
    serverAnswered->store(true);
    if (!success || (!isForceRequest && cachedRowsCame->load())) return;
    plat::Error error;
    deliver(listOf<Activity>(rows, &error), error, success, failure);
  };
  listener->onError = [serverAnswered, report = failureHandler(failure)](const plat::Error& error) {
    // An error counts as an answer too. Without this, an unreadable cache followed by a server
    // error would report the failure and then start another request.
    serverAnswered->store(true);
    report(error);
  };
  listener->done = keptUntilDone(dao, [=] {
    // Asks again only if the cache was unreadable, no readable cached rows came and the server
    // stayed silent. The copy captures are needed because the method has long returned; filter is
    // a reference parameter, and capturing it by copy copies the string itself. The new request is
    // posted to the main queue instead of being started inside this retrieval's own callback.
    if (!unreadableCache->load() || cachedRowsCame->load() || serverAnswered->load()) return;
    ZXUOperationManager::dispatchAsyncMainQueue([=] {
      getLatestActivityListByCacheWithLimit(limit, filter, true, dbCacheSuccess, success, failure);
    });
  });

  // Raw values: the binder escapes each query value once.
  Value parameters =
      Value::dictionary({{"orderby", kOrderByNewest}, {"limit", static_cast<long long>(limit)}});
  if (!blank(filter)) parameters.set("filter", filter);
  // The access object gets the filter as given, even a blank one that is left out of the query,
  // and gets it before the retrieval starts.
  dao->setFilter(filter);
  dao->retrieveListDataWithListener(listener, parameters, isForceRequest);
}

void ActivityManager::getActivityDetailsWithActivityId(std::int64_t activityId, Success<Activity> success,
                                                       Failure failure) {
  std::make_shared<ActivityDao>()->getAsynchronous(
      Value::dictionary({{"activityId", static_cast<long long>(activityId)}}), recordShape<Activity>(),
      oneHandler<Activity>(std::move(success), failure), failureHandler(failure));
}

void ActivityManager::getActivityMembersWithActivityId(std::int64_t activityId, std::int64_t offset,
                                                       std::int64_t limit, bool isAscByTime,
                                                       Success<std::vector<ActivityMember>> success,
                                                       Failure failure) {
  // pageParameters is not used here because it would put in the newest-first order every time,
  // while ascending order is asked for by sending no "orderby" at all.
  Value parameters = Value::dictionary({{"activityId", static_cast<long long>(activityId)},
                                        {"offset", static_cast<long long>(offset)},
                                        {"limit", static_cast<long long>(limit)}});
  if (!isAscByTime) parameters.set("orderby", kOrderByNewest);
  std::make_shared<ActivityMemberDao>()->getAsynchronous(
      parameters, rowsShape<ActivityMember>(), listHandler<ActivityMember>(std::move(success), failure),
      failureHandler(failure));
}

// The parent goes into a filter expression: parentId "35" is sent as "parent_id eq 35". The text
// is inserted unchanged.
void ActivityManager::getActivityAreasWithParentID(const std::string& parentId,
                                                   Success<std::vector<Area>> success, Failure failure) {
  std::make_shared<ActivityAreaDao>()->getAsynchronous(
      Value::dictionary({{"count", "1"}, {"filter", "parent_id eq " + parentId}}), rowsShape<Area>(),
      listHandler<Area>(std::move(success), failure), failureHandler(failure));
}

// Nothing is handed over while the retrieval runs. The callbacks only store what came in Seen, and
// the done step makes the single choice, so success is called at most once however many sources
// answered.
void ActivityManager::getActivityAreasByCacheWithParentID(const std::string& parentId, bool isForceRequest,
                                                          Success<std::vector<Area>> success,
                                                          Failure failure) {
  auto dao = std::make_shared<ActivityAreaDao>();
  {
    auto& s = shared();
    std::lock_guard lock(s.mutex);
    s.areaDao = dao;
  }
  struct Seen {
    std::mutex mutex;
    std::optional<std::vector<Area>> cached;
    std::optional<std::vector<Area>> server;
    bool failed = false;
  };
  auto seen = std::make_shared<Seen>();
  auto listener = std::make_shared<VXRListDataRetrieveListener>();
  listener->onCacheDataRetrieve = [seen](const Value& rows, const Value&, bool) {
    // Mapped before the lock is taken, to keep the locked part short. Unreadable rows become
    // nullopt and are then treated as if this source had sent nothing; no error is reported for
    // them.
    auto areas = listOf<Area>(rows, nullptr);
    std::lock_guard lock(seen->mutex);
    seen->cached = std::move(areas);
  };
  listener->onServerDataRetrieve = [seen](const Value& rows, const Value&) {
    auto areas = listOf<Area>(rows, nullptr);
    std::lock_guard lock(seen->mutex);
    seen->server = std::move(areas);
  };
  listener->onError = [seen, failure](const plat::Error& error) {
    {
      std::lock_guard lock(seen->mutex);
      seen->failed = true;
    }
    // Called after the lock is released, so the caller's code never runs while Seen is locked.
    if (failure) failure(error);
  };
  listener->done = keptUntilDone(dao, [seen, success] {
    std::vector<Area> areas;
    {
      std::lock_guard lock(seen->mutex);
      // The failure handler has already been told, so cached areas are not delivered on top of an
      // error.
      if (seen->failed) return;
      // An empty server list does not override the cache: 0 server rows and 3 cached ones give the
      // 3 cached. If neither source has rows, success still gets an empty list, so the caller
      // learns that the retrieval is over.
      if (seen->server && !seen->server->empty())
        areas = *seen->server;
      else if (seen->cached)
        areas = *seen->cached;
    }
    if (success) success(areas);
  });
  dao->retrieveListDataWithListener(listener, Value::dictionary({{"filter", "parent_id eq " + parentId}}),
                                    isForceRequest);
}

void ActivityManager::getActivityImagesWithActivityId(std::int64_t activityId, std::int64_t offset,
                                                      std::int64_t limit,
                                                      Success<std::vector<ActivityImage>> success,
                                                      Failure failure) {
  directGet("/images/activity/" + std::to_string(activityId), pageParameters(offset, limit),
            rowsShape<ActivityImage>(), listHandler<ActivityImage>(std::move(success), failure), failure);
}

void ActivityManager::getUserUploadActivityImagesWithUid(std::int64_t uid, std::int64_t offset,
                                                         std::int64_t limit,
                                                         Success<std::vector<ActivityImage>> success,
                                                         Failure failure) {
  directGet("/images/user/" + std::to_string(uid), pageParameters(offset, limit), rowsShape<ActivityImage>(),
            listHandler<ActivityImage>(std::move(success), failure), failure);
}

// Both ids go into the path: activity 7 and user 42 give "/images/activity/7/user/42". Offset and
// limit travel as parameters.
void ActivityManager::getUserUploadImagesInActivityWithActivityId(std::int64_t activityId, std::int64_t uid,
                                                                  std::int64_t offset, std::int64_t limit,
                                                                  Success<std::vector<ActivityImage>> success,
                                                                  Failure failure) {
  directGet("/images/activity/" + std::to_string(activityId) + "/user/" + std::to_string(uid),
            pageParameters(offset, limit), rowsShape<ActivityImage>(),
            listHandler<ActivityImage>(std::move(success), failure), failure);
}

void ActivityManager::getActivityImageSessionWithSuccess(Success<ActivitySession> success, Failure failure) {
  directGet("/images/sessions", Value(), recordShape<ActivitySession>(),
            oneHandler<ActivitySession>(std::move(success), failure), failure);
}

void ActivityManager::addActivityImageWithImageId(const std::string& imageId, std::int64_t activityId,
                                                  Success<ActivityImage> success, Failure failure) {
  // The uid is read here, before the change of queue, so the image is recorded for whoever is
  // signed in at the time of the call, even if the user changes while the task waits. Without a
  // signed-in user it is 0.
  const Value body = Value::dictionary({{"activity_id", static_cast<long long>(activityId)},
                                        {"uid", static_cast<unsigned long long>(signedInUid())},
                                        {"image_id", imageId}});
  // post returns the answer itself, so it holds its thread until the server is done; hence the
  // global queue. The inner closure copies the handlers and the answer for the way back to the
  // main queue.
  ZXUOperationManager::dispatchAsyncGlobalQueue(
      [body, success = std::move(success), failure = std::move(failure)] {
        plat::Error error;
        const Value answer =
            std::make_shared<ActivityImageDao>()->post(body, Value::dictionary(), addedImage(), &error);
        ZXUOperationManager::dispatchAsyncMainQueue([answer, error, success, failure] {
          if (error) {
            if (failure) failure(error);
            return;
          }
          // Members of another kind leave their field empty: the record was made all the same.
          ActivityImage image;
          // An answer without a body is replaced by an empty dictionary, so the image keeps its
          // default values and success is still called.
          ActivityImage::fields().read(answer.isDictionary() ? answer : Value::dictionary(), image);
          if (success) success(image);
        });
      });
}

void ActivityManager::deleteActivityImageWithImageId(const std::string& imageId, Success<Value> success,
                                                     Failure failure) {
  // The image id is free text and is encoded before it joins the path; the ids in the other paths
  // are integers and need no encoding. The answer's content is not checked, and success gets it as
  // it came.
  vxrRestDaoManager()->DELETE(
      ActivityEnvironment::activityBaseAddress() + "/images/" + zxu_URLEncodedString(imageId), Value(),
      ZXURestRequestOperationManager::BeforeRequestHandler{}, ModelClass::notRead(),
      [success = std::move(success)](const ZXUHTTPRequestOperationPtr&, const Value& answer) {
        if (success) success(answer);
      },
      [failure = std::move(failure)](const ZXUHTTPRequestOperationPtr&, const plat::Error& error) {
        if (failure) failure(error);
      });
}

void ActivityManager::getNickNameWithUid(std::uint64_t uid, Success<std::string> success, Failure failure) {
  // The lookup takes a list of users, so the one id is wrapped in an array and sent as text: uid
  // 42 gives [{"user_id":"42"}].
  Value body = Value::array();
  body.push_back(Value::dictionary({{"user_id", std::to_string(uid)}}));
  ZXUOperationManager::dispatchAsyncGlobalQueue(
      [body, success = std::move(success), failure = std::move(failure)] {
        plat::Error error;
        const Value answer =
            std::make_shared<MyPageNickNameDao>()->post(body, Value::dictionary(), nickNames(), &error);
        ZXUOperationManager::dispatchAsyncMainQueue([answer, error, success, failure] {
          if (error) {
            if (failure) failure(error);
            return;
          }
          // No items, or none, is a user the service does not know: the caller hears an empty
          // name rather than nothing at all.
          const Value& items = answer.isDictionary() ? answer["items"] : Value();
          // One user was asked for, so only the first row matters. The emptiness test has to come
          // before front(), which is undefined on an empty vector.
          const Value first =
              items.isArray() && !items.arrayItems().empty() ? items.arrayItems().front() : Value();
          if (success) success(first.isDictionary() ? first["name"].stringValue() : std::string());
        });
      });
}

void ActivityManager::getMyActivityListWithOffset(std::int64_t offset, std::int64_t limit, std::uint64_t uid,
                                                  const std::string& filter, Success<Activities> success,
                                                  Failure failure) {
  Value parameters = pageParameters(offset, limit);
  if (!blank(filter)) parameters.set("filter", filter);
  // The user is part of the path and not of the filter, so the caller's filter can be combined
  // freely with it.
  directGet("/users/" + std::to_string(uid) + "/activities", parameters, rowsShape<Activity>(),
            listHandler<Activity>(std::move(success), failure), failure);
}
