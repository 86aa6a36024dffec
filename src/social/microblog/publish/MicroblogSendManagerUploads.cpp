// The attachment and vote uploads of the send manager.

#include <filesystem>

#include "contentservice/CSDentry.h"
#include "foundation/ZXULog.h"
#include "foundation/ZXULogMasking.h"
#include "foundation/ZXUOperationManager.h"
#include "social/microblog/common/MicroBlogComponentHelper.h"
#include "social/microblog/common/MicroblogUIImageSession.h"
#include "social/microblog/common/UIImageMicroblog.h"
#include "social/microblog/publish/MicroblogSendManager.h"
#include "social/microblog/service/MicroblogServiceManager.h"
#include "social/microblog/service/MicroblogVoteProtocol.h"

namespace {

using plat::Value;

// The error as the logs may show it: content-service texts can carry a session.
std::string logged(const plat::Error* error) {
  if (!error || (error->domain.empty() && error->code == 0)) return "未知错误";
  return error->domain + " " + std::to_string(error->code) + " " +
         zxu_maskedBody(error->localizedDescription());
}

// Moves a recorded file to its id-named path; the name comes from the server, so a name that is
// not one file-name component leaves the file where it is.
std::optional<std::string> moveTo(const std::string& from, const std::optional<std::string>& to) {
  std::error_code ignored;
  if (!to || from.empty() || !std::filesystem::exists(from, ignored)) return std::nullopt;
  std::filesystem::rename(from, *to, ignored);
  if (ignored) return std::nullopt;
  return to;
}

}  // namespace

void MicroblogSendManager::sendAttaches(const std::vector<MicroblogLocalAttachment>& attaches,
                                        AttachSuccess success, Failure failure) {
  if (attaches.empty()) {
    if (success) success(Value(), Value());
    return;
  }
  const std::uint64_t orgId = orgId_, vOrgId = vOrgId_;
  ZXUOperationQueues::dispatchAsyncGlobalQueue([attaches, success, failure, orgId, vOrgId] {
    plat::Error error;
    auto session = std::make_shared<MicroblogUIImageSession>()->getImageSessionWithUid(
        MicroBlogComponentHelper::currentUid(), orgId, vOrgId, &error);
    if (!session) {
      ZXU_LOG_ERROR("MicroblogSendManager 获取imageSession失败 错误信息：{}", logged(&error));
      ZXUOperationQueues::dispatchAsyncMainQueue([failure] {
        if (failure) failure(MicroBlogComponentHelper::localizedString(kAttachFailedKey));
      });
      return;
    }
    ZXU_LOG_DEBUG("MicroblogSendManager 开始上传附件");
    std::string imageIds;
    Value ids = Value::dictionary(), meta = Value::dictionary(), sizes = Value::dictionary();
    std::shared_ptr<MicroblogAudio> audio;
    std::shared_ptr<MicroblogVideo> video;
    bool ok = true;
    const std::size_t total = attaches.size();
    for (std::size_t index = 0; index < total && ok; ++index) {
      plat::Error uploadError;
      std::shared_ptr<CSDentry> stored;
      const auto& attach = attaches[index];
      if (const auto* v = std::get_if<std::shared_ptr<MicroblogVideo>>(&attach); v && *v) {
        video = *v;
        stored = video->upLoadMicroblogVideoWithImageSession(session, orgId, vOrgId, &uploadError);
        if (stored) {
          ids.set("video", stored->dentryId);
          meta.set("video", stored->inode ? stored->inode->meta : Value());
        }
      } else if (const auto* a = std::get_if<std::shared_ptr<MicroblogAudio>>(&attach); a && *a) {
        audio = *a;
        stored = audio->uploadMicroblogAudioWithImageSession(session, orgId, vOrgId, &uploadError);
        if (stored) {
          ids.set("audio", stored->dentryId);
          meta.set("audio", stored->inode ? stored->inode->meta : Value());
        }
      } else if (const auto* image = std::get_if<plat::Image>(&attach)) {
        stored = upLoadImageWithImagesession(*image, session, "jpg", orgId, vOrgId, &uploadError);
        if (stored) {
          if (!imageIds.empty()) imageIds += ",";
          imageIds += stored->dentryId;
          meta.set(stored->dentryId, "jpg");
          sizes.set(stored->dentryId,
                    Value::dictionary({{"height", image->height()}, {"width", image->width()}}));
        }
      }
      const long position = static_cast<long>(index + 1);
      if (stored && uploadError.code == 0 && uploadError.domain.empty()) {
        ZXU_LOG_DEBUG("MicroblogSendManager 上传 {}/{} 个附件成功", position, total);
      } else {
        ZXU_LOG_ERROR("MicroblogSendManager 上传 {}/{} 个附件失败，错误信息 = {}", position, total,
                      logged(&uploadError));
        ok = false;
      }
    }
    ZXUOperationQueues::dispatchAsyncMainQueue([=]() mutable {
      if (!ok) {
        ZXU_LOG_DEBUG("MicroblogSendManager 附件上传失败");
        if (failure) failure(MicroBlogComponentHelper::localizedString(kAttachFailedKey));
        return;
      }
      ZXU_LOG_DEBUG("MicroblogSendManager 全部附件上传成功");
      if (audio) {
        std::error_code ignored;
        std::filesystem::remove(audio->filePath + ".amr", ignored);
        // The post keeps playing (and re-uploading) its clip from where it now lies.
        if (const auto moved = moveTo(
                audio->filePath, MicroBlogComponentHelper::wavFilePathByName(ids["audio"].stringValue())))
          audio->filePath = *moved;
      }
      if (video) {
        if (const auto moved = moveTo(video->video.filePath,
                                      MicroBlogComponentHelper::videoPathByName(ids["video"].stringValue())))
          video->video.filePath = *moved;
      }
      ids.set("images", imageIds);
      meta.set("imageSize", sizes);
      if (success) success(ids, meta);
    });
  });
}

