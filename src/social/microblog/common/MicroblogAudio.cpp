/*
 * Uploads a voice clip as AMR: the recording is converted beside its source unless that file
 * already exists, then sent with its duration and size as metadata. An upload that fails for want
 * of a valid session is tried once more with a renewed one; other failures go straight to the
 * caller.
 */
#include "social/microblog/common/MicroblogAudio.h"

#include <cassert>
#include <filesystem>

#include "contentservice/CSDentry.h"
#include "foundation/audio/ZXUAudioUtility.h"
#include "platform/dispatch/DispatchQueue.h"
#include "social/microblog/common/UIImageMicroblog.h"
#include "social/microblog/service/MicroblogBaseService.h"

std::shared_ptr<CSDentry> MicroblogAudio::uploadMicroblogAudioWithImageSession(
    std::shared_ptr<MicroblogUIImageSession>& session, std::uint64_t orgId, std::uint64_t vOrgId,
    plat::Error* error) {
  assert(!plat::isMainThread() && "voice clips are uploaded off the main thread");
  if (!session || filePath.empty()) {
    plat::setError(error, MicroblogBaseService::argumentError(session ? "filePath" : "imagesession"));
    return nullptr;
  }
  // The ending is appended, not swapped: "a.wav" becomes "a.wav.amr".
  const std::string amrPath = filePath + ".amr";
  std::error_code ec;
  if (!std::filesystem::exists(amrPath, ec)) {
    // A failed conversion leaves no file, which the upload then reports.
    ZXUAudioUtility::convertWavFile(filePath, amrPath);
    const auto bytes = std::filesystem::file_size(amrPath, ec);
    size = ec ? 0 : bytes;
  }

  CSDentry entry;
  entry.scope = 1;
  entry.path = session->path;
  entry.name = microblog_upload::timeName("amr");
  CSExtendUploadData extend;
  extend.metaJson = plat::Value::dictionary({{"duration", duration}, {"size", size}});

  // Kept apart from the caller's error, so a first failure that the retry makes good is not
  // reported.
  plat::Error failed;
  if (auto created = entry.upload(amrPath, &extend, session->session, &failed)) return created;
  if (!microblog_upload::needsNewSession(failed)) {
    plat::setError(error, failed);
    return nullptr;
  }
  if (!microblog_upload::renewSession(session, orgId, vOrgId, error)) return nullptr;
  // The entry still holds the path copied from the earlier session, so it is copied again before
  // the retry.
  entry.path = session->path;
  failed = {};
  auto created = entry.upload(amrPath, &extend, session->session, &failed);
  if (!created) plat::setError(error, failed);
  return created;
}
