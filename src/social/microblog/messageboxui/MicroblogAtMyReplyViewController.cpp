/*
 * Supplies the message-box list with comments that mention the user. It requests a page of
 * interaction records, turns the usable ones into pairs of a post id and a row builder, and hands
 * them to the caller's success callback. The raw records are stored through the page's keep
 * callback, and the last of them gives the id from which the next page is asked.
 */
#include "social/microblog/messageboxui/MicroblogAtMyReplyViewController.h"

#include "social/interaction/CmtIrtServiceManager.h"
#include "social/microblog/common/MicroblogMsgBoxCommentInfo.h"
#include "social/microblog/messagebox/MicroblogMessageBoxService.h"
#include "social/microblog/messageboxui/MicroblogMessageBoxCommonCellHandler.h"

void MicroblogAtMyReplyViewController::initCellHandler() {
  setCellHandler(std::make_shared<MicroblogMessageBoxCommonCellHandler>(
      std::dynamic_pointer_cast<plat::ViewController>(plat::Object::shared_from_this()), nullptr));
}

std::uint64_t MicroblogAtMyReplyViewController::unreadKind() const {
  return MicroblogMessageBoxService::kMentionComment;
}

MicroblogMessageBoxBaseViewController::TimeKeys MicroblogAtMyReplyViewController::timeKeys() const {
  return {"微博-查看@我的评论", "微博-查看@我的评论(加载更多)", "微博-查看@我的评论(取计数)"};
}

std::optional<std::uint64_t> MicroblogAtMyReplyViewController::nextMaxId() const {
  // With nothing stored there is no id to continue from. Otherwise the last raw record counts,
  // even one that gave no row: after ids 90, 85 and a skipped 80, the result is 80.
  if (atMyList_.empty()) return std::nullopt;
  return atMyList_.back().interactionID;
}

void MicroblogAtMyReplyViewController::requestPage(std::uint64_t maxId, PageSuccess success,
                                                   Failure failure) {
  const auto service = CmtIrtServiceManager::currentManager()->interactionService();
  if (!service) return;
  std::weak_ptr<MicroblogAtMyReplyViewController> weak =
      std::dynamic_pointer_cast<MicroblogAtMyReplyViewController>(plat::Object::shared_from_this());
  service->getAtMeObjectList(
      kBusinessType, {kObjectType}, maxId, kPageSize, orgId(), vOrgId(),
      [weak, success = std::move(success)](const CmtIrtInterActionList& list) {
        Page page;
        page.countIsZero = list.count == 0;
        // Counted before filtering: 20 records with 3 skipped give a recordCount of 20 but 17
        // entries in records.
        page.recordCount = list.interactionList.size();
        for (const auto& record : list.interactionList) {
          // The order matters, as each test makes the next dereference valid.
          if (record.objectType != kObjectType || !record.comment || !record.comment->objectID ||
              record.comment->objectID->empty())
            continue;
          // The builder owns a copy of the comment because it runs later, once the post is at
          // hand, when the answer's list may be gone.
          page.records.push_back(
              {*record.comment->objectID, [comment = *record.comment](const UIMicroblogInfo::Ptr& post) {
                 auto row = std::make_shared<MicroblogMsgBoxCommentInfo>();
                 row->uiCommentInfo = MicroblogMsgBoxCommentInfo::createInfoWithComment(comment);
                 row->setUiMicroblog(post);
                 return MicroblogMessageBoxBaseViewController::Row(row);
               }});
        }
        // The stored list changes only when keep is called, and is then replaced, not extended.
        page.keep = [weak, records = list.interactionList] {
          if (const auto self = weak.lock()) self->atMyList_ = records;
        };
        success(std::move(page));
      },
      std::move(failure));
}
