#pragma once
// The projects an organisation of the user centre belongs to (the first one is used): each with
// its project id and the client id and secret of that project for the account service.

#include <memory>
#include <string>
#include <vector>

#include "elearning/shell/core/ResponeActiveObject.h"

class GetNodeProjectInfoItem : public ResponeActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  std::string project_id() const { return value("project_id").stringValue(); }
  std::string client_id() const { return value("client_id").stringValue(); }
  // Kept in memory only: never logged, never cached.
  std::string client_secret() const { return value("client_secret").stringValue(); }
};

class GetNodeProjectInfoResponse : public ResponeActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  std::vector<std::shared_ptr<GetNodeProjectInfoItem>> items() const;
};
