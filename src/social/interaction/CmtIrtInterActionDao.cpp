/*
 * Describes the interaction requests and passes them to the inherited request, which is told the
 * model for the answer through its template argument. A description holds the address template,
 * the verb, the parameters, the names of the path values and, for posts, a body. The methods are
 * const and the class adds no state, so calls do not depend on one another or on their order.
 */
#include "social/interaction/CmtIrtInterActionDao.h"

namespace {
// Path values come before the question mark and are the ones named in the request's list; the
// paging values after it are not named there. This template alone among the three lists has
// $select.
constexpr const char* kObjectListTemplate =
    "interactions/object_irt_list/${irt_type}/${biz_type}/${object_type}/${object_id}"
    "?min_irt_id=${min_irt_id}&max_irt_id=${max_irt_id}&$limit=${$limit}&$count=${$count}&$select=${$select}";
// Differs from the next template in one path part, byme against tome: interactions the user made
// against those the user received. Keep the paging parts of the two in step.
constexpr const char* kFromUserListTemplate =
    "interactions/user_irt_list/byme/${irt_type}/${biz_type}/${uid}"
    "?min_irt_id=${min_irt_id}&max_irt_id=${max_irt_id}&$limit=${$limit}&$count=${$count}";
constexpr const char* kToUserListTemplate =
    "interactions/user_irt_list/tome/${irt_type}/${biz_type}/${uid}"
    "?min_irt_id=${min_irt_id}&max_irt_id=${max_irt_id}&$limit=${$limit}&$count=${$count}";
// Builds the body shared by the two user lists. The types "a" and "b" give {"object_types": ["a",
// "b"]}.
plat::Value objectTypesBody(const std::vector<std::string>& objectTypes) {
  // Starting from an array keeps the key present with an empty array when no types are given.
  plat::Value types = plat::Value::array();
  for (const auto& type : objectTypes)
    types.push_back(type);
  return plat::Value::dictionary({{"object_types", types}});
}
}  // namespace

void CmtIrtInterActionDao::createInterAction(const CmtIrtPostInterAction& interaction, std::uint64_t orgId,
                                             std::uint64_t vOrgId, cmtirt::Success<CmtIrtInterAction> success,
                                             cmtirt::Failure failure) const {
  // The address has no placeholders, so the parameters and the list of path names are empty and
  // everything travels in the body. The body is written before request is entered, so the caller's
  // interaction is not needed after this call returns.
  request<CmtIrtInterAction>({"互动SDK-新增互动接口",
                              "interactions",
                              "POST",
                              plat::Value::dictionary(),
                              {},
                              CmtIrtPostInterAction::fields().write(interaction)},
                             orgId, vOrgId, std::move(success), std::move(failure));
}

void CmtIrtInterActionDao::deleteInterAction(const plat::Value& params, std::uint64_t orgId,
                                             std::uint64_t vOrgId, cmtirt::Success<CmtIrtInterAction> success,
                                             cmtirt::Failure failure) const {
  // The four path values together identify what is deleted, so all four are named in the list, and
  // there is no body.
  request<CmtIrtInterAction>({"互动SDK-取消互动接口",
                              "interactions/${irt_type}/${biz_type}/${object_type}/${object_id}",
                              "DELETE",
                              params,
                              {"irt_type", "biz_type", "object_type", "object_id"}},
                             orgId, vOrgId, std::move(success), std::move(failure));
}

void CmtIrtInterActionDao::getObjectInterActionList(const plat::Value& params, std::uint64_t orgId,
                                                    std::uint64_t vOrgId,
                                                    cmtirt::Success<CmtIrtInterActionList> success,
                                                    cmtirt::Failure failure) const {
  // The three-part user lists name uid where this one names object_type and object_id, so their
  // parameter dictionaries are not interchangeable.
  request<CmtIrtInterActionList>({"互动SDK-获取对象的互动列表接口",
                                  kObjectListTemplate,
                                  "GET",
                                  params,
                                  {"irt_type", "biz_type", "object_type", "object_id"}},
                                 orgId, vOrgId, std::move(success), std::move(failure));
}

void CmtIrtInterActionDao::getFromUserInterActionList(const std::vector<std::string>& objectTypes,
                                                      const plat::Value& params, std::uint64_t orgId,
                                                      std::uint64_t vOrgId,
                                                      cmtirt::Success<CmtIrtInterActionList> success,
                                                      cmtirt::Failure failure) const {
  // A read sent as POST because the object types go in the body. The paging values still go in the
  // query, so params and objectTypes are passed separately.
  request<CmtIrtInterActionList>({"互动SDK-获取用户发起的互动列表接口",
                                  kFromUserListTemplate,
                                  "POST",
                                  params,
                                  {"irt_type", "biz_type", "uid"},
                                  objectTypesBody(objectTypes)},
                                 orgId, vOrgId, std::move(success), std::move(failure));
}

void CmtIrtInterActionDao::getFromUserAtList(const plat::Value& params, std::uint64_t orgId,
                                             std::uint64_t vOrgId, cmtirt::Success<CmtIrtUidList> success,
                                             cmtirt::Failure failure) const {
  // The answer is a list of user ids, not of interactions. It is limited by size and has no
  // min_irt_id or max_irt_id, so params made for the interaction lists lack the value used here.
  request<CmtIrtUidList>(
      {"互动SDK-获取用户AT的用户列表接口",
       "interactions/to_user_list/byme/${irt_type}/${biz_type}/${uid}?size=${size}&$count=${$count}",
       "GET",
       params,
       {"irt_type", "biz_type", "uid"}},
      orgId, vOrgId, std::move(success), std::move(failure));
}

void CmtIrtInterActionDao::getToUserInterActionList(const std::vector<std::string>& objectTypes,
                                                    const plat::Value& params, std::uint64_t orgId,
                                                    std::uint64_t vOrgId,
                                                    cmtirt::Success<CmtIrtInterActionList> success,
                                                    cmtirt::Failure failure) const {
  // Takes the same parameters and body as the from-user list; the template and the request name
  // are what differ. A change to the path names or the body belongs in both.
  request<CmtIrtInterActionList>({"互动SDK-获取用户接收的互动列表接口",
                                  kToUserListTemplate,
                                  "POST",
                                  params,
                                  {"irt_type", "biz_type", "uid"},
                                  objectTypesBody(objectTypes)},
                                 orgId, vOrgId, std::move(success), std::move(failure));
}
