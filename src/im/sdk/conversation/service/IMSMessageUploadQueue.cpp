/*
 * Drives pending messages one at a time through a flush cycle on a serial queue. A flush takes the
 * front entry as working_, runs the upload step for its type, then hands it on, drops it or fails
 * it; each of those ends in removeMessage, which schedules the next flush. An entry stays in
 * uploadCache_ while it is worked on. mutex_ guards uploadCache_, working_ and withdrawn_ and is
 * released before uploads, database writes and hand-over, so a withdrawal can arrive during an
 * upload and is noticed when the attempt ends.
 */
#include "im/sdk/conversation/service/IMSMessageUploadQueue.h"

#include <algorithm>

#include "foundation/ZXUWriteAnswer.h"
#include "im/sdk/conversation/IMSAudioMessage.h"
#include "im/sdk/conversation/IMSFile.h"
#include "im/sdk/conversation/IMSFileMessage.h"
#include "im/sdk/conversation/IMSFolderMessage.h"
#include "im/sdk/conversation/IMSLinkMessage.h"
#include "im/sdk/conversation/IMSPictureCoupleFile.h"
#include "im/sdk/conversation/IMSPictureMessage.h"
#include "im/sdk/conversation/IMSRichMessage.h"
#include "im/sdk/conversation/IMSVideoMessage.h"
#include "im/sdk/conversation/service/ConversationCoreMessageHandle.h"
#include "im/sdk/conversation/service/IMSConversation.h"
#include "im/sdk/core/util/IMCoreLog.h"
#include "im/sdk/db/IMMessageDB.h"
#include "im/sdk/shared/IMMessageDispatcher.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/notify/Reachability.h"

namespace {

// A missing pair or origin picture counts as a failed upload, so a caller for which the picture is
// optional has to test for it first.
bool uploadPicturePair(const std::shared_ptr<IMSPictureCoupleFile>& pair) {
  return pair && pair->originPicture && pair->originPicture->upload();
}

bool reachable() {
  return plat::Reachability::shared()->isReachable();
}

}  // namespace

std::shared_ptr<IMSMessageUploadQueue> IMSMessageUploadQueue::create() {
  std::shared_ptr<IMSMessageUploadQueue> queue(new IMSMessageUploadQueue());
  std::weak_ptr<IMSMessageUploadQueue> weak = queue;
  // Registered here and not in the constructor, because a weak pointer to the queue exists only
  // once a shared_ptr owns it. The block holds it weakly, so it does not keep the queue alive.
  plat::NotificationCenter::defaultCenter()->addObserver(
      queue, plat::Reachability::kDidChangeNotification, [weak](const plat::Notification& notification) {
        if (auto self = weak.lock())
          self->reachabilityChanged(notification.userInfo[plat::Reachability::kStatusKey].intValue());
      });
  return queue;
}

IMSMessageUploadQueue::IMSMessageUploadQueue() : uploadQueue_(plat::DispatchQueue::serial(kQueueLabel)) {}

IMSMessageUploadQueue::~IMSMessageUploadQueue() {
  plat::NotificationCenter::defaultCenter()->removeObserver(this);
}

void IMSMessageUploadQueue::sendMessage(const IMSMessage::Ptr& message) {
  if (!message) return;
  uploadQueue_->async([weak = weak_from_this(), message] {
    auto self = weak.lock();
    if (!self) return;
    {
      std::lock_guard lock(self->mutex_);
      self->uploadCache_.push_back(message);
    }
    self->flushUploadCache();
  });
}

void IMSMessageUploadQueue::withdraw(const IMSMessage::Ptr& message) {
  if (!message) return;
  std::lock_guard lock(mutex_);
  // Matches the same object or an equal one, so the caller may pass another copy of the message.
  auto same = [&](const IMSMessage::Ptr& m) { return m == message || m->isEqual(*message); };
  // The message in progress is only marked; its entry stays until the worker reads the mark and
  // calls removeMessage.
  if (working_ && same(working_)) withdrawn_.insert(working_.get());
  std::erase_if(uploadCache_, [&](const IMSMessage::Ptr& m) { return m != working_ && same(m); });
}

void IMSMessageUploadQueue::withdrawConversation(const std::string& conversationId) {
  std::lock_guard lock(mutex_);
  if (working_ && working_->conversationId == conversationId) withdrawn_.insert(working_.get());
  std::erase_if(uploadCache_, [&](const IMSMessage::Ptr& m) {
    return m != working_ && m->conversationId == conversationId;
  });
}

// Reading the mark also clears it, so a second call for the same withdrawal returns false.
bool IMSMessageUploadQueue::takeWithdrawn(const IMSMessage::Ptr& message) {
  std::lock_guard lock(mutex_);
  return withdrawn_.erase(message.get()) > 0;
}

std::vector<IMSMessage::Ptr> IMSMessageUploadQueue::uploadCache() const {
  std::lock_guard lock(mutex_);
  return uploadCache_;
}

void IMSMessageUploadQueue::scheduleFlush() {
  uploadQueue_->async([weak = weak_from_this()] {
    if (auto self = weak.lock()) self->flushUploadCache();
  });
}

void IMSMessageUploadQueue::reachabilityChanged(int status) {
  using Status = plat::Reachability::Status;
  if (status == static_cast<int>(Status::ReachableViaWWAN) ||
      status == static_cast<int>(Status::ReachableViaWiFi))
    scheduleFlush();
}

