// The group avatar: its address, the upload of a new picture and the display copy kept locally.

#include <atomic>
#include <filesystem>
#include <system_error>

#include "contentservice/CSDentry.h"
#include "contentservice/CSExtendUploadData.h"
#include "foundation/ZXULog.h"
#include "foundation/categories/ZXUImageScenes.h"
#include "im/sdk/contacts/HTTPOperationHelper.h"
#include "im/sdk/contacts/IMSContactsHosts.h"
#include "im/sdk/contacts/IMSGroupObject.h"
#include "im/sdk/core/manager/IMSManager.h"
#include "im/sdk/core/manager/IMSSandBox.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/files/AtomicFile.h"

namespace {

namespace fs = std::filesystem;

// Every avatar callback is delivered on the main queue, whichever thread finished the work.
void failOnMain(const IMSGroupObject::Failure& failure, const std::string& code) {
  plat::DispatchQueue::main()->async([failure, code] {
    if (failure) failure(HTTPOperationHelper::errorWithCode(code));
  });
}

void succeedOnMain(const IMSGroupObject::ImageSuccess& success, const plat::Image& image) {
  plat::DispatchQueue::main()->async([success, image] {
    if (success) success(image);
  });
}

std::string asText(const plat::Data& data) {
  return {data.begin(), data.end()};
}

plat::Image readImage(const std::string& path) {
  const auto bytes = plat::AtomicFile::read(path);
  if (!bytes || bytes->empty()) return {};
  return plat::Image::decode(plat::Data(bytes->begin(), bytes->end()));
}

void removeQuietly(const std::string& path) {
  std::error_code ignored;
  fs::remove(path, ignored);
}

}  // namespace

std::string IMSGroupObject::avatarServicePath(std::uint64_t gid) {
  const std::string id = std::to_string(gid);
  return "/" + IMGroupContentServiceName() + "/" + id + "/avatar/" + id + ".jpg";
}

std::string IMSGroupObject::getGrpAvatarUrlWithGid(std::uint64_t gid) {
  return CSDentry::getRealURLWithSession("", "", avatarServicePath(gid), kAvatarUrlSize, "").value_or("");
}

std::string IMSGroupObject::groupAvatarUrl() {
  if (std::string known = state_.get(&State::groupAvatarUrl); !known.empty()) return known;
  // An address asked for before the content service was configured is not kept: the next read
  // computes it again. It is made outside the lock, which the content service never sees.
  std::string url = getGrpAvatarUrlWithGid(groupId());
  if (!url.empty()) state_.set(&State::groupAvatarUrl, url);
  return url;
}

std::string IMSGroupObject::groupAvatarDirectory() const {
  if (std::string folder = state_.get(&State::groupAvatarDirectory); !folder.empty()) return folder;
  // The object stays bound to its user: another user's folder is never written.
  const auto sandbox = IMSManager::currentManager().getMySandBox();
  return sandbox && sandbox->uid() == uri_ ? sandbox->groupAvatarDirectory() : std::string();
}

void IMSGroupObject::setGroupAvatarDirectory(std::string directory) {
  state_.set(&State::groupAvatarDirectory, std::move(directory));
}

std::string IMSGroupObject::avatarThumbnailPath() const {
  const std::string folder = groupAvatarDirectory();
  return folder.empty() ? std::string() : folder + "/thumbnail" + std::to_string(groupId()) + ".jpg";
}

std::string IMSGroupObject::avatarUploadPath() const {
  const std::string folder = groupAvatarDirectory();
  return folder.empty() ? std::string() : folder + "/" + std::to_string(groupId()) + ".jpg";
}

void IMSGroupObject::setGroupAvatar(const plat::Image& image, ImageSuccess success, Failure failure) {
  // The work is bounded (one upload), so the object is kept until it has answered.
  auto self = shared_from_this();
  plat::DispatchQueue::global(plat::DispatchQueue::Priority::Low)->async([self, image, success, failure] {
    if (self->role() == 1) return failOnMain(failure, kNotAdminDenied);
    if (image.isEmpty()) return failOnMain(failure, HTTPOperationHelper::kInvalidArgument);
    const plat::Data jpeg = image.encodeJPEG(kAvatarJPEGQuality);
    if (imageType(asText(jpeg)) != "jpg") return failOnMain(failure, kAvatarTypeError);
    const plat::Data display = zxu_dataWithScaledImageForScenes(image, ZXUImageCompressTypeWeiboAndIMOrigin);
    const std::string thumbnailPath = self->avatarThumbnailPath();
    if (thumbnailPath.empty() || display.empty() || IMGroupContentServiceName().empty()) {
      ZXU_LOG_ERROR("文件不存在");
      return failOnMain(failure, kUploadFailure);
    }

    const auto permission = self->getGroupSharePermission();
    if (!permission) return failOnMain(failure, kSessionCreateFailure);

    CSDentry entry;
    entry.scope = 1;
    CSExtendUploadData extend;
    extend.filePath = avatarServicePath(self->groupId());
    plat::Error error;
    const auto uploaded = entry.uploadWithData(jpeg, &extend, (*permission)["session"].stringValue(), &error);
    if (!uploaded) {
      // The code only: the failing address would carry the share session.
      ZXU_LOG_ERROR("group {} avatar upload failed: {} {}", self->groupId(), error.domain, error.code);
      return failOnMain(failure, kUploadFailure);
    }

    // The service holds the new picture now: the local copies follow it. A copy that cannot be
    // written must not go on showing the old picture, so it is removed and downloaded later.
    const std::string displayText = asText(display);
    if (!plat::AtomicFile::write(thumbnailPath, displayText)) removeQuietly(thumbnailPath);
    if (!plat::AtomicFile::write(self->avatarUploadPath(), asText(jpeg)))
      removeQuietly(self->avatarUploadPath());
    succeedOnMain(success, plat::Image::decode(display));
  });
}

void IMSGroupObject::getGroupAvatar(ImageSuccess success, Failure failure) {
  auto self = shared_from_this();
  plat::DispatchQueue::global(plat::DispatchQueue::Priority::Low)->async([self, success, failure] {
    const std::string thumbnailPath = self->avatarThumbnailPath();
    if (thumbnailPath.empty()) return failOnMain(failure, kAvatarFailure);
    if (fs::exists(thumbnailPath)) {
      if (const plat::Image image = readImage(thumbnailPath); !image.isEmpty())
        return succeedOnMain(success, image);
      // A copy that no longer decodes is replaced by a fresh download.
      removeQuietly(thumbnailPath);
    }
    // Downloaded beside the display copy (a file of its own per read, so two reads at once do
    // not write into each other) and moved over it only when complete and readable: a reader
    // never finds half a picture.
    static std::atomic<unsigned> downloads{0};
    const std::string partial = thumbnailPath + ".download" + std::to_string(++downloads);
    CSDentry::resource("", partial, avatarServicePath(self->groupId()), kAvatarDownloadSize,
                       [self, thumbnailPath, partial, success, failure](bool done, const plat::Error&) {
                         const plat::Image image = done ? readImage(partial) : plat::Image();
                         std::error_code moved;
                         if (!image.isEmpty()) fs::rename(partial, thumbnailPath, moved);
                         if (image.isEmpty() || moved) {
                           removeQuietly(partial);
                           return failOnMain(failure, kAvatarFailure);
                         }
                         succeedOnMain(success, image);
                       });
  });
}
