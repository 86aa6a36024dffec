#pragma once
// What the organisation and node queries share: the server's list and count calls and the
// ordering by sort descriptors.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/orm/ZXUSortDescriptor.h"
#include "net/ModelJSONAdapter.h"
#include "platform/base/Error.h"
#include "platform/base/Value.h"

class UCOrgNode;
class UCUser;
class VXRCacheDao;

namespace uc_org {

// Whether `a` goes before `b`: numbers by value, anything else by its text.
bool valueLess(const plat::Value& a, const plat::Value& b);

// Orders the models by the descriptors' keys of their JSON form, the first descriptor first; a
// stable sort, so equal models keep the server's order.
template <class T>
void sortModels(std::vector<std::shared_ptr<T>>& models, const std::vector<ZXUSortDescriptor>& descriptors) {
  if (descriptors.empty()) return;
  std::vector<std::pair<plat::Value, std::shared_ptr<T>>> keyed;
  keyed.reserve(models.size());
  for (auto& model : models)
    keyed.emplace_back(model ? model->JSONDictionary() : plat::Value(), model);
  std::stable_sort(keyed.begin(), keyed.end(), [&](const auto& a, const auto& b) {
    for (const auto& descriptor : descriptors) {
      const plat::Value& left = a.first[descriptor.key];
      const plat::Value& right = b.first[descriptor.key];
      if (valueLess(left, right)) return descriptor.ascending;
      if (valueLess(right, left)) return !descriptor.ascending;
    }
    return false;
  });
  for (std::size_t i = 0; i < models.size(); ++i)
    models[i] = std::move(keyed[i].second);
}

template <class T>
std::optional<std::vector<std::shared_ptr<T>>> sorted(std::optional<std::vector<std::shared_ptr<T>>> models,
                                                      const std::vector<ZXUSortDescriptor>& descriptors) {
  if (models) sortModels(*models, descriptors);
  return models;
}

// The list of the access object for the arguments and one page ("__count" the size, "__page"
// the page); rows as the declaration maps them (a shape's: as dictionaries, once each conforms).
// Null with the error on failure.
plat::Value serverList(VXRCacheDao& dao, plat::Value arguments, std::int64_t size, std::uint64_t page,
                       const AnswerDeclaration& modelClass, plat::Error* error);
// The detail of the access object for the arguments.
plat::Value serverDetail(VXRCacheDao& dao, plat::Value arguments, const AnswerDeclaration& modelClass,
                         plat::Error* error);

// Rows to nodes or users; a failed call or conversion answers nothing (the error set).
std::optional<std::vector<std::shared_ptr<UCOrgNode>>> nodesOf(const plat::Value& rows,
                                                               const plat::Error& failure,
                                                               plat::Error* error);
std::optional<std::vector<std::shared_ptr<UCUser>>> usersOf(const plat::Value& rows,
                                                            const plat::Error& failure, plat::Error* error);
// Rows already mapped to a class.
std::optional<std::vector<std::shared_ptr<UCOrgNode>>> mappedNodesOf(const plat::Value& rows,
                                                                     const plat::Error& failure,
                                                                     plat::Error* error);

// A detail's number member as a next-level count: -1 (logged) when the call failed or its answer
// is no object holding the member as a whole number of 0 or more.
std::int64_t countOf(VXRCacheDao& dao, plat::Value arguments, const char* member);

const AnswerDeclaration& orgNodeClass();
// A list answer whose rows are node records, or user records, handed on as dictionaries.
const AnswerDeclaration& orgNodeRows();
const AnswerDeclaration& userRows();

}  // namespace uc_org
