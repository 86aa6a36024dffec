#pragma once
// Small helpers the course models share: path segments, typed lists out of response values, the
// two calls that two models send, and the learner of the study-record calls.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Value.h"

namespace appfw {
class MessageResponder;
}
class RequestActiveObject;

namespace course_model {

// One path segment: ids and texts from answers or callers can never add segments or a query.
std::string segment(std::string_view text);
std::string segment(std::int64_t number);

// The project id of the configuration, as one path segment.
std::string projectSegment();

// The elements of a list value that are objects of T (others are dropped).
template <class T>
std::vector<std::shared_ptr<T>> objectsOf(const plat::Value& list) {
  std::vector<std::shared_ptr<T>> out;
  for (const auto& element : list.arrayItems())
    if (auto object = element.as<T>()) out.push_back(std::move(object));
  return out;
}

// The calls of a target's progress and of a course's catalogue tree, which two models each send
// (the course model under names its observers tell apart).
void sendProgressCall(const std::shared_ptr<appfw::MessageResponder>& responder, std::int64_t targetId,
                      const std::string& responseClass);
void sendCatalogAllCall(const std::shared_ptr<appfw::MessageResponder>& responder, std::int64_t targetId,
                        std::int64_t courseId, const std::string& responseClass);

// The learner parameter of the study-record calls: "queryUserid" = the user id when there is
// one, else "uid" = the external id when there is one, else none.
void addLearner(RequestActiveObject& request, const std::string& userId, const std::string& thirdId);
// The same choice as a cache-key part ("queryUserid=<id>", "uid=<id>" or ""), so one learner's
// record never replaces another's.
std::string learnerKeyPart(const std::string& userId, const std::string& thirdId);

}  // namespace course_model
