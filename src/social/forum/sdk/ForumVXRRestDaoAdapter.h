#pragma once
// The access object of one forum request: it holds the complete address template of that
// request (base address and resource path with its ${name} placeholders) and inherits
// everything else (verbs, binding, signing, errors) from VXRRestDao. It lives until the
// request's callbacks have run.

#include <memory>
#include <string>

#include "platform/base/Guarded.h"
#include "rest/VXRRestDao.h"

class ForumVXRRestDaoAdapter : public VXRRestDao {
 public:
  explicit ForumVXRRestDaoAdapter(std::string resourceURI) { setClientResoucreURI(std::move(resourceURI)); }
  static std::shared_ptr<ForumVXRRestDaoAdapter> initVXRRestDaoWithResouceURI(std::string resourceURI) {
    return std::make_shared<ForumVXRRestDaoAdapter>(std::move(resourceURI));
  }

  std::string className() const override { return "ForumVXRRestDaoAdapter"; }
  std::string resourceURI() const override { return clientResoucreURI(); }

  std::string clientResoucreURI() const { return uri_.get(); }
  void setClientResoucreURI(std::string uri) { uri_.set(std::move(uri)); }

 private:
  plat::Guarded<std::string> uri_;
};
