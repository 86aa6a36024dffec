#pragma once
// The video of a post: its content-service entry, the local video record and the server's
// preview picture; and its upload after its preview picture.
//
//   auto stored = video->upLoadMicroblogVideoWithImageSession(session, orgId, vOrgId, &error);

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/base/Error.h"
#include "platform/base/Object.h"
#include "social/microblog/common/MicroBlogImage.h"
#include "uikit/media/video/ZXUVideo.h"

class CSDentry;
class MicroblogUIImageSession;

class MicroblogVideo : public plat::Object {
 public:
  std::string className() const override { return "MicroblogVideo"; }

  // The local file, its duration, size and first frame. For a post from the server the duration
  // is the addition's number as sent (milliseconds).
  ZXUVideo video;
  std::string videoId;  // the content-service entry id
  std::optional<MicroBlogImage> previewImage;
  bool isBigImage = false;  // shown as one big tile (with the preview's image_big)

  // Uploads `video.previewImage` as a "jpg" picture first (nothing is uploaded without one),
  // then the file as "%f.mp4" with meta {"image": the preview's meta and "imageid", "duration":
  // whole seconds × 1000, "size"}, in the folder of the session as the preview left it. Session
  // refusals are handled as for the voice clip. Blocks: never on the main thread.
  std::shared_ptr<CSDentry> upLoadMicroblogVideoWithImageSession(
      std::shared_ptr<MicroblogUIImageSession>& session, std::uint64_t orgId, std::uint64_t vOrgId,
      plat::Error* error = nullptr);
};
