#pragma once
// The base of the IM access objects: the REST verbs of VXRRestDao, each taking the answer's
// declaration as an ims_answer::Declaration, which has no empty state. These verbs hide the
// base's, so a call that passes no declaration, a null one or a bare class does not compile:
//
//   IMSTagsDao().get(params, ims_answer::page<IMSFriendGroup>("IMSFriendGroup page"), &error);

#include <string>

#include "im/sdk/contacts/IMSAnswerShapes.h"
#include "rest/VXRRestDao.h"

#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Woverloaded-virtual"
#elif defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Woverloaded-virtual"
#endif

class IMSRestDao : public VXRRestDao {
 public:
  using Declaration = ims_answer::Declaration;

  std::string className() const override { return "IMSRestDao"; }

  void getAsynchronous(const plat::Value& params, const Declaration& declared, Success success,
                       Failure failure) {
    VXRRestDao::getAsynchronous(params, declared, std::move(success), std::move(failure));
  }
  plat::Value get(const plat::Value& params, const Declaration& declared, plat::Error* error = nullptr) {
    return VXRRestDao::get(params, declared, error);
  }
  plat::Value get(const std::string& uriTemplate, const plat::Value& params, const Declaration& declared,
                  plat::Error* error = nullptr) {
    return VXRRestDao::get(uriTemplate, params, declared, error);
  }
  void listAsynchronous(const plat::Value& params, const Declaration& declared, Success success,
                        Failure failure) {
    VXRRestDao::listAsynchronous(params, declared, std::move(success), std::move(failure));
  }
  plat::Value list(const plat::Value& params, const Declaration& declared, plat::Error* error = nullptr) {
    return VXRRestDao::list(params, declared, error);
  }
  void postAsynchronous(const plat::Value& body, const plat::Value& params, const Declaration& declared,
                        Success success, Failure failure) {
    VXRRestDao::postAsynchronous(body, params, declared, std::move(success), std::move(failure));
  }
  plat::Value post(const plat::Value& body, const plat::Value& params, const Declaration& declared,
                   plat::Error* error = nullptr) {
    return VXRRestDao::post(body, params, declared, error);
  }
  void putAsynchronous(const plat::Value& body, const plat::Value& params, const Declaration& declared,
                       Success success, Failure failure) {
    VXRRestDao::putAsynchronous(body, params, declared, std::move(success), std::move(failure));
  }
  plat::Value put(const plat::Value& body, const plat::Value& params, const Declaration& declared,
                  plat::Error* error = nullptr) {
    return VXRRestDao::put(body, params, declared, error);
  }
  void patchAsynchronous(const plat::Value& body, const plat::Value& params, const Declaration& declared,
                         Success success, Failure failure) {
    VXRRestDao::patchAsynchronous(body, params, declared, std::move(success), std::move(failure));
  }
  plat::Value patch(const plat::Value& body, const plat::Value& params, const Declaration& declared,
                    plat::Error* error = nullptr) {
    return VXRRestDao::patch(body, params, declared, error);
  }
  void deleteAsynchronous(const plat::Value& params, const Declaration& declared, Success success,
                          Failure failure) {
    VXRRestDao::deleteAsynchronous(params, declared, std::move(success), std::move(failure));
  }
  plat::Value deleteClass(const plat::Value& params, const Declaration& declared,
                          plat::Error* error = nullptr) {
    return VXRRestDao::deleteClass(params, declared, error);
  }
};

#if defined(__clang__)
#pragma clang diagnostic pop
#elif defined(__GNUC__)
#pragma GCC diagnostic pop
#endif
