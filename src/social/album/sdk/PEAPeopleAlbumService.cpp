/*
 * Runs each album request in two steps: answer sends it and stops at a transport or server error,
 * then one or rows checks the shape of the JSON and maps it to records. Each step fills the
 * caller's error when it fails, and the second step runs only if the first succeeded. The public
 * calls differ just in the access object, its arguments and the expected shape.
 */
#include "social/album/sdk/PEAPeopleAlbumService.h"

#include <memory>

#include "net/ModelRecords.h"
#include "social/album/sdk/PEADaos.h"

namespace {

using plat::Value;

plat::Error invalidAnswer(const std::string& model, const ZXUFieldFailure& failure) {
  // An empty key means the answer as a whole is wrong, as in "PEAAlbum: the answer should be an
  // array"; otherwise the message quotes the key at fault.
  const std::string where = failure.key.empty() ? "the answer" : "\"" + failure.key + "\"";
  return plat::Error::withDescription(PEAPeopleAlbumService::kErrorDomain,
                                      PEAPeopleAlbumService::kErrorInvalidAnswer,
                                      model + ": " + where + " should be " + failure.expected);
}

template <class M>
std::optional<M> one(const Value& json, plat::Error* error) {
  // Tested before the field table is used, so that a list or a bare value is reported as a wrong
  // answer and not as a bad field.
  if (!json.isDictionary()) {
    plat::setError(error, invalidAnswer(M::fields().modelName(), {"", "an object"}));
    return std::nullopt;
  }
  ZXUFieldFailure failure;
  auto model = M::fields().fromJSON(json, &failure);
  // model is empty here exactly when the mapping failed, so it can be returned as it is once the
  // error is set.
  if (!model) plat::setError(error, invalidAnswer(M::fields().modelName(), failure));
  return model;
}

template <class M>
std::optional<std::vector<M>> rows(const Value& json, plat::Error* error) {
  // Accepts both [..] and {"items": [..]}. An object without "items" is passed on as itself and
  // then fails the array test below.
  const Value& list = json.isDictionary() && json.contains("items") ? json["items"] : json;
  if (!list.isArray()) {
    plat::setError(error, invalidAnswer(M::fields().modelName(), {"", "an array"}));
    return std::nullopt;
  }
  ZXUFieldFailure failure;
  // The row limit goes into the mapping call, which bounds how much of a long list is turned into
  // records.
  auto models = M::fields().fromJSONArray(list, &failure, PEAPeopleAlbumService::kMaxRows);
  if (!models) plat::setError(error, invalidAnswer(M::fields().modelName(), failure));
  return models;
}

// Runs the request; the answer's JSON, or nothing with the error passed on.
template <class Request>
std::optional<Value> answer(Request&& request, plat::Error* error) {
  // A local error decides success, because the caller's pointer may be null or may still hold an
  // error from an earlier call.
  plat::Error failed;
  Value json = request(&failed);
  if (failed) {
    plat::setError(error, failed);
    return std::nullopt;
  }
  return json;
}

}  // namespace

std::optional<PEASession> PEAPeopleAlbumService::getSession(plat::Error* error) {
  const auto json = answer(
      [](plat::Error* e) {
        return std::make_shared<PEAGetSessionDao>()->get(
            Value::dictionary(), model_records::fieldsOf<PEASession>(AnswerRoot::Object), e);
      },
      error);
  // When json is empty the error is already filled, so the mapping is skipped and the first cause
  // is kept.
  return json ? one<PEASession>(*json, error) : std::nullopt;
}

std::optional<std::vector<PEAAlbum>> PEAPeopleAlbumService::getAlbums(std::uint64_t uid, plat::Error* error) {
  const auto json = answer(
      [uid](plat::Error* e) {
        return std::make_shared<PEAGetAlbumsDao>()->get(
            Value::dictionary({{"uid", Value(static_cast<unsigned long long>(uid))}}),
            model_records::fieldsOf<PEAAlbum>(AnswerRoot::List), e);
      },
      error);
  return json ? rows<PEAAlbum>(*json, error) : std::nullopt;
}

std::optional<std::vector<PEAPhoto>> PEAPeopleAlbumService::getAlbumPhotos(const std::string& dentryId,
                                                                           std::uint64_t timestamp,
                                                                           long limit, plat::Error* error) {
  Value params =
      Value::dictionary({{"dentry_id", dentryId}, {"limit", Value(static_cast<long long>(limit))}});
  // With 0 the key stays out of params, so ${timestamp} is unbound and its query pair is dropped;
  // "timestamp=0" is never sent.
  if (timestamp != 0) params.set("timestamp", Value(static_cast<unsigned long long>(timestamp)));
  const auto json = answer(
      [&params](plat::Error* e) {
        // Capturing params by reference is enough, since answer runs the request before it
        // returns.
        return std::make_shared<PEAGetAlbumPhotosDao>()->get(
            params, model_records::fieldsOf<PEAPhoto>(AnswerRoot::List), e);
      },
      error);
  return json ? rows<PEAPhoto>(*json, error) : std::nullopt;
}

std::optional<PEAMissionSelfie> PEAPeopleAlbumService::missionSelfie(const std::string& dentryId,
                                                                     plat::Error* error) {
  const auto json = answer(
      [&dentryId](plat::Error* e) {
        return std::make_shared<PEAMissionSelfieDao>()->post(
            Value::dictionary(), Value::dictionary({{"dentry_id", dentryId}}),
            model_records::fieldsOf<PEAMissionSelfie>(AnswerRoot::Object), e);
      },
      error);
  return json ? one<PEAMissionSelfie>(*json, error) : std::nullopt;
}