// Each block owns its message through the cast pointer. If the object's class does not match its
// messageType, the cast gives null and the step reports a failed upload.
IMSMessageUploadQueue::UploadBlock IMSMessageUploadQueue::uploadStepFor(const IMSMessage::Ptr& message) {
  switch (message->messageType) {
    case IMSMessageTypeAudio:
      return [m = std::dynamic_pointer_cast<IMSAudioMessage>(message)] {
        return m && m->audioFile && m->audioFile->upload();
      };
    case IMSMessageTypeFile:
      return [m = std::dynamic_pointer_cast<IMSFileMessage>(message)] {
        return m && m->file && m->file->upload();
      };
    case IMSMessageTypeFolder:
      return [m = std::dynamic_pointer_cast<IMSFolderMessage>(message)] {
        return m && m->file && m->file->upload();
      };
    case IMSMessageTypePicture:
      return [m = std::dynamic_pointer_cast<IMSPictureMessage>(message)] {
        return m && uploadPicturePair(m->pictureCoupleFile);
      };
    case IMSMessageTypeVideo:
      return [m = std::dynamic_pointer_cast<IMSVideoMessage>(message)] {
        // The cover pictures go first; if they fail, the video file is not tried in that attempt.
        return m && uploadPicturePair(m->pictureCoupleFile) && m->videoFile && m->videoFile->upload();
      };
    case IMSMessageTypeRich:
      return [m = std::dynamic_pointer_cast<IMSRichMessage>(message)] {
        if (!m) return false;
        for (const auto& item : m->items) {
          const auto* pair = std::get_if<std::shared_ptr<IMSPictureCoupleFile>>(&item);
          // Stops at the first picture that fails; a retry runs the whole step again from the
          // first item.
          if (pair && !uploadPicturePair(*pair)) return false;
        }
        return true;
      };
    case IMSMessageTypeLink:
      return [m = std::dynamic_pointer_cast<IMSLinkMessage>(message)] {
        if (!m) return false;
        // A link's picture is optional: without one there is nothing to upload and the step
        // succeeds.
        if (!m->pictureCoupleFile || !m->pictureCoupleFile->originPicture) return true;
        return uploadPicturePair(m->pictureCoupleFile);
      };
    default:
      return nullptr;
  }
}

void IMSMessageUploadQueue::flushUploadCache() {
  IMSMessage::Ptr head;
  {
    std::lock_guard lock(mutex_);
    // Returning while working_ is set loses nothing, since removeMessage schedules another flush
    // when that message is finished.
    if (uploadCache_.empty() || working_) return;
    if (!reachable()) return;
    // A copy of the pointer keeps the message alive after removeMessage erases its entry.
    head = uploadCache_.front();
    working_ = head;
  }
  if (head->messageType == IMSMessageTypeText || head->messageType == IMSMessageTypeBox) {
    if (!takeWithdrawn(head) && messageHandle) messageHandle->sendConversationMessage(head);
    removeMessage(head);
    return;
  }
  auto step = uploadStepFor(head);
  if (!step) {
    IM_CORE_LOG_ERROR("upload queue: message type {} has no upload rule; failed", head->messageType);
    fail(head);
    return;
  }
  uploadMessage(head, step);
}

void IMSMessageUploadQueue::uploadMessage(const IMSMessage::Ptr& message, const UploadBlock& uploadBlock) {
  int attempts = kAttempts;
  while (true) {
    const bool uploaded = uploadBlock && uploadBlock();
    if (conversationLookup) {
      if (auto conversation = conversationLookup(message->conversationId)) {
        // Handed back after every attempt, failed or withdrawn ones included, and before the
        // outcome is looked at.
        conversation->setAuthGroupSessionDic(message->transfer().authGroupSessionDic);
        conversation->setAuthSessionDic(message->transfer().authSessionDic);
      }
    }
    if (takeWithdrawn(message)) {
      removeMessage(message);
      return;
    }
    if (uploaded) {
      // The message is stored before it is handed on, and a failed write is only logged: the send
      // goes ahead.
      if (db) ZXU_LOG_IF_NOT_WRITTEN(db->conv_updateMessage(*message), "the stored line keeps its old state");
      removeMessage(message);
      if (messageHandle) messageHandle->sendConversationMessage(message);
      return;
    }
    if (!reachable()) {
      // The head waits for the network; the next flush starts it over.
      std::lock_guard lock(mutex_);
      // Without this reset every later flush would return at its working_ test. The entry keeps
      // its place at the front and starts again with the full number of attempts.
      working_ = nullptr;
      return;
    }
    // With kAttempts at 2, the first failure leaves 1 and loops; the second leaves 0 and fails the
    // message.
    if (--attempts > 0) continue;
    fail(message);
    return;
  }
}

void IMSMessageUploadQueue::fail(const IMSMessage::Ptr& message) {
  // The screens read the message on the main queue: its failure is written there, and the queue
  // moves on at once.
  plat::DispatchQueue::main()->async([message, db = db, dispatcher = dispatcher] {
    message->status = IMSMessageStatusFailed;
    if (db) ZXU_LOG_IF_NOT_WRITTEN(db->conv_updateMessage(*message), "the stored line keeps its old state");
    if (auto d = dispatcher.lock()) d->postMessageSend(message);
  });
  removeMessage(message);
}

void IMSMessageUploadQueue::removeMessage(const IMSMessage::Ptr& message) {
  {
    std::lock_guard lock(mutex_);
    // Erases every entry that holds this object, so one queued twice leaves the cache altogether.
    std::erase(uploadCache_, message);
    withdrawn_.erase(message.get());
    if (working_ == message) working_ = nullptr;
  }
  // Queued rather than called directly, so a long run of messages does not nest flush inside flush
  // on the stack.
  scheduleFlush();
}
