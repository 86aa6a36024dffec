/*
 * Converts small WAV and AMR files inside a temporary sandbox and checks return values, error
 * texts and output bytes. Inputs are written as synthetic tones or hand-built bytes, passed
 * through the converters and read back for comparison. encodeWAVEFileToAMRFile and
 * decodeAMRFileToWAVEFile report a frame count, while the ZXUAudioUtility calls report success and
 * fill a plat::Error. The last test runs an encoder on a second thread against a file that is
 * still growing; a shared ZXUAudioStreamState tells that encoder when recording is over.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

#include "AudioTestFiles.h"
#include "foundation/audio/ZXUAmrFileCodec.h"
#include "foundation/audio/ZXUAudioStreamState.h"
#include "foundation/audio/ZXUAudioUtility.h"
#include "support/RunMainUntil.h"
#include "support/TempSandbox.h"

using namespace audiotest;

namespace {

class AudioConversion : public TempSandboxTest {
 protected:
  std::string file(const std::string& name) const { return sandbox.path(name); }
};

TEST_F(AudioConversion, FrameSizesFollowTheBitRateTable) {
  // Each size is one header byte plus the speech bits rounded up to whole bytes. Type 7 carries
  // 244 bits, which need 31 bytes, hence 32.
  const int expected[] = {13, 14, 16, 18, 20, 21, 27, 32};
  for (int type = 0; type < 8; ++type)
    EXPECT_EQ(amrFrameSize(type), expected[type]) << type;
  // 8 and -1 are the nearest values outside the table on either side; both must give 0, not a
  // neighbouring entry.
  EXPECT_EQ(amrFrameSize(8), 0);
  EXPECT_EQ(amrFrameSize(-1), 0);
}

TEST_F(AudioConversion, EncodesWholeFramesOfModeSevenAndDropsTheTail) {
  struct Case {
    std::size_t samples;
    int frames;
  };
  // A frame is 160 samples, 20 ms at 8000 Hz. 1000 samples hold 6 frames with 40 left over, and
  // 8159 is one sample short of a 51st frame.
  for (const Case c : {Case{160, 1}, Case{1000, 6}, Case{8000, 50}, Case{8159, 50}}) {
    writeWav(file("in.wav"), tone(c.samples));
    std::string message = "stale";
    EXPECT_EQ(encodeWAVEFileToAMRFile(file("in.wav"), file("out.amr"), &message), c.frames) << c.samples;
    const std::string amr = bytes(file("out.amr"));
    // Must stop the test on a mismatch, because the loop below indexes by frame. For 1000 samples
    // the size is 6 bytes of magic plus 6 * 32, or 198.
    ASSERT_EQ(amr.size(), 6u + 32u * c.frames) << c.samples;
    EXPECT_EQ(amr.substr(0, 6), "#!AMR\n");
    for (int f = 0; f < c.frames; ++f) {
      // The frame type sits in bits 3 to 6 of the header byte, so a header of 0x3C shifts down to
      // 7. The mask drops the top bit.
      EXPECT_EQ((std::uint8_t(amr[6 + 32 * f]) >> 3) & 0x0F, 7) << "frame " << f;
    }
  }
}

TEST_F(AudioConversion, AWavWithoutAWholeFrameFailsWithAnEmptyDescriptionAndLeavesNoAmr) {
  // The two ends of the range that holds no complete frame.
  for (std::size_t samples : {0, 159}) {
    writeWav(file("short.wav"), tone(samples));
    plat::Error error;
    EXPECT_FALSE(ZXUAudioUtility::convertWavFile(file("short.wav"), file("short.amr"), &error)) << samples;
    EXPECT_EQ(error.domain, ZXUAudioUtility::kErrorDomain);
    // Malformed input gives the same code, so the code alone doesn't tell a short recording from a
    // broken file.
    EXPECT_EQ(error.code, -1);
    EXPECT_EQ(error.userInfo[plat::Error::kLocalizedDescriptionKey].stringValue(), "");
    EXPECT_FALSE(exists(file("short.amr")));
  }
}

TEST_F(AudioConversion, DecodedWavHasTheFortyEightByteHeader) {
  writeWav(file("in.wav"), tone(1000));
  ASSERT_TRUE(ZXUAudioUtility::convertWavFile(file("in.wav"), file("mid.amr")));
  ASSERT_TRUE(ZXUAudioUtility::convertAmrFile(file("mid.amr"), file("out.wav")));
  const std::string w = bytes(file("out.wav"));
  // 1000 samples make 6 whole frames, and each decodes to 160 samples of two bytes: 1920 bytes in
  // total.
  const std::uint32_t data = 6 * 320;
  ASSERT_EQ(w.size(), 48 + data);
  EXPECT_EQ(w.substr(0, 4), "RIFF");
  // The RIFF size leaves out its own 8-byte preamble: 48 + data - 8.
  EXPECT_EQ(le32(w, 4), data + 40);
  EXPECT_EQ(w.substr(8, 8), "WAVEfmt ");
  // The format chunk is 20 bytes long, not the plain PCM 16, so "data" begins at offset 40. The
  // four extra bytes at offset 36 must be zero.
  EXPECT_EQ(le32(w, 16), 20u);
  EXPECT_EQ(le16(w, 20), 1);
  EXPECT_EQ(le16(w, 22), 1);
  EXPECT_EQ(le32(w, 24), 8000u);
  EXPECT_EQ(le32(w, 28), 16000u);
  EXPECT_EQ(le16(w, 32), 2);
  EXPECT_EQ(le16(w, 34), 16);
  EXPECT_EQ(le32(w, 36), 0u);
  EXPECT_EQ(w.substr(40, 4), "data");
  EXPECT_EQ(le32(w, 44), data);
}

TEST_F(AudioConversion, RoundTripKeepsTheLengthAndWhereTheSoundIs) {
  // Speech-like bursts: frames 10-29 and 45-54 carry a tone, the rest is silence.
  auto input = toneInFrames(70, 10, 30);
  const auto burst = toneInFrames(70, 45, 55);
  // The bursts don't overlap, so at least one operand is silent at every sample and the sum can't
  // overflow 16 bits.
  for (std::size_t i = 0; i < input.size(); ++i)
    input[i] = static_cast<std::int16_t>(input[i] + burst[i]);
  writeWav(file("in.wav"), input);
  ASSERT_TRUE(ZXUAudioUtility::convertWavFile(file("in.wav"), file("mid.amr")));
  ASSERT_TRUE(ZXUAudioUtility::convertAmrFile(file("mid.amr"), file("out.wav")));

  std::vector<std::int16_t> output;
  const auto info = plat::readWavSamples(file("out.wav"), &output);
  ASSERT_TRUE(info);
  EXPECT_EQ(info->sampleRate, 8000);
  // The input is made of whole frames, so the encoder has no tail to drop and the lengths can
  // match exactly.
  EXPECT_EQ(output.size(), input.size());
  EXPECT_NEAR(ZXUAudioUtility::wavDurationWithFilePath(file("out.wav")), 70 * 0.02, 1e-9);

  const auto in = frameEnergy(input);
  const auto out = frameEnergy(output);
  // The codec delays and smooths a little: compare frames away from the edges of each burst.
  for (int f : {14, 20, 27, 48, 52})
    EXPECT_GT(out[f], in[f] * 0.25) << "loud frame " << f;
  // The limit is taken from loud frame 20 because the input energy of a quiet frame is zero, and
  // nothing could be below a fraction of that.
  for (int f : {2, 5, 38, 41, 62, 67})
    EXPECT_LT(out[f], in[20] * 0.001) << "quiet frame " << f;
}

// One row of the malformed-input tables, shared by the WAV and AMR tests; name labels a failing
// row.
struct BadInput {
  const char* name;
  std::string bytes;
  bool write = true;  // false: the file does not exist
};

// The RIFF size field stays zero. A later test expects such a file to convert, so the reader must
// not reject it for that field.
std::string riffWith(const std::string& chunks) {
  std::string s = "RIFF" + std::string(4, '\0') + "WAVE" + chunks;
  return s;
}

// The declared size and the real body length are separate arguments so that a chunk can lie about
// its length. The size is written low byte first, as RIFF requires.
std::string chunk(const std::string& id, std::uint32_t size, std::size_t bodyBytes) {
  std::string c = id;
  for (int i = 0; i < 4; ++i)
    c += static_cast<char>(size >> (8 * i));
  return c + std::string(bodyBytes, '\0');
}

TEST_F(AudioConversion, MalformedWavFailsWithBadHeaderAndLeavesNoAmr) {
  // As a signed 32-bit number 0xFFFFFFF0 is -16, which could send a reader backwards, while
  // 0x7FFFFFFF points far past the end. Both must end in an error, not a loop or a stray read.
  const BadInput cases[] = {
      {"missing", "", false},
      {"empty", ""},
      {"riff only", riffWith("")},
      {"not riff", "#!AMR\n" + std::string(400, '\x3c')},
      {"chunk runs past the end", riffWith(chunk("fmt ", 0x7FFFFFFF, 16) + chunk("data", 0, 320))},
      {"negative chunk size", riffWith(chunk("fmt ", 0xFFFFFFF0u, 16) + chunk("data", 0, 320))},
      {"no data chunk", riffWith(chunk("fmt ", 16, 16) + chunk("LIST", 4, 4))},
      {"cut inside a chunk header", riffWith(chunk("fmt ", 16, 16) + "da")},
  };
  for (const auto& c : cases) {
    // Without this, a row that writes nothing would pick up the file of the row before it.
    std::remove(file("in.wav").c_str());
    if (c.write) writeBytes(file("in.wav"), c.bytes);
    plat::Error error;
    EXPECT_FALSE(ZXUAudioUtility::convertWavFile(file("in.wav"), file("out.amr"), &error)) << c.name;
    EXPECT_EQ(error.code, -1) << c.name;
    EXPECT_EQ(error.localizedDescription(), c.write ? "Bad header" : "Unable to open wav file\n") << c.name;
    EXPECT_FALSE(exists(file("out.amr"))) << c.name;
  }
}

TEST_F(AudioConversion, ChunksBeforeTheDataAreSkippedWhateverTheFormatChunkSize) {
  // A format chunk of 18 bytes and an odd-sized chunk (padded) before the samples.
  const auto samples = tone(480);
  std::string pcm;
  for (auto s : samples)
    pcm += {static_cast<char>(s & 0xFF), static_cast<char>((s >> 8) & 0xFF)};
  // "note" declares 3 bytes but occupies 4, since RIFF pads chunks to an even length. A reader
  // that skips only 3 lands on the pad byte and misses "data". The 960 declared for the samples is
  // 480 * 2, and pcm supplies them.
  writeBytes(file("in.wav"),
             riffWith(chunk("fmt ", 18, 18) + chunk("note", 3, 4) + chunk("data", 960, 0) + pcm));
  writeWav(file("plain.wav"), samples);
  EXPECT_EQ(encodeWAVEFileToAMRFile(file("in.wav"), file("a.amr")), 3);
  EXPECT_EQ(encodeWAVEFileToAMRFile(file("plain.wav"), file("b.amr")), 3);
  EXPECT_TRUE(bytes(file("a.amr")) == bytes(file("b.amr")));
}

TEST_F(AudioConversion, AFailureBeforeTheOutputIsOpenedLeavesAnExistingOutputAlone) {
  writeBytes(file("keep.amr"), "precious");
  // The input has to be opened before the output: opening keep.amr for writing first would
  // truncate it even though the conversion fails.
  EXPECT_FALSE(ZXUAudioUtility::convertWavFile(file("missing.wav"), file("keep.amr")));
  // Here keep.amr is the input, and its text fails the magic check before any WAV is created.
  EXPECT_FALSE(ZXUAudioUtility::convertAmrFile(file("keep.amr"), file("keep.amr.wav")));
  EXPECT_EQ(bytes(file("keep.amr")), "precious");
  EXPECT_FALSE(exists(file("keep.amr.wav")));
}

TEST_F(AudioConversion, UnwritableOutputsAreReported) {
  writeWav(file("in.wav"), tone(320));
  plat::Error error;
  EXPECT_FALSE(ZXUAudioUtility::convertWavFile(file("in.wav"), file("no/such/dir.amr"), &error));
  EXPECT_EQ(error.localizedDescription(), "Unable to open amr file\n");
  // Needs to succeed so that the next call has a valid input and can only fail on its output path.
  ASSERT_TRUE(ZXUAudioUtility::convertWavFile(file("in.wav"), file("ok.amr")));
  // error still holds the text of the first failure, so the check below also shows that it gets
  // replaced.
  EXPECT_FALSE(ZXUAudioUtility::convertAmrFile(file("ok.amr"), file("no/such/dir.wav"), &error));
  EXPECT_EQ(error.localizedDescription(), "Unable to open wav file\n");
}

TEST_F(AudioConversion, MalformedAmrFailsWithBadHeaderAndLeavesNoWav) {
  // Header 0x44 gives (0x44 >> 3) & 0x0F = 8 and 0x7c gives 15, neither a speech type from the
  // table. 0x3c is type 7, which needs 32 bytes, but only 11 follow the magic.
  const BadInput cases[] = {
      {"missing", "", false},
      {"empty", ""},
      {"short magic", "#!AMR"},
      {"wrong magic", "#!AMR-WB\n" + std::string(64, '\0')},
      {"first frame type 8", "#!AMR\n" + std::string(1, '\x44') + std::string(40, '\0')},
      {"first frame type 15", "#!AMR\n" + std::string(1, '\x7c') + std::string(40, '\0')},
      {"first frame cut short", "#!AMR\n" + std::string(1, '\x3c') + std::string(10, '\0')},
  };
  for (const auto& c : cases) {
    std::remove(file("in.amr").c_str());
    if (c.write) writeBytes(file("in.amr"), c.bytes);
    plat::Error error;
    EXPECT_FALSE(ZXUAudioUtility::convertAmrFile(file("in.amr"), file("out.wav"), &error)) << c.name;
    EXPECT_EQ(error.domain, ZXUAudioUtility::kErrorDomain) << c.name;
    EXPECT_EQ(error.localizedDescription(), c.write ? "Bad header" : "Unable to open amr file \n") << c.name;
    EXPECT_FALSE(exists(file("out.wav"))) << c.name;
  }
}

TEST_F(AudioConversion, MagicAloneDecodesToOneFrame) {
  writeBytes(file("empty.amr"), "#!AMR\n");
  // Ending right after the magic is not an error, unlike a first frame that is cut short; the
  // result is a single frame of output.
  EXPECT_EQ(decodeAMRFileToWAVEFile(file("empty.amr"), file("out.wav")), 1);
  EXPECT_EQ(bytes(file("out.wav")).size(), 48u + 320u);
}

TEST_F(AudioConversion, FramesOfAnotherTypeAndACutTailAreSkipped) {
  writeWav(file("in.wav"), tone(480));
  ASSERT_EQ(encodeWAVEFileToAMRFile(file("in.wav"), file("three.amr")), 3);
  const std::string amr = bytes(file("three.amr"));
  const std::string otherType = std::string(1, '\x04') + std::string(12, '\x01');  // type 0, 13 bytes
  const std::string cutFrame = amr.substr(6, 20);
  // The foreign frame goes after the first one, since the first frame settles the type the rest
  // must match. The 20-byte piece at the end is too short for a 32-byte frame.
  writeBytes(file("mixed.amr"), amr.substr(0, 6 + 32) + otherType + amr.substr(6 + 32) + cutFrame);
  EXPECT_EQ(decodeAMRFileToWAVEFile(file("mixed.amr"), file("mixed.wav")), 3);
  EXPECT_EQ(decodeAMRFileToWAVEFile(file("three.amr"), file("three.wav")), 3);
  // Equal files show that a skipped frame adds no silence and leaves the decoder state untouched.
  EXPECT_TRUE(bytes(file("mixed.wav")) == bytes(file("three.wav")));
}

TEST_F(AudioConversion, AFollowingEncoderEncodesAGrowingFileOnceAndStopsWhenRecordingEnds) {
  const auto samples = tone(160 * 12 + 77);
  plat::WavWriter writer;
  ASSERT_TRUE(writer.open(file("growing.wav"), 8000, 1));
  ZXUAudioStreamState state(ZXUAudioStreamState::kRecording);
  // The async policy is needed: a deferred task would not start until get(), and the loop below
  // would wait for frames that never come.
  auto encoded = std::async(std::launch::async, [&] {
    return encodeWAVEFileToAMRFile(file("growing.wav"), file("growing.amr"), nullptr, &state);
  });
  // Appends in pieces that end inside frames, each time until the encoder has caught up.
  const auto amrFrames = [&] { return (static_cast<long>(bytes(file("growing.amr")).size()) - 6) / 32; };
  for (std::size_t at = 0; at < samples.size(); at += 77) {
    const std::size_t n = std::min<std::size_t>(77, samples.size() - at);
    writer.append(std::span(samples).subspan(at, n));
    // After two pieces 154 samples are written and no frame is due; after three, 231 samples make
    // one.
    const long whole = static_cast<long>((at + n) / 160);
    // An empty output counts as zero frames, because -6 / 32 truncates to 0.
    support::runMainUntil(support::Pump::None, [&] { return amrFrames() >= whole; });
    ASSERT_EQ(amrFrames(), whole);
  }
  // Still following: it ends only once recording has ended.
  ASSERT_EQ(encoded.wait_for(std::chrono::seconds(0)), std::future_status::timeout);
  state.changeStateTo(ZXUAudioStreamState::kNotRecording);
  ASSERT_TRUE(support::runMainUntil(support::Pump::None, [&] {
    return encoded.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
  }));
  // The last 77 samples never fill a frame and are dropped once recording ends.
  EXPECT_EQ(encoded.get(), 12);
  // Closed only after the encoder has returned, so the encoder can't have relied on a finished
  // file.
  writer.finish();

  // Encoding the finished file in one go must give the same bytes; a frame encoded twice or from
  // half-written samples would show up here.
  ASSERT_EQ(encodeWAVEFileToAMRFile(file("growing.wav"), file("whole.amr")), 12);
  EXPECT_TRUE(bytes(file("growing.amr")) == bytes(file("whole.amr")));
}

}  // namespace
