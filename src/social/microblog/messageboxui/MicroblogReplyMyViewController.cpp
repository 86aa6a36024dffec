/*
 * Loads comments addressed to the user page by page and pairs each comment with the id of the post
 * it belongs to, leaving a builder that makes the row once that post is known. The position for
 * the next page is read back from the rows already shown, so no separate list of comments is kept
 * here.
 */
#include "social/microblog/messageboxui/MicroblogReplyMyViewController.h"

#include "social/interaction/CmtIrtServiceManager.h"
#include "social/microblog/common/MicroblogMsgBoxCommentInfo.h"
#include "social/microblog/messagebox/MicroblogMessageBoxService.h"
#include "social/microblog/messageboxui/MicroblogMessageBoxCommonCellHandler.h"

void MicroblogReplyMyViewController::initCellHandler() {
  setCellHandler(std::make_shared<MicroblogMessageBoxCommonCellHandler>(
      std::dynamic_pointer_cast<plat::ViewController>(plat::Object::shared_from_this()), nullptr));
}

std::uint64_t MicroblogReplyMyViewController::unreadKind() const {
  return MicroblogMessageBoxService::kCommentAndReply;
}

std::optional<std::uint64_t> MicroblogReplyMyViewController::nextMaxId() const {
  if (!dataArray() || dataArray()->empty()) return std::nullopt;
  // The rows are held by a base type, so the cast can fail. A last row of another type, or one
  // without comment info, gives no position instead of a wrong one.
  const auto last = std::dynamic_pointer_cast<MicroblogMsgBoxCommentInfo>(dataArray()->back());
  if (!last || !last->uiCommentInfo) return std::nullopt;
  return last->uiCommentInfo->commentInfo.commentID;
}

void MicroblogReplyMyViewController::requestPage(std::uint64_t maxId, PageSuccess success, Failure failure) {
  const auto service = CmtIrtServiceManager::currentManager()->commentService();
  if (!service) return;
  service->getReplyMeCommentList(
      kBusinessType, maxId, kPageSize, orgId(), vOrgId(),
      [success = std::move(success)](const CmtIrtCommentList& list) {
        Page page;
        // This flag comes from the count the server reports, not from the number of comments
        // received. With a count of 12 and an empty list, countIsZero is false while recordCount
        // is 0.
        page.countIsZero = list.count == 0;
        page.recordCount = list.commentList.size();
        for (const auto& comment : list.commentList)
          page.records.push_back({comment.objectID.value_or(""), [comment](const UIMicroblogInfo::Ptr& post) {
                                    auto row = std::make_shared<MicroblogMsgBoxCommentInfo>();
                                    row->uiCommentInfo =
                                        MicroblogMsgBoxCommentInfo::createInfoWithComment(comment);
                                    row->setUiMicroblog(post);
                                    return MicroblogMessageBoxBaseViewController::Row(row);
                                  }});
        success(std::move(page));
      },
      std::move(failure));
}
