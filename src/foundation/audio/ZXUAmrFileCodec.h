#pragma once
// WAV (8 kHz, mono, 16-bit PCM) to AMR-NB and back, on file paths. Each conversion answers the
// number of frames it wrote and 0 on failure; when it fails and `message` is given, the message
// holds why ("Unable to open wav file\n", "Unable to open amr file\n", "Bad header", ...).
//
// An AMR file is the magic "#!AMR\n" followed by the stored frames, each starting with its header
// byte (frame type in bits 3 to 6). A conversion that fails removes the output it had begun to
// write; an output it never opened is left alone.

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>

class ZXUAudioStreamState;

// Bit rates of the AMR-NB frame types 0 to 7.
inline constexpr std::array<std::int32_t, 8> amrEncodeMode = {4750, 5150, 5900,  6700,
                                                              7400, 7950, 10200, 12200};
// 160 samples of 16 bits: 20 ms at 8000 Hz.
inline constexpr int kPCMFrameSamples = 160;
inline constexpr int kPCMFrameBytes = kPCMFrameSamples * 2;
// The largest stored frame (type 7), header byte included.
inline constexpr int kAMRFrameMaxBytes = 32;
// Size of the header WriteWAVEFileHeader writes.
inline constexpr int kWAVEHeaderBytes = 48;

// Bytes of a stored frame of that type, header byte included; 0 for a type outside the table.
int amrFrameSize(int frameType);

// Encodes the samples of a WAV file as AMR-NB at 12.2 kbit/s. With a `follow` state that says
// recording, the encoder waits at the end of the file for more data and ends at the first short
// read after the state has gone back to not recording; the incomplete tail is dropped. A WAV
// without one whole frame gives 0 (with an empty message).
int encodeWAVEFileToAMRFile(const std::string& wavPath, const std::string& amrPath,
                            std::string* message = nullptr, const ZXUAudioStreamState* follow = nullptr);

// Decodes an AMR-NB file into a WAV of 8000 Hz. The first frame fixes the frame type and size;
// bytes before the next header byte equal to the first are skipped, a last frame cut short is
// dropped. A file holding only the magic gives one frame of silence. A first frame of a type
// outside the table, or cut short, fails with "Bad header".
int decodeAMRFileToWAVEFile(const std::string& amrPath, const std::string& wavPath,
                            std::string* message = nullptr);

// Moves an open WAV file to its first sample. false when the file is not a RIFF WAVE, ends inside
// a chunk header, or a chunk runs past the end before the "data" chunk is found.
bool skipToPCMAudioData(std::FILE* wav);

// Reads the first stored frame into `frame` (at least kAMRFrameMaxBytes, zeroed by the caller):
// 1 when a whole frame was read, 0 at the end of the file (nothing read), -1 when the frame's type
// is outside the table or the frame is cut short. `frameSize` and `header` receive the frame's
// size and header byte when a whole frame was read.
int ReadAMRFrameFirst(std::FILE* amr, std::uint8_t* frame, int* frameSize, std::uint8_t* header);
// Skips to the next byte equal to `header` and reads a frame of `frameSize` bytes from there:
// 1 when a whole frame was read, 0 at the end of the file.
int ReadAMRFrame(std::FILE* amr, std::uint8_t* frame, int frameSize, std::uint8_t header);

// Writes the 48-byte WAV header for `frames` frames at the file's current position.
bool WriteWAVEFileHeader(std::FILE* wav, int frames);
