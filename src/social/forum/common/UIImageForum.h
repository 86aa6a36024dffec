#pragma once
// Uploading one forum picture (a post's or reply's picture, a section avatar) to the content
// service with the user's upload session.
//
// The picture is encoded as PNG when the type is exactly "png", otherwise as JPEG at full
// quality, and named "<md5 of the bytes>.<type>" in the session's folder (scope 1, meta
// {"height", "width"} in points). A quick upload by the digest comes first, so bytes the
// service already holds are not sent again; any other refusal leads to one full upload with
// the same session. A session the service reports expired, unknown or forbidden is renewed once
// (UIForumImageSession) and the bytes go up in full with the new one; the caller's reference
// then holds the new session, so the next picture of a batch goes on with it.
//
// Synchronous network calls: never on the main thread.
//
//   auto session = std::make_shared<UIForumImageSession>()->getUIForumImageSessionWithUid(uid, &error);
//   for (const auto& picture : pictures)
//     if (!upLoadImageWithImagesession(picture, session, "jpg", &error)) break;

#include <memory>
#include <string>

#include "contentservice/CSDentry.h"
#include "platform/base/Error.h"
#include "platform/image/Image.h"
#include "social/forum/common/UIForumImageSession.h"

// The content-service entry created, or nothing with the error. A missing session fails with an
// argument error of ForumBaseService and sends nothing.
std::shared_ptr<CSDentry> upLoadImageWithImagesession(const plat::Image& image,
                                                      std::shared_ptr<UIForumImageSession>& imagesession,
                                                      const std::string& imageType,
                                                      plat::Error* error = nullptr);
