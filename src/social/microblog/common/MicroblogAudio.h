#pragma once
// The voice clip of a post: its content-service entry, the local WAV file and what the post's
// addition says of it; and its upload as an AMR file.
//
//   auto stored = audio->uploadMicroblogAudioWithImageSession(session, orgId, vOrgId, &error);

#include <cstdint>
#include <memory>
#include <string>

#include "platform/base/Error.h"
#include "platform/base/Object.h"

class CSDentry;
class MicroblogUIImageSession;

class MicroblogAudio : public plat::Object {
 public:
  std::string className() const override { return "MicroblogAudio"; }

  std::string audioId;         // the content-service entry id
  std::string filePath;        // the local WAV file; empty when the id names no file of the folder
  std::uint64_t duration = 0;  // milliseconds
  std::uint64_t size = 0;      // bytes of the uploaded AMR file

  // Converts the WAV to "<filePath>.amr" unless that file is already there (then `size` stays
  // as it is; otherwise it becomes the AMR file's size) and uploads the AMR file as "%f.amr"
  // with meta {"duration", "size"}. A session the content service refuses is renewed once and
  // the caller's reference replaced; any other failure answers nothing with its error. Blocks:
  // never on the main thread.
  std::shared_ptr<CSDentry> uploadMicroblogAudioWithImageSession(
      std::shared_ptr<MicroblogUIImageSession>& session, std::uint64_t orgId, std::uint64_t vOrgId,
      plat::Error* error = nullptr);
};
