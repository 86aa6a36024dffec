#pragma once
// Encodes a WAV file that may still be growing, frame by frame: every call to encodeAvailable()
// encodes the whole frames written since the last call and leaves an incomplete frame to be read
// again once it is complete, so no sample is encoded twice or skipped. Fixed buffers, no
// allocation per frame.

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "foundation/audio/ZXUAmrFileCodec.h"

class ZXUAmrStreamEncoder {
 public:
  ZXUAmrStreamEncoder() = default;
  ~ZXUAmrStreamEncoder();
  ZXUAmrStreamEncoder(const ZXUAmrStreamEncoder&) = delete;
  ZXUAmrStreamEncoder& operator=(const ZXUAmrStreamEncoder&) = delete;

  // Opens the WAV, creates the AMR with its magic and moves past the WAV header. false with the
  // message on failure; an AMR file created here is removed again.
  bool open(const std::string& wavPath, const std::string& amrPath, std::string* message);
  // Encodes every whole frame now in the file; answers how many it encoded in this call, or -1
  // when writing the AMR file failed.
  int encodeAvailable(std::string* message);
  int frames() const { return frames_; }
  // Closes both files; answers the frames written, or 0 when the AMR could not be completed, in
  // which case it is removed (so is an AMR without a single frame).
  int finish(std::string* message);
  // Closes both files and removes the AMR.
  void abandon();

 private:
  struct FileCloser {
    void operator()(std::FILE* f) const {
      if (f) std::fclose(f);
    }
  };
  using File = std::unique_ptr<std::FILE, FileCloser>;

  File wav_;
  File amr_;
  std::string amrPath_;
  void* encoder_ = nullptr;
  long long offset_ = 0;  // of the next unread sample in the WAV
  int frames_ = 0;
  std::uint8_t pcm_[kPCMFrameBytes] = {};
  std::int16_t samples_[kPCMFrameSamples] = {};
  std::uint8_t out_[kAMRFrameMaxBytes] = {};
};
