#pragma once
// A comment with the parsed document of its text.

#include <memory>

#include "platform/base/Object.h"
#include "social/interaction/CmtIrtCommentModels.h"

class QYVDocument;

class UICommentInfo : public plat::Object {
 public:
  std::string className() const override { return "UICommentInfo"; }

  // The comment's text parsed in the comment's scope, with no long-article element.
  static std::shared_ptr<UICommentInfo> initWithCommentInfo(CmtIrtComment comment);

  CmtIrtComment commentInfo;
  std::shared_ptr<QYVDocument> document;
};
