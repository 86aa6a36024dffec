#pragma once
// The activity client: every request of the activity service and the nickname lookup of the
// personal-page service, as class operations (the four requests of one activity are members of
// `Activity`, ActivityRequests.h).
//
// Handlers are optional and run on the main queue, except those of the two cached lists, which
// run on the data layer's queue "com.jw.varrok.cache.proxy" (callers hop to the main queue
// before they touch a screen). An answer that does not map to its models fails with
// kErrorDomain / kErrorInvalidAnswer.
//
// Start-up calls ActivityManager::start() once: it selects production and puts both bases among
// the hosts the request signer signs for (only those get the MAC "Authorization" header).
// setEnvironment keeps the registration.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/Error.h"
#include "social/activity/sdk/ActivityModels.h"

class ActivityDao;
class ActivityAreaDao;
class ZXURestRequestOperationManager;

class ActivityManager {
 public:
  static constexpr const char* kErrorDomain = "ActivitySDKErrorDomain";
  static constexpr long long kErrorInvalidAnswer = 1;
  static constexpr const char* kSigningHostSourceName = "activity";
  static constexpr int kMaxConcurrentRequests = 6;
  static constexpr double kTimeoutSeconds = 20;
  static constexpr const char* kOrderByNewest = "created_at desc";

  using Failure = std::function<void(const plat::Error& error)>;
  template <class T>
  using Success = std::function<void(const T& answer)>;
  using Activities = std::vector<Activity>;

  // Production selected and both bases registered for signing.
  static void start();
  // 0-6 as ActivityEnvironment lists them; any other number changes nothing.
  static void setEnvironment(std::int64_t environment);
  static void registerSigningHosts();

  // "filter" is sent (as given) only when it is not blank.
  static void getActivityListWithOffset(std::int64_t offset, std::int64_t limit, const std::string& filter,
                                        Success<Activities> success, Failure failure);
  // The first page through the local cache. Not forced: cached rows go to dbCacheSuccess (and
  // then the server's rows of that call to nobody); without cached rows the server's go to
  // success. Forced: success only.
  static void getLatestActivityListByCacheWithLimit(std::int64_t limit, const std::string& filter,
                                                    bool isForceRequest, Success<Activities> dbCacheSuccess,
                                                    Success<Activities> success, Failure failure);
  static void getActivityDetailsWithActivityId(std::int64_t activityId, Success<Activity> success,
                                               Failure failure);
  // Ascending sends no order (the service's own); otherwise newest first.
  static void getActivityMembersWithActivityId(std::int64_t activityId, std::int64_t offset,
                                               std::int64_t limit, bool isAscByTime,
                                               Success<std::vector<ActivityMember>> success, Failure failure);
  static void getActivityAreasWithParentID(const std::string& parentId, Success<std::vector<Area>> success,
                                           Failure failure);
  // Once, at the end: the server's areas when it sent any, else the cached ones.
  static void getActivityAreasByCacheWithParentID(const std::string& parentId, bool isForceRequest,
                                                  Success<std::vector<Area>> success, Failure failure);
  static void getActivityImagesWithActivityId(std::int64_t activityId, std::int64_t offset,
                                              std::int64_t limit, Success<std::vector<ActivityImage>> success,
                                              Failure failure);
  static void getUserUploadActivityImagesWithUid(std::int64_t uid, std::int64_t offset, std::int64_t limit,
                                                 Success<std::vector<ActivityImage>> success,
                                                 Failure failure);
  static void getUserUploadImagesInActivityWithActivityId(std::int64_t activityId, std::int64_t uid,
                                                          std::int64_t offset, std::int64_t limit,
                                                          Success<std::vector<ActivityImage>> success,
                                                          Failure failure);
  static void getActivityImageSessionWithSuccess(Success<ActivitySession> success, Failure failure);
  // POST "/images" {"activity_id", "uid", "image_id"} off the main queue.
  static void addActivityImageWithImageId(const std::string& imageId, std::int64_t activityId,
                                          Success<ActivityImage> success, Failure failure);
  static void deleteActivityImageWithImageId(const std::string& imageId, Success<plat::Value> success,
                                             Failure failure);
  // The user's name; a user the service does not know calls neither handler.
  static void getNickNameWithUid(std::uint64_t uid, Success<std::string> success, Failure failure);
  static void getMyActivityListWithOffset(std::int64_t offset, std::int64_t limit, std::uint64_t uid,
                                          const std::string& filter, Success<Activities> success,
                                          Failure failure);

  // The manager of the direct requests (vxrRestDaoManager) and that of an activity's own
  // requests (activityRestDaoManager): at most 6 requests each, 20 s, server error bodies parsed.
  static std::shared_ptr<ZXURestRequestOperationManager> vxrRestDaoManager();
  static std::shared_ptr<ZXURestRequestOperationManager> activityRestDaoManager();
  // The access objects of the latest cached requests.
  static std::shared_ptr<ActivityDao> currentActivityDao();
  static std::shared_ptr<ActivityAreaDao> currentAreaDao();
  // The signed-in user's id, 0 without one.
  static std::uint64_t signedInUid();

  // Managers and slots dropped (tests).
  static void resetShared();
};
