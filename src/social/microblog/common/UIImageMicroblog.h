#pragma once
// Uploading one microblog picture (a post's picture, a video's preview, a favourite's card
// picture) to the content service with the user's upload session.
//
// The picture is encoded as PNG when the type is exactly "png", otherwise as JPEG at full
// quality, and named "<md5 of the bytes>.<type>" in the session's folder (scope 1, meta
// {"height", "width"}). A quick upload by the digest comes first, so bytes the service already
// holds are not sent again; any other refusal leads to one full upload with the same session. A
// session the service reports expired, unknown or forbidden is renewed once and the bytes go up
// in full with the new one; the caller's reference then holds the new session, so the next
// attachment of the post goes on with it.
//
// Synchronous network calls: never on the main thread.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/base/Error.h"
#include "platform/image/Image.h"
#include "social/microblog/common/MicroBlogComponentHelper.h"
#include "social/microblog/common/MicroblogUIImageSession.h"

class CSDentry;

// The entry created, or nothing with the error. A missing session or a picture with no bytes
// fails with an argument error and sends nothing.
std::shared_ptr<CSDentry> upLoadImageWithImagesession(const plat::Image& image,
                                                      std::shared_ptr<MicroblogUIImageSession>& imagesession,
                                                      const std::string& imageType, std::uint64_t orgId,
                                                      std::uint64_t vOrgId, plat::Error* error = nullptr);

namespace microblog_upload {

// The content service's codes for a session that has to be renewed.
bool needsNewSession(const plat::Error& error);
// One renewal of the caller's session (fetched for its uid); false, with the fetch's error,
// when none can be had.
bool renewSession(std::shared_ptr<MicroblogUIImageSession>& session, std::uint64_t orgId,
                  std::uint64_t vOrgId, plat::Error* error);
// "%f.<extension>" of the seconds since 1970 now.
std::string timeName(const char* extension);

// The favourite card picture's upload for MicroBlogComponentHelper::setFavoriteIconUpload: the
// user's session, then the picture as "png"; the stored content's MD5.
MicroBlogComponentHelper::FavoriteIconUpload favoriteIconUpload();

}  // namespace microblog_upload
