// The requests of one activity (declared with Activity).
#include "net/ZXURestRequestOperationManager.h"
#include "social/activity/sdk/ActivityEnvironment.h"
#include "social/activity/sdk/ActivityManager.h"
#include "social/activity/sdk/ActivityModels.h"

namespace {

using plat::Value;

// Puts the caller's handler inside a closure that can always be called. The manager may then
// invoke it without a test, while an empty std::function, which would throw std::bad_function_call
// when called, is skipped here.
ZXUHttpRequestOperationManager::Success operationSuccess(Activity::OperationSuccess success) {
  return [success = std::move(success)](const ZXUHTTPRequestOperationPtr& operation, const Value& answer) {
    if (success) success(operation, answer);
  };
}

// The failure side of the same wrapping: with no handler given, the error is dropped without a
// trace.
ZXUHttpRequestOperationManager::Failure operationFailure(Activity::OperationFailure failure) {
  return
      [failure = std::move(failure)](const ZXUHTTPRequestOperationPtr& operation, const plat::Error& error) {
        if (failure) failure(operation, error);
      };
}

// Asks the environment for its base address on every call and keeps no copy, so each request uses
// the address in force when it is started.
std::string applications() {
  return ActivityEnvironment::activityBaseAddress() + "/applications";
}

}  // namespace

// Shared by apply and by the change of form, so a key added here goes out with both. The casts
// pick one fixed integer type for Value, since std::int64_t is long on some platforms and long
// long on others.
Value Activity::applicationBody() const {
  Value body = Value::dictionary({{"activity_id", static_cast<long long>(activityId)},
                                  {"uid", static_cast<unsigned long long>(ActivityManager::signedInUid())}});
  // The test is on the optional, not on what it holds: an empty form that was set is still sent,
  // and the key is absent only when jsonParam was never set.
  if (jsonParam) body.set("model_fields", *jsonParam);
  return body;
}

// Address and body are built before the request starts and the closures hold only the handlers, so
// this Activity may change or be destroyed while the request runs.
void Activity::signAsySuccess(OperationSuccess success, OperationFailure failure) const {
  ActivityManager::activityRestDaoManager()->POST(
      applications(), applicationBody(), ZXURestRequestOperationManager::BeforeRequestHandler{},
      ModelClass::notRead(), operationSuccess(std::move(success)), operationFailure(std::move(failure)));
}

// Both ids travel in the path and the body is an empty Value: activity 42 and user 7 give
// "/applications/activity/42/user/7". Only activityId is read from the record.
void Activity::unSignAsySuccess(OperationSuccess success, OperationFailure failure) const {
  ActivityManager::activityRestDaoManager()->DELETE(
      applications() + "/activity/" + std::to_string(activityId) + "/user/" +
          std::to_string(ActivityManager::signedInUid()),
      Value(), ZXURestRequestOperationManager::BeforeRequestHandler{}, ModelClass::notRead(),
      operationSuccess(std::move(success)), operationFailure(std::move(failure)));
}

// Differs from signAsySuccess only in the verb and the handlers. Set jsonParam first, or the PUT
// carries just the two ids. The closures are written out here because these handlers do not take
// the operation.
void Activity::modifyApplyFormSuccess(std::function<void(const Value& answer)> success,
                                      std::function<void(const plat::Error& error)> failure) const {
  ActivityManager::activityRestDaoManager()->PUT(
      applications(), applicationBody(), ZXURestRequestOperationManager::BeforeRequestHandler{},
      ModelClass::notRead(),
      [success = std::move(success)](const ZXUHTTPRequestOperationPtr&, const Value& answer) {
        if (success) success(answer);
      },
      [failure = std::move(failure)](const ZXUHTTPRequestOperationPtr&, const plat::Error& error) {
        if (failure) failure(error);
      });
}

// Latitude comes before longitude in the parameters, and both are doubles, so the compiler will
// not notice a swap. Type and warning are passed on without a range check.
void Activity::checkInAndOut(std::int64_t type, double latitude, double longitude, std::int64_t warning,
                             OperationSuccess success, OperationFailure failure) const {
  const Value body =
      Value::dictionary({{"activity_id", static_cast<long long>(activityId)},
                         {"uid", static_cast<unsigned long long>(ActivityManager::signedInUid())},
                         {"sign_type", static_cast<long long>(type)},
                         {"lng", longitude},
                         {"lat", latitude},
                         {"warning_ignore", static_cast<long long>(warning)}});
  ActivityManager::activityRestDaoManager()->POST(ActivityEnvironment::activityBaseAddress() + "/signs", body,
                                                  ZXURestRequestOperationManager::BeforeRequestHandler{},
                                                  ModelClass::notRead(), operationSuccess(std::move(success)),
                                                  operationFailure(std::move(failure)));
}
