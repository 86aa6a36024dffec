/*
 * Encodes PCM from a WAV into AMR frames with opencore-amrnb, 320 bytes of samples per frame.
 * open() must succeed first; encodeAvailable() may then run repeatedly while the WAV grows, and
 * finish() or abandon() ends the work. Between calls offset_ remembers where reading resumes, and
 * frames_ decides in finish() whether the AMR is kept.
 */
#include "foundation/audio/ZXUAmrStreamEncoder.h"

#include <cstring>

#include <opencore-amrnb/interf_enc.h>

ZXUAmrStreamEncoder::~ZXUAmrStreamEncoder() {
  if (encoder_) Encoder_Interface_exit(encoder_);
}

bool ZXUAmrStreamEncoder::open(const std::string& wavPath, const std::string& amrPath, std::string* message) {
  wav_.reset(std::fopen(wavPath.c_str(), "rb"));
  if (!wav_) {
    if (message) *message = "Unable to open wav file\n";
    return false;
  }
  if (!skipToPCMAudioData(wav_.get())) {
    wav_.reset();
    if (message) *message = "Bad header";
    return false;
  }
  offset_ = ftello(wav_.get());
  amr_.reset(std::fopen(amrPath.c_str(), "wb"));
  if (!amr_) {
    wav_.reset();
    if (message) *message = "Unable to open amr file\n";
    return false;
  }
  amrPath_ = amrPath;
  if (std::fwrite("#!AMR\n", 1, 6, amr_.get()) != 6) {
    abandon();
    if (message) *message = "Unable to write amr file\n";
    return false;
  }
  // 0 leaves discontinuous transmission off, so silence is encoded as ordinary frames too.
  encoder_ = Encoder_Interface_init(0);
  return true;
}

int ZXUAmrStreamEncoder::encodeAvailable(std::string* message) {
  if (!wav_ || !amr_) return 0;
  int encoded = 0;
  for (;;) {
    // Seeking also clears the end-of-file mark, so data appended since the last read is seen.
    if (fseeko(wav_.get(), offset_, SEEK_SET) != 0) break;
    std::memset(pcm_, 0, sizeof pcm_);
    if (std::fread(pcm_, 1, sizeof pcm_, wav_.get()) != sizeof pcm_) break;  // read again when complete
    for (int i = 0; i < kPCMFrameSamples; ++i) {
      // The samples are little-endian: bytes 0x34 0x12 give 0x1234 (4660), and 0xFF 0xFF give
      // 65535, which the cast turns into -1.
      samples_[i] = static_cast<std::int16_t>(pcm_[2 * i] | pcm_[2 * i + 1] << 8);
    }
    std::memset(out_, 0, sizeof out_);
    const int bytes = Encoder_Interface_Encode(encoder_, MR122, samples_, out_, 0);
    if (bytes <= 0 || std::fwrite(out_, 1, bytes, amr_.get()) != static_cast<std::size_t>(bytes)) {
      if (message) *message = "Unable to write amr file\n";
      return -1;
    }
    // Moves only after the frame is written. With 800 bytes of samples, two passes consume 640 and
    // the last 160 stay for a later call.
    offset_ += kPCMFrameBytes;
    ++frames_;
    ++encoded;
  }
  // Followers read the AMR while it grows.
  std::fflush(amr_.get());
  return encoded;
}

int ZXUAmrStreamEncoder::finish(std::string* message) {
  if (!amr_) return 0;
  wav_.reset();
  // release() bypasses FileCloser, which would discard the result of fclose; buffered output can
  // still fail to be written here.
  const bool closed = std::fclose(amr_.release()) == 0;
  if (!closed) {
    if (message) *message = "Unable to write amr file\n";
  } else if (frames_ == 0 && message) {
    message->clear();
  }
  if (!closed || frames_ == 0) {
    std::remove(amrPath_.c_str());
    return 0;
  }
  return frames_;
}

void ZXUAmrStreamEncoder::abandon() {
  wav_.reset();
  if (amr_) {
    amr_.reset();
    std::remove(amrPath_.c_str());
  }
}
