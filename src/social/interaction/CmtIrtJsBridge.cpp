/*
 * Lets a web page create, delete and list comments and read object counters through the native
 * services. Each handler checks its caller and parameters, then starts a service request whose
 * callbacks answer through the page's context. Refused parameters are answered at once with a
 * message and start no request. A result reaches the page as JSON text under "result", a failure
 * as text under "message". The handlers return an empty value in every case, so the context is the
 * sole way back.
 */
#include "social/interaction/CmtIrtJsBridge.h"

#include <optional>
#include <vector>

#include "foundation/categories/ZXUJSONSerialization.h"
#include "rest/NSError+VXRHelper.h"
#include "social/interaction/CmtIrtJSON.h"
#include "social/interaction/CmtIrtServiceManager.h"
#include "web/kit/KQPJSBridgeItem.h"
#include "web/kit/KQPNativeContext.h"

// These names must match those in classSelectors letter for letter, colons included. A new page
// method needs an entry in both places.
const KQPJSProtocol CmtIrtJsInterface{
    "CmtIrtJsInterface",
    {"createComment:param:", "deleteComment:param:", "getCommentList:param:", "getObjectCounterList:param:"},
    {},
    {}};

namespace {

using Context = std::shared_ptr<KQPNativeContext>;

void answerFailure(const Context& context, const plat::Error& error) {
  context->fail(CmtIrtJsBridge::failureDictionary(error));
}
// For parameters refused here, where no Error exists. It uses the same "message" key as
// answerFailure, so the page handles one shape.
void answerMessage(const Context& context, const std::string& message) {
  context->fail(plat::Value::dictionary({{"message", message}}));
}

template <class M>
void answerModel(const Context& context, const M& model) {
  // The model goes through its own field table into a JSON value and then into text. If that last
  // step fails, the page gets the failure instead of a result, so one answer is given either way.
  const plat::Value json = M::fields().write(model);
  plat::Error error;
  const std::string text = zxu_jsonRepresentationWithError(json, &error);
  if (error) {
    answerFailure(context, error);
    return;
  }
  context->success(plat::Value::dictionary({{"result", text}}));
}

template <class M>
cmtirt::Success<M> successFor(const Context& context) {
  // The context is captured by value, so this shared pointer keeps it alive until the callback is
  // released, even if the handler returned long before.
  return [context](const M& model) { answerModel(context, model); };
}
cmtirt::Failure failureFor(const Context& context) {
  return [context](const plat::Error& error) { answerFailure(context, error); };
}

// A missing member counts as 0; anything but a non-negative whole number is refused.
std::optional<std::uint64_t> unsignedMember(const plat::Value& param, const std::string& key) {
  const plat::Value& value = param[key];
  // An explicit null is treated like a missing member.
  if (value.isNull()) return 0;
  // Booleans are refused explicitly, so true does not pass as 1.
  if (!value.isInteger() || value.isBool()) return std::nullopt;
  // The sign test is skipped for the UInt type, which has no negative values and may hold numbers
  // beyond the signed range. For the rest, 7 passes and -7 is refused.
  if (value.type() != plat::Value::Type::UInt && value.integerValue() < 0) return std::nullopt;
  return value.unsignedLongLongValue();
}
// Missing or null gives an empty text, while a value of another kind gives nullopt: the number 12
// is refused, not turned into "12".
std::optional<std::string> textMember(const plat::Value& param, const std::string& key) {
  const plat::Value& value = param[key];
  if (value.isNull()) return std::string();
  if (const std::string* text = value.asString()) return *text;
  return std::nullopt;
}

struct Organisation {
  std::uint64_t orgId = 0;
  std::uint64_t vOrgId = 0;
};
// Missing ids become 0 and 0, the same values the plain service forms use. nullopt therefore means
// that at least one id was present but of the wrong kind.
std::optional<Organisation> organisationOf(const plat::Value& param) {
  const auto orgId = unsignedMember(param, "orgId");
  const auto vOrgId = unsignedMember(param, "vOrgId");
  if (!orgId || !vOrgId) return std::nullopt;
  return Organisation{*orgId, *vOrgId};
}

// key may name several members joined with "&", as in "invalid params:orgId&vOrgId".
std::string wrongKind(const std::string& key) {
  return "invalid params:" + key;
}

}  // namespace

const plat::SelectorTable& CmtIrtJsBridge::classSelectors() {
  // Built once and shared by later calls. It maps each selector name to the member function that
  // handles it.
  static const auto table = plat::SelectorTable::of<CmtIrtJsBridge>(
      nullptr, {
                   {"createComment:param:", &CmtIrtJsBridge::createComment},
                   {"deleteComment:param:", &CmtIrtJsBridge::deleteComment},
                   {"getCommentList:param:", &CmtIrtJsBridge::getCommentList},
                   {"getObjectCounterList:param:", &CmtIrtJsBridge::getObjectCounterList},
               });
  return table;
}

plat::Value CmtIrtJsBridge::registrationParams() {
  // Every call makes a new bridge object, and the returned value holds the shared pointer to it.
  return plat::Value::dictionary(
      {{KQPJSBridgeItem::kNameKey, kName},
       {KQPJSBridgeItem::kObjectKey, plat::Value(std::make_shared<CmtIrtJsBridge>())}});
}

