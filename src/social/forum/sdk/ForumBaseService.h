#pragma once
// The base of the six forum services and the request frame every operation follows. A service
// keeps no per-call state; everything a request needs lives in it.
//
// One request: begin the operation's timing label; address = the current forum base address
// and the operation's path template; send through a ForumVXRRestDaoAdapter made for that
// address; when the answer or the failure is in, end the label with the adapter's template
// (placeholders, no bound values) and 1000 ms, then call the caller's block on the main queue.
//
// Required path values: an operation whose address names an object checks them first. An empty
// value, or "." or "..", would shorten the address to another resource ("posts/" with no id is
// the post collection), so such a call sends nothing and fails with kErrorDomain, code
// kErrorInvalidArgument: on the main queue, or through the error of a synchronous form. The
// server defines no client codes; this one is the client's own.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "net/ModelJSONAdapter.h"
#include "platform/base/Error.h"
#include "platform/base/Object.h"
#include "platform/base/Value.h"
#include "social/forum/sdk/ForumBaseModel.h"

namespace forum {
template <class R>
using Success = std::function<void(const R& result)>;
using Failure = std::function<void(const plat::Error& error)>;
}  // namespace forum

class ForumBaseService : public plat::Object {
 public:
  static constexpr const char* kErrorDomain = "ForumErrorDomain";
  static constexpr long long kErrorInvalidArgument = 400;
  static constexpr std::uint64_t kSlowThresholdMs = 1000;
  // The limit a cursor list sends for size 0.
  static constexpr std::uint32_t kDefaultLimit = 20;

  std::string className() const override { return "ForumBaseService"; }

  static plat::Error argumentError(const std::string& name);
  // The signed-in user's uid, read anew at every call; 0 when nobody is signed in.
  static std::uint64_t currentUid();

 protected:
  enum class Verb { Get, Post, Put, Delete };
  struct Request {
    std::string timeKey;  // empty: no timing record
    std::string path;     // after the base address, with ${name} placeholders
    plat::Value bind = plat::Value::dictionary();
    std::vector<std::string> required = {};  // path values that must be given
  };
  // What a request reads of its answer: the shape the request layer checks before anything
  // here runs, and the reading of an answer of that shape.
  struct Answer {
    AnswerDeclaration declared;
    std::function<void(const plat::Value& json)> read;
  };

  // The decoded answer to `answer`, an error unchanged to `failure` (an answer not of the
  // declared shape among them), on the main queue.
  void sendAsync(Verb verb, Request request, const plat::Value& body, Answer answer,
                 forum::Failure failure) const;
  // The decoded answer of the `declared` shape, or null with the error (when the caller gave a
  // slot). Never on the main queue: nothing would deliver the answer there.
  plat::Value sendSync(Verb verb, Request request, const plat::Value& body, const AnswerDeclaration& declared,
                       plat::Error* error) const;

  // The shape of an answer that is one M, and of one that is rows of M (a list, or an object
  // whose "items" is the list): every record reads by M's field table.
  template <class M>
  static const AnswerDeclaration& recordOf() {
    static const AnswerDeclaration declared = ModelClass::shape(
        M::fields().modelName(), AnswerRoot::Object, [](const plat::Value& json, plat::Error* error) {
          return forum_model::fromJSON<M>(json, error).has_value();
        });
    return declared;
  }
  template <class M>
  static const AnswerDeclaration& rowsOf() {
    static const AnswerDeclaration declared = ModelClass::shape(
        M::fields().modelName(), AnswerRoot::List, [](const plat::Value& json, plat::Error* error) {
          return forum_model::fromJSON<M>(json, error).has_value();
        });
    return declared;
  }

  // Calls `failure` with the error on the main queue (a refused call still answers once).
  static void failLater(const forum::Failure& failure, plat::Error error);
  static std::optional<std::string> missingValue(const Request& request);

  static plat::Value number(std::uint64_t value) {
    return plat::Value(static_cast<unsigned long long>(value));
  }
  static const char* countText(bool isneedcount) { return isneedcount ? "true" : "false"; }
  static std::uint32_t limitOf(std::uint32_t size) { return size == 0 ? kDefaultLimit : size; }
  // The arguments of a page-style list: page and size unchanged, "count" "true" or "false".
  static plat::Value pageBind(bool isneedcount, std::uint32_t page, std::uint32_t size) {
    return plat::Value::dictionary(
        {{"page", plat::Value(page)}, {"size", plat::Value(size)}, {"count", countText(isneedcount)}});
  }

  // An answer read as one M; one that is not one (no body, null, another root, a member of
  // another kind) fails before this.
  template <class M>
  static Answer one(forum::Success<M> success, forum::Failure failure) {
    return {recordOf<M>(),
            [success = std::move(success), failure = std::move(failure)](const plat::Value& json) {
              plat::Error error;
              if (auto model = forum_model::fromJSON<M>(json, &error)) {
                if (success) success(*model);
              } else if (failure) {
                failure(error);
              }
            }};
  }
  // The items of a list answer {"total", "count", "items"} read as the wrapper L; an answer
  // that is not one fails before this.
  template <class L>
  static Answer items(forum::Success<std::optional<std::vector<typename L::ItemType>>> success) {
    return {recordOf<L>(), [success = std::move(success)](const plat::Value& json) {
              auto list = forum_model::fromJSON<L>(json);
              if (success) success(list ? std::optional(std::move(list->items)) : std::nullopt);
            }};
  }
  // An answer read as rows of M (forum_model::rowsFromJSON); one that is not fails before this.
  template <class M>
  static Answer rows(forum::Success<std::vector<M>> success, forum::Failure failure) {
    return {rowsOf<M>(),
            [success = std::move(success), failure = std::move(failure)](const plat::Value& json) {
              plat::Error error;
              if (auto models = forum_model::rowsFromJSON<M>(json, &error)) {
                if (success) success(*models);
              } else if (failure) {
                failure(error);
              }
            }};
  }
};
