/*
 * Converts speech between WAV and AMR files. Decoding checks the magic, takes the frame size and
 * header byte from the first frame and finds the later frames by them. The samples go behind a
 * provisional WAV header, which is rewritten with the real frame count at the end; a WAV that
 * could not be completed is removed. Encoding drives a ZXUAmrStreamEncoder, in one pass for a
 * finished source or in repeated passes while a recorder is still adding to it. Both directions
 * answer 0 when they fail.
 */
#include "foundation/audio/ZXUAmrFileCodec.h"

#include <cmath>
#include <cstring>
#include <memory>

#include <opencore-amrnb/interf_dec.h>

#include "foundation/audio/ZXUAmrStreamEncoder.h"
#include "foundation/audio/ZXUAudioStreamState.h"

namespace {

constexpr char kAMRMagic[] = "#!AMR\n";
// The array also holds a terminating NUL, which is not part of the file's magic, so the length is
// kept apart.
constexpr std::size_t kAMRMagicBytes = 6;
// How long a follower waits for the recorder before it looks at the file again.
constexpr std::chrono::milliseconds kFollowWait{10};

struct FileCloser {
  void operator()(std::FILE* f) const {
    if (f) std::fclose(f);
  }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

void say(std::string* message, const char* text) {
  if (message) *message = text;
}

// Assembled byte by byte, so the result does not depend on the byte order of the machine.
std::uint32_t readLE32(const std::uint8_t* p) {
  return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
         std::uint32_t(p[3]) << 24;
}

void putLE32(std::uint8_t* p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i)
    p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

void putLE16(std::uint8_t* p, std::uint16_t v) {
  p[0] = static_cast<std::uint8_t>(v);
  p[1] = static_cast<std::uint8_t>(v >> 8);
}

// Puts the read position back where it was, so callers can go on reading; -1 means the stream
// could not be measured.
long long fileSize(std::FILE* f) {
  const long long here = ftello(f);
  if (here < 0 || fseeko(f, 0, SEEK_END) != 0) return -1;
  const long long size = ftello(f);
  fseeko(f, here, SEEK_SET);
  return size;
}

class Decoder {
 public:
  Decoder() : state_(Decoder_Interface_init()) {}
  ~Decoder() {
    if (state_) Decoder_Interface_exit(state_);
  }
  // A copy would hand the same state to Decoder_Interface_exit twice.
  Decoder(const Decoder&) = delete;
  Decoder& operator=(const Decoder&) = delete;
  void decode(const std::uint8_t* frame, std::int16_t* samples) {
    Decoder_Interface_Decode(state_, frame, samples, 0);
  }

