/*
 * Loads praises page by page from the interaction service and turns every record into a row
 * builder that waits for the praised post. The raw records are held apart from the rows in
 * praiseMyList_, because the id that continues the list is the praise's own and not the post's.
 */
#include "social/microblog/messageboxui/MicroblogPraiseMyViewController.h"

#include "social/interaction/CmtIrtServiceManager.h"
#include "social/microblog/common/MicroBlogComponentHelper.h"
#include "social/microblog/common/MicroblogMsgBoxInteractionInfo.h"
#include "social/microblog/messagebox/MicroblogMessageBoxService.h"
#include "social/microblog/messageboxui/MicroblogMessageBoxPraiseWeiboCellHandler.h"

void MicroblogPraiseMyViewController::initCellHandler() {
  setCellHandler(std::make_shared<MicroblogMessageBoxPraiseWeiboCellHandler>(
      std::dynamic_pointer_cast<plat::ViewController>(plat::Object::shared_from_this()), nullptr));
}

std::uint64_t MicroblogPraiseMyViewController::unreadKind() const {
  return MicroblogMessageBoxService::kPraise;
}

MicroblogMessageBoxBaseViewController::TimeKeys MicroblogPraiseMyViewController::timeKeys() const {
  return {"微博-查看赞我的消息", "微博-查看赞我的消息(加载更多)", "微博-查看赞我的消息(取计数)"};
}

std::optional<std::uint64_t> MicroblogPraiseMyViewController::nextMaxId() const {
  // No records means no starting point for a further page.
  if (praiseMyList_.empty()) return std::nullopt;
  return praiseMyList_.back().interactionID;
}

void MicroblogPraiseMyViewController::requestPage(std::uint64_t maxId, PageSuccess success, Failure failure) {
  const auto service = CmtIrtServiceManager::currentManager()->interactionService();
  if (!service) return;
  std::weak_ptr<MicroblogPraiseMyViewController> weak =
      std::dynamic_pointer_cast<MicroblogPraiseMyViewController>(plat::Object::shared_from_this());
  const std::string notice = MicroBlogComponentHelper::localizedString(kNoticeKey);
  service->getPraiseMeObjectList(
      kBusinessType, {kObjectType}, maxId, kPageSize, orgId(), vOrgId(),
      [weak, notice, success = std::move(success)](const CmtIrtInterActionList& list) {
        Page page;
        page.countIsZero = list.count == 0;
        page.recordCount = list.interactionList.size();
        // The builder copies the record and the notice, since the list belongs to the callback and
        // may be gone when the post arrives. A record without object id goes in under an empty id.
        for (const auto& record : list.interactionList)
          page.records.push_back(
              {record.objectID.value_or(""), [record, notice](const UIMicroblogInfo::Ptr& post) {
                 auto row = MicroblogMsgBoxInteractionInfo::initWithContentString(notice);
                 row->interactionInfo = record;
                 row->uiMicroblog = post;
                 return MicroblogMessageBoxBaseViewController::Row(row);
               }});
        // Running keep replaces the stored records instead of appending. If one page ends with id
        // 90 and the next with 70, nextMaxId then answers 70. The weak pointer makes it a no-op
        // once the controller is gone.
        page.keep = [weak, records = list.interactionList] {
          if (const auto self = weak.lock()) self->praiseMyList_ = records;
        };
        success(std::move(page));
      },
      std::move(failure));
}
