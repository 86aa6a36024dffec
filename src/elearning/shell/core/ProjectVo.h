#pragma once
// The description of an e-learning project from the job service: its id, name, the path name on
// the web site ("domain") and the web site's host ("web_domain").

#include <string>

#include "elearning/shell/core/ResponeActiveObject.h"

class ProjectVo : public ResponeActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  const plat::Value& id() const { return value("id"); }
  std::string name() const { return value("name").stringValue(); }
  std::string domain() const { return value("domain").stringValue(); }
  std::string web_domain() const { return value("web_domain").stringValue(); }
};
