#pragma once
// The access object of one microblog request: it holds the complete address template of that
// request (base address, resource path with its ${name} placeholders and, when a scope applies,
// the scope query) and inherits everything else (verbs, binding, mapping, errors) from
// VXRRestDao. It lives until the request's callbacks have run.

#include <string>

#include "platform/base/Guarded.h"
#include "rest/VXRRestDao.h"

class MicroblogRestDaoAdapter : public VXRRestDao {
 public:
  explicit MicroblogRestDaoAdapter(std::string resourceURI) { setClientResoucreURI(std::move(resourceURI)); }
  static std::shared_ptr<MicroblogRestDaoAdapter> initVXRRestDaoWithResouceURI(std::string resourceURI) {
    return std::make_shared<MicroblogRestDaoAdapter>(std::move(resourceURI));
  }

  std::string className() const override { return "MicroblogRestDaoAdapter"; }
  std::string resourceURI() const override { return clientResoucreURI(); }

  std::string clientResoucreURI() const { return uri_.get(); }
  void setClientResoucreURI(std::string uri) { uri_.set(std::move(uri)); }

 private:
  plat::Guarded<std::string> uri_;
};
