/*
 * Builds avatar paths and addresses from the environment's base addresses, and uploads an avatar
 * with two requests in a row. The static address appends the path to its base, while the
 * redirecting one passes the path as a query value. The upload must fetch its session first,
 * because that answer supplies both the target folder and the session value for the post. A
 * failure at either step ends the upload with false.
 */
#include "usercenter/sdk/AvatarOperationHelper.h"

#include "datalayer/http/NSDictionary+VXRDataLayer.h"
#include "net/ModelRecords.h"
#include "net/ZXUHTTPRequestOperation.h"
#include "net/ZXUHttpRequestOperationManager.h"
#include "platform/base/Text.h"
#include "platform/net/CredentialPolicy.h"
#include "platform/net/MultipartFormData.h"
#include "platform/net/URLEncoding.h"
#include "usercenter/sdk/UCEnvironment.h"

namespace {

bool isBlank(const std::optional<std::string>& text) {
  return !text || plat::text::isBlank(*text);
}

// Removes every slash at the end, so that parts starting with a slash can be appended without
// doubling it: "base//" gives "base", and a text of slashes alone ends up empty.
std::string withoutTrailingSlash(std::string base) {
  while (!base.empty() && base.back() == '/')
    base.pop_back();
  return base;
}

plat::Value sizeQuery(plat::Value query, std::uint64_t size) {
  if (size != 0) query["size"] = static_cast<unsigned long long>(size);
  return query;
}

// An empty query adds no "?", which keeps a static address with size 0 bare; with size 80 the same
// address ends in "?size=80".
std::string withQuery(const std::string& address, const plat::Value& query) {
  const std::string text = plat::queryString(query);
  return text.empty() ? address : address + "?" + text;
}

}  // namespace

std::string AvatarOperationHelper::getAvatarPathWithUid(std::uint64_t uid,
                                                        const std::optional<std::string>& realm) {
  const std::string instance = UCEnvironment::currentAvatarInstance();
  const std::string id = std::to_string(uid);
  // With instance "inst" and uid 42 this gives "/inst/avatar/42/42.jpg"; realm "r1" takes the form
  // below and gives "/inst/avatar/42/r1/42.jpg".
  if (isBlank(realm)) return "/" + instance + "/avatar/" + id + "/" + id + ".jpg";
  // The realm is the caller's text: one folder of the avatar path, never a way out of it.
  return "/" + instance + "/avatar/" + id + "/" + plat::percentEscapePathSegment(*realm) + "/" + id + ".jpg";
}

std::optional<std::string> AvatarOperationHelper::getAvatarURLWithUid(
    std::uint64_t uid, std::uint64_t size, const std::optional<std::string>& realm) {
  const auto base = UCEnvironment::currentAvatarCDNURL();
  if (!base || base->empty()) return std::nullopt;
  const std::string address = withoutTrailingSlash(*base) + "/static" + getAvatarPathWithUid(uid, realm);
  return withQuery(address, sizeQuery(plat::Value::dictionary(), size));
}

std::optional<std::string> AvatarOperationHelper::getAvatarRealURLWithUid(
    std::uint64_t uid, std::uint64_t size, const std::optional<std::string>& realm) {
  const auto base = UCEnvironment::currentAvatarURL();
  if (!base || base->empty()) return std::nullopt;
  const plat::Value query =
      sizeQuery(plat::Value::dictionary({{"path", getAvatarPathWithUid(uid, realm)}}), size);
  return withQuery(withoutTrailingSlash(*base) + "/realUrl", query);
}

std::optional<std::string> AvatarOperationHelper::getAvatarURLWithUid(std::uint64_t uid,
                                                                      const std::optional<std::string>& realm,
                                                                      std::uint64_t size, bool isRealURL) {
  // Realm and size are swapped between this overload's parameters and the two functions it calls,
  // so keep the order in mind when changing a call.
  return isRealURL ? getAvatarRealURLWithUid(uid, size, realm) : getAvatarURLWithUid(uid, size, realm);
}