bool MicroblogSendManager::cheakImageUpload(const std::vector<MicroblogVoteItem>& items) {
  for (const auto& item : items)
    if (!item.dentry_id) return false;
  return true;
}

void MicroblogSendManager::uploadImage(std::shared_ptr<std::vector<MicroblogVoteItem>> items,
                                       std::function<void()> success, Failure failure) {
  std::weak_ptr<MicroblogSendManager> weakSelf = weak_from_this();
  bool started = false;
  for (std::size_t index = 0; index < items->size(); ++index) {
    const auto& item = (*items)[index];
    if (item.dentry_id) continue;
    started = true;
    std::vector<MicroblogLocalAttachment> one;
    one.emplace_back(item.image ? *item.image : plat::Image());
    sendAttaches(
        one,
        [weakSelf, items, index, success](const Value& ids, const Value&) {
          if (!weakSelf.lock()) return;
          (*items)[index].dentry_id = ids["images"].stringValue();
          if (cheakImageUpload(*items) && success) success();
        },
        [failure](const std::string& message) {
          if (failure) failure(message);
        });
  }
  if (!started && success) success();
}

void MicroblogSendManager::sendVoteInfo(const std::optional<MicroblogVoteInfo>& voteInfo, VoteSuccess success,
                                        Failure failure) {
  if (!voteInfo) {
    if (success) success(std::nullopt);
    return;
  }
  // Created already (a resend after a later step failed): the same vote serves again.
  if (voteInfo->vote_id && !voteInfo->vote_id->empty()) {
    if (success) success(voteInfo);
    return;
  }
  const std::uint64_t orgId = orgId_, vOrgId = vOrgId_;
  const auto create = [orgId, vOrgId, success, failure](MicroblogVoteInfo draft) {
    ZXUOperationQueues::dispatchAsyncGlobalQueue([orgId, vOrgId, success, failure, draft] {
      plat::Error error;
      auto created =
          MicroblogServiceManager::currentManager()->voteService()->postVotes(draft, orgId, vOrgId, &error);
      const bool failed = !created || error.code != 0 || !error.domain.empty();
      ZXUOperationQueues::dispatchAsyncMainQueue([=] {
        if (failed) {
          if (failure) failure(MicroBlogComponentHelper::parseError(error));
        } else if (success) {
          success(created);
        }
      });
    });
  };
  if (voteInfo->item_type == 0) {
    create(*voteInfo);
    return;
  }
  auto items = std::make_shared<std::vector<MicroblogVoteItem>>(voteInfo->items);
  auto draft = std::make_shared<MicroblogVoteInfo>(*voteInfo);
  uploadImage(
      items,
      [draft, items, create] {
        draft->items = *items;
        create(*draft);
      },
      failure);
}
