#pragma once
// How the services hand an answer to their typed callbacks: the records mapped by the REST
// layer (one, one or none, a list) or a raw answer the service reads itself. A mapping failure
// goes to the failure callback; the callbacks run where the answer arrived (the main queue).

#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/base/Error.h"
#include "platform/base/Value.h"
#include "social/microblog/service/MicroblogModelFields.h"
#include "social/microblog/service/MicroblogServiceTypes.h"

namespace mb_deliver {

using Answer = std::function<void(const plat::Value& answer)>;

// An error as the log lines show it.
inline std::string describe(const plat::Error& error) {
  std::ostringstream text;
  text << error;
  return text.str();
}

// One mapped record.
template <class M>
Answer one(MicroblogSuccess<M> success, MicroblogFailure failure) {
  return [success = std::move(success), failure = std::move(failure)](const plat::Value& mapped) {
    plat::Error error;
    if (auto record = mb_model::answerOne<M>(mapped, &error)) {
      if (success) success(*record);
    } else if (failure) {
      failure(error);
    }
  };
}

// One mapped record, or none for an empty answer.
template <class M>
Answer optional(MicroblogSuccess<std::optional<M>> success, MicroblogFailure failure) {
  return [success = std::move(success), failure = std::move(failure)](const plat::Value& mapped) {
    if (mapped.isNull()) {
      if (success) success(std::nullopt);
      return;
    }
    plat::Error error;
    if (auto record = mb_model::answerOne<M>(mapped, &error)) {
      if (success) success(record);
    } else if (failure) {
      failure(error);
    }
  };
}

// The mapped records (an empty answer is an empty list).
template <class M>
Answer list(MicroblogSuccess<std::vector<M>> success, MicroblogFailure failure) {
  return [success = std::move(success), failure = std::move(failure)](const plat::Value& mapped) {
    plat::Error error;
    if (auto records = mb_model::answerList<M>(mapped, &error)) {
      if (success) success(*records);
    } else if (failure) {
      failure(error);
    }
  };
}

// A raw answer read by the record's table; an answer that does not read fails with the
// decoding error (a page that cannot be read is no empty page). `onError` sees that error
// first (a log line), when given.
template <class M, class Then>
Answer raw(Then then, MicroblogFailure failure, std::function<void(const plat::Error&)> onError = {}) {
  return [then = std::move(then), failure = std::move(failure),
          onError = std::move(onError)](const plat::Value& json) {
    plat::Error error;
    if (auto record = M::fromJSONDictionary(json, &error)) {
      then(std::move(*record));
      return;
    }
    if (onError) onError(error);
    if (failure) failure(error);
  };
}

// The record itself to a success callback of that record.
template <class M>
Answer rawRecord(MicroblogSuccess<M> success, MicroblogFailure failure,
                 std::function<void(const plat::Error&)> onError = {}) {
  return raw<M>(
      [success = std::move(success)](M record) {
        if (success) success(record);
      },
      std::move(failure), std::move(onError));
}

}  // namespace mb_deliver