bool AvatarOperationHelper::uploadUserAvtarWithUid(std::uint64_t uid, const plat::Data& avatarData,
                                                   const std::optional<std::string>& realm,
                                                   plat::Error* error) {
  if (avatarData.empty()) {
    plat::setError(error,
                   plat::Error::withDescription(kErrorDomain, kErrorEmptyAvatarData, "no avatar data"));
    return false;
  }
  const auto sessionBase = UCEnvironment::currentCSsessionURL();
  const auto avatarBase = UCEnvironment::currentAvatarURL();
  // Both addresses are checked before the first request, so a missing upload address is noticed
  // before a session is asked for.
  if (!sessionBase || !avatarBase) {
    plat::setError(error, plat::Error::withDescription(kErrorDomain, kErrorBadSessionAnswer,
                                                       "no content-session or avatar address"));
    return false;
  }
  // The upload carries a session: asked for only when the avatar service may be handed it.
  if (!plat::CredentialPolicy::mayCarryCredentials(*avatarBase, {*avatarBase})) {
    plat::setError(error, plat::Error::withDescription(kErrorDomain, kErrorInsecureService,
                                                       "the avatar service is not an https address"));
    return false;
  }

  plat::Error failure;
  ZXUHttpRequestOperationManager sessionManager;
  const auto sessionOperation =
      sessionManager.GETSynchronous(withoutTrailingSlash(*sessionBase) + "/csession/avatar", {}, &failure);
  if (failure || !sessionOperation) {
    plat::setError(error, failure);
    return false;
  }
  // The upload session: an object whose "path" is a text and "session" a text that is not empty.
  static const AnswerDeclaration sessionAnswer =
      ModelClass::shape("avatar session", AnswerRoot::Object, [](const plat::Value& json, plat::Error*) {
        // Only the session has to be non-empty; an empty "path" text passes this check.
        return json["path"].isString() && json["session"].isString() &&
               !json["session"].stringValue().empty();
      });
  plat::Error refused;
  const plat::Value answer = model_records::answerOf(sessionAnswer, sessionOperation.get(), &refused);
  // These refer into `answer`, so it has to stay alive while they are used; their texts are read
  // only after `refused` has been tested.
  const plat::Value& path = answer["path"];
  const plat::Value& session = answer["session"];
  if (refused) {
    plat::setError(error,
                   plat::Error::withDescription(kErrorDomain, kErrorBadSessionAnswer, "no upload session"));
    return false;
  }

  const std::string id = std::to_string(uid);
  // The folder comes from the session answer, not from getAvatarPathWithUid: path "/p", uid 42 and
  // realm "r1" give "/p/r1/42.jpg". The realm is escaped here too, so it remains a single folder
  // name.
  const std::string filePath =
      isBlank(realm) ? path.stringValue() + "/" + id + ".jpg"
                     : path.stringValue() + "/" + plat::percentEscapePathSegment(*realm) + "/" + id + ".jpg";
  // The session is a server's text: it stays one query value.
  const std::string uploadURL = withoutTrailingSlash(*avatarBase) +
                                "/upload?session=" + plat::percentEscapeQueryValue(session.stringValue());

  ZXUHttpRequestOperationManager uploadManager;
  const auto languageHeaders = vxr_httpRequestHeaderDictionary();
  const auto upload = uploadManager.POSTSynchronous(
      uploadURL, plat::Value::dictionary({{"filePath", filePath}, {"scope", 1}}),
      [&](const plat::HTTPHeaderFields& headers) {
        // The incoming fields are const, so a copy is extended and returned. Just the first
        // language pair is taken, and the emptiness test has to come before begin() is
        // dereferenced.
        plat::HTTPHeaderFields fields = headers;
        if (!languageHeaders.empty())
          fields[languageHeaders.begin()->first] = languageHeaders.begin()->second;
        return fields;
      },
      [&](plat::MultipartFormData& form) {
        form.appendPartWithFileData(avatarData, "file", "fileName", "image/jpeg");
      },
      &failure);
  if (failure) {
    plat::setError(error, failure);
    return false;
  }
  // The service answers the stored file's entry: anything that is no object is no upload done.
  static const AnswerDeclaration storedFile = ModelClass::shape("avatar file", AnswerRoot::Object);
  // The comma expression calls answerOf for its effect on `refused`, then tests that; the parsed
  // value itself is not needed. `refused` is still unset here because the session step returns
  // otherwise, and a null `upload` skips the call.
  if (!upload || (model_records::answerOf(storedFile, upload.get(), &refused), refused)) {
    plat::setError(error,
                   plat::Error::withDescription(kErrorDomain, kErrorBadSessionAnswer, "no uploaded file"));
    return false;
  }
  return true;
}