plat::Value CmtIrtJsBridge::failureDictionary(const plat::Error& error) {
  // Error details taken from the error come first, and the localized description is the fallback.
  // The details are themselves written as JSON text, so "message" can hold either JSON or a plain
  // sentence.
  if (const auto body = vxr_VQJErrorInfo(error))
    return plat::Value::dictionary({{"message", zxu_jsonRepresentation(body->toJSONValue())}});
  return plat::Value::dictionary({{"message", error.localizedDescription()}});
}

plat::Value CmtIrtJsBridge::createComment(const plat::Value& caller, const plat::Value& param) {
  const auto context = caller.as<KQPNativeContext>();
  // Without a context there is nobody to answer, so the call ends silently and nothing is
  // requested.
  if (!context) return {};
  CmtIrtPostComment comment;
  plat::Error error;
  // A failed read is answered with the mapping's error, which names the member at fault, and the
  // organisation ids are then not looked at.
  if (!cmtirt_json::read(CmtIrtPostComment::fields(), param, comment, &error)) {
    answerFailure(context, error);
    return {};
  }
  // The ids are taken from the same parameter object as the comment, under "orgId" and "vOrgId".
  const auto organisation = organisationOf(param);
  if (!organisation) {
    answerMessage(context, wrongKind("orgId&vOrgId"));
    return {};
  }
  CmtIrtServiceManager::currentManager()->commentService()->createComment(
      comment, organisation->orgId, organisation->vOrgId, successFor<CmtIrtComment>(context),
      failureFor(context));
  return {};
}

plat::Value CmtIrtJsBridge::deleteComment(const plat::Value& caller, const plat::Value& param) {
  const auto context = caller.as<KQPNativeContext>();
  if (!context) return {};
  const auto commentID = textMember(param, "comment_id");
  const auto organisation = organisationOf(param);
  if (!commentID || !organisation) {
    // If both are wrong, the comment id is the one reported.
    answerMessage(context, wrongKind(!commentID ? "comment_id" : "orgId&vOrgId"));
    return {};
  }
  CmtIrtServiceManager::currentManager()->commentService()->deleteComment(
      *commentID, organisation->orgId, organisation->vOrgId, successFor<CmtIrtComment>(context),
      failureFor(context));
  return {};
}

plat::Value CmtIrtJsBridge::getCommentList(const plat::Value& caller, const plat::Value& param) {
  const auto context = caller.as<KQPNativeContext>();
  if (!context) return {};
  const auto bizType = textMember(param, "biz_type");
  const auto objectID = textMember(param, "object_id");
  const auto maxID = unsignedMember(param, "max_cmt_id");
  const auto size = unsignedMember(param, "size");
  const auto organisation = organisationOf(param);
  // One message covers all the members, so it does not tell the page which of them was refused.
  // Absent members pass as empty texts or 0.
  if (!bizType || !objectID || !maxID || !size || !organisation) {
    answerMessage(context, wrongKind("biz_type&object_id&max_cmt_id&size&orgId&vOrgId"));
    return {};
  }
  CmtIrtServiceManager::currentManager()->commentService()->getCommentList(
      *bizType, *objectID, *maxID, static_cast<std::size_t>(*size), organisation->orgId, organisation->vOrgId,
      successFor<CmtIrtCommentList>(context), failureFor(context));
  return {};
}

plat::Value CmtIrtJsBridge::getObjectCounterList(const plat::Value& caller, const plat::Value& param) {
  const auto context = caller.as<KQPNativeContext>();
  if (!context) return {};
  const auto bizType = textMember(param, "biz_type");
  const auto objectType = textMember(param, "object_type");
  const auto organisation = organisationOf(param);
  const plat::Value& ids = param["object_ids"];
  std::vector<std::string> objectIDs;
  // Unlike the other members, object_ids has no default: a missing or null value is no array and
  // is refused. An empty array passes.
  bool idsRead = ids.isArray();
  for (const auto& id : ids.arrayItems()) {
    if (!id.isString()) {
      // One element that is not a text spoils the whole list: ["a", 5, "b"] is refused and no
      // request goes out for "a".
      idsRead = false;
      break;
    }
    objectIDs.push_back(*id.asString());
  }
  // Stays unset when the page gives no selection, which keeps that case distinct from an empty
  // text.
  std::optional<std::string> selection;
  const plat::Value& select = param["select"];
  if (select.isString()) selection = *select.asString();
  // All checks are gathered here so that one answer is sent however many members are wrong. A null
  // or missing select is accepted; one that is neither null nor a text is refused.
  if (!bizType || !objectType || !organisation || !idsRead || (!select.isNull() && !select.isString())) {
    answerMessage(context, wrongKind("biz_type&object_type&object_ids&select&orgId&vOrgId"));
    return {};
  }
  CmtIrtServiceManager::currentManager()->counterService()->getObjectCounterListNew(
      *bizType, *objectType, objectIDs, selection, organisation->orgId, organisation->vOrgId,
      successFor<CmtIrtObjectCounterList>(context), failureFor(context));
  return {};
}
