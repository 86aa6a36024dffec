#pragma once
// The base of the post detail page's row handlers. It keeps the forum base's chain (each question
// of a section it does not own goes on unchanged; past the end: no rows, height 0, a plain cell,
// no action) and adds the detail page itself, held weakly, which the handlers read and drive.

#include <memory>

#include "social/forum/common/ForumBaseCellHandler.h"

class PostDetailViewController;

class PostBaseCellHandler : public ForumBaseCellHandler {
 public:
  // initWithController:nextHandler:
  PostBaseCellHandler(const std::shared_ptr<PostDetailViewController>& controller,
                      std::shared_ptr<ForumBaseCellHandler> nextHandler);
  std::string className() const override { return "PostBaseCellHandler"; }

  // The detail page, or nullptr once it has gone.
  std::shared_ptr<PostDetailViewController> detailPage() const { return detailPage_.lock(); }

 private:
  std::weak_ptr<PostDetailViewController> detailPage_;
};