 private:
  void* state_;
};

// `bytes` is scratch space from the caller with room for kPCMFrameBytes; the samples are stored in
// it as little-endian.
bool writeSamples(std::FILE* wav, const std::int16_t* samples, std::uint8_t* bytes) {
  for (int i = 0; i < kPCMFrameSamples; ++i)
    putLE16(bytes + 2 * i, static_cast<std::uint16_t>(samples[i]));
  return std::fwrite(bytes, 1, kPCMFrameBytes, wav) == static_cast<std::size_t>(kPCMFrameBytes);
}

}  // namespace

int amrFrameSize(int frameType) {
  if (frameType < 0 || frameType >= static_cast<int>(amrEncodeMode.size())) return 0;
  // Bits per second over 50 frames a second and 8 bits give the speech bytes, rounded to the
  // nearest, plus one header byte. A rate of 12200 gives 30.5, rounded to 31, so 32 bytes.
  return static_cast<int>(std::trunc(static_cast<double>(amrEncodeMode[frameType]) / 50.0 / 8.0 + 0.5)) + 1;
}

// Expects the stream at the start of the file and, on true, leaves it at the first byte of sample
// data.
bool skipToPCMAudioData(std::FILE* wav) {
  const long long size = fileSize(wav);
  std::uint8_t riff[12];
  if (size < 0 || std::fread(riff, 1, sizeof riff, wav) != sizeof riff) return false;
  if (std::memcmp(riff, "RIFF", 4) != 0 || std::memcmp(riff + 8, "WAVE", 4) != 0) return false;
  for (;;) {
    std::uint8_t chunk[8];
    if (std::fread(chunk, 1, sizeof chunk, wav) != sizeof chunk) return false;
    if (std::memcmp(chunk, "data", 4) == 0) return true;
    // Chunks are padded to an even length.
    const long long length = readLE32(chunk + 4) + (readLE32(chunk + 4) & 1u);
    const long long next = ftello(wav) + length;
    // fseeko may succeed beyond the end of a file, so a chunk length that points past it is caught
    // by the size.
    if (next > size || fseeko(wav, next, SEEK_SET) != 0) return false;
  }
}

bool WriteWAVEFileHeader(std::FILE* wav, int frames) {
  const std::uint32_t bytes = static_cast<std::uint32_t>(frames) * kPCMFrameBytes;
  std::uint8_t h[kWAVEHeaderBytes] = {};
  std::memcpy(h, "RIFF", 4);
  // The RIFF size leaves out its own first 8 bytes: the header ends at byte 48, and 48 - 8 is 40.
  putLE32(h + 4, bytes + 40);
  std::memcpy(h + 8, "WAVE", 4);
  std::memcpy(h + 12, "fmt ", 4);
  // The format chunk is 20 bytes long, 16 of fields and the 4 zero bytes at offset 36, which puts
  // "data" at 40.
  putLE32(h + 16, 20);
  putLE16(h + 20, 1);      // PCM
  putLE16(h + 22, 1);      // channels
  putLE32(h + 24, 8000);   // samples per second
  putLE32(h + 28, 16000);  // bytes per second
  putLE16(h + 32, 2);      // bytes per sample frame
  putLE16(h + 34, 16);     // bits per sample
  putLE32(h + 36, 0);
  std::memcpy(h + 40, "data", 4);
  putLE32(h + 44, bytes);
  return std::fwrite(h, 1, sizeof h, wav) == sizeof h;
}

// Answers 1 for a frame, 0 at the end of the file and -1 for an unknown type or a truncated frame;
// frameSize and header are set only with 1.
int ReadAMRFrameFirst(std::FILE* amr, std::uint8_t* frame, int* frameSize, std::uint8_t* header) {
  const int byte = std::fgetc(amr);
  if (byte == EOF) return 0;
  // The frame type sits in bits 3 to 6 of the header byte: 0x3C gives type 7.
  const int size = amrFrameSize((byte >> 3) & 0x0F);
  if (size == 0) return -1;
  frame[0] = static_cast<std::uint8_t>(byte);
  if (std::fread(frame + 1, 1, size - 1, amr) != static_cast<std::size_t>(size - 1)) return -1;
  *frameSize = size;
  *header = static_cast<std::uint8_t>(byte);
  return 1;
}

int ReadAMRFrame(std::FILE* amr, std::uint8_t* frame, int frameSize, std::uint8_t header) {
  // Keeps the read below within a buffer of kAMRFrameMaxBytes.
  if (frameSize < 1 || frameSize > kAMRFrameMaxBytes) return 0;
  // Skips forward to the next byte equal to the first frame's header, so bytes between frames are
  // passed over.
  for (;;) {
    const int byte = std::fgetc(amr);
    if (byte == EOF) return 0;
    if (byte == header) break;
  }
  frame[0] = header;
  return std::fread(frame + 1, 1, frameSize - 1, amr) == static_cast<std::size_t>(frameSize - 1) ? 1 : 0;
}

int encodeWAVEFileToAMRFile(const std::string& wavPath, const std::string& amrPath, std::string* message,
                            const ZXUAudioStreamState* follow) {
  ZXUAmrStreamEncoder encoder;
  if (!encoder.open(wavPath, amrPath, message)) return 0;
  for (;;) {
    // The state is read before the file, so every sample written before recording ended is seen.
    const bool recording = follow && follow->isRecording();
    if (encoder.encodeAvailable(message) < 0) {
      encoder.abandon();
      return 0;
    }
    // Without `follow` the loop ends after one pass.
    if (!recording) break;
    follow->waitForChange(kFollowWait);
  }
  return encoder.finish(message);
}

int decodeAMRFileToWAVEFile(const std::string& amrPath, const std::string& wavPath, std::string* message) {
  File amr(std::fopen(amrPath.c_str(), "rb"));
  if (!amr) {
    say(message, "Unable to open amr file \n");
    return 0;
  }
  char magic[kAMRMagicBytes];
  if (std::fread(magic, 1, sizeof magic, amr.get()) != sizeof magic ||
      std::memcmp(magic, kAMRMagic, kAMRMagicBytes) != 0) {
    say(message, "Bad header");
    return 0;
  }
  // Zeroed because a file with no frame after the magic hands this buffer to the decoder as it is.
  std::uint8_t frame[kAMRFrameMaxBytes] = {};
  int frameSize = 0;
  std::uint8_t header = 0;
  // Read before the WAV is opened, since "w+b" empties an existing file and a bad source should
  // not cost the old output.
  const int first = ReadAMRFrameFirst(amr.get(), frame, &frameSize, &header);
  if (first < 0) {
    say(message, "Bad header");
    return 0;
  }

  File wav(std::fopen(wavPath.c_str(), "w+b"));
  if (!wav) {
    say(message, "Unable to open wav file\n");
    return 0;
  }
  // Holds the place of the header; its sizes are known only after the last frame.
  bool written = WriteWAVEFileHeader(wav.get(), 0);
  Decoder decoder;
  std::int16_t samples[kPCMFrameSamples] = {};
  std::uint8_t bytes[kPCMFrameBytes];
  // A file holding only the magic still gives one (silent) frame.
  decoder.decode(frame, samples);
  written = written && writeSamples(wav.get(), samples, bytes);
  int frames = 1;
  while (written && first == 1) {
    std::memset(frame, 0, sizeof frame);
    std::memset(samples, 0, sizeof samples);
    // The end of the file and a truncated last frame both stop here without an error, and the
    // frames decoded so far are kept.
    if (ReadAMRFrame(amr.get(), frame, frameSize, header) != 1) break;
    decoder.decode(frame, samples);
    written = writeSamples(wav.get(), samples, bytes);
    ++frames;
  }
  written = written && std::fseek(wav.get(), 0, SEEK_SET) == 0 && WriteWAVEFileHeader(wav.get(), frames);
  // fclose flushes what is still buffered, so a full disk may show only here. It stands first in
  // the expression so that it runs even after an earlier failure.
  written = std::fclose(wav.release()) == 0 && written;
  if (!written) {
    std::remove(wavPath.c_str());
    say(message, "Unable to write wav file\n");
    return 0;
  }
  return frames;
}
