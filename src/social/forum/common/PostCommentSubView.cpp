#include "social/forum/common/PostCommentSubView.h"

#include "platform/ui/Font.h"

namespace {
std::string textOf(const UIForumThreadInfo& reply) {
  return reply.threadInfo.article.value_or(UIForumThreadInfo::kDeletedThreadText);
}
}  // namespace

PostCommentSubView::PostCommentSubView(plat::Rect frame)
    : plat::View(frame), contentLabel_(std::make_shared<plat::Label>()) {
  contentLabel_->setFont(plat::Font::systemFont(kFontSize));
  contentLabel_->setNumberOfLines(0);
  addSubview(contentLabel_);
}

double PostCommentSubView::calculateCellHeightWithCommentInfo(const UIForumThreadInfo& reply) {
  plat::Label measure;
  measure.setFont(contentLabel_->font());
  measure.setNumberOfLines(0);
  measure.setText(textOf(reply));
  return measure.sizeThatFits({frame().width(), 0}).height + kExtraHeight;
}

void PostCommentSubView::drawCellWithCommentInfo(const UIForumThreadInfo& reply) {
  contentLabel_->setText(textOf(reply));
  const double width = frame().width();
  contentLabel_->setFrame({0, 0, width, contentLabel_->sizeThatFits({width, 0}).height});
}
