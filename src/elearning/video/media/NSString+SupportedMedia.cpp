/*
 * Decides by file extension which back-end list a name or address belongs to. Each public test
 * hands its text and one constant list to endsWithOneOf, which gets the lower-cased extension and
 * searches the list for it. Nothing is opened and no state is kept, so the answer depends on the
 * text alone.
 */
#include "elearning/video/media/NSString+SupportedMedia.h"

#include <algorithm>
#include <cctype>
#include <span>
#include <string>

namespace {

// The extension after the last dot, lower-cased; none when the text has no dot. The listed
// extensions hold no dot and only ASCII letters and digits, so "ends with .<ext>" is exactly
// "the text after the last dot is <ext>".
std::string extension(std::string_view text) {
  const auto dot = text.rfind('.');
  if (dot == std::string_view::npos) return {};
  // A dot at the very end, as in "clip.", makes substr start at the text's length, which is
  // allowed and gives an empty extension.
  std::string ext(text.substr(dot + 1));
  // The unsigned char parameter matters: std::tolower is undefined for negative values, which
  // bytes of non-ASCII names can have where char is signed.
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return ext;
}

bool endsWithOneOf(std::string_view text, std::span<const std::string_view> extensions) {
  const std::string ext = extension(text);
  if (ext.empty()) return false;
  return std::find(extensions.begin(), extensions.end(), ext) != extensions.end();
}

// Entries here and in the lists below must be lower case and without the dot, or the lowered
// extension never equals them. "mp3", "oga" and "spx" are also in kAudio, so a match here does not
// rule out audio.
constexpr std::string_view kMedia[] = {
    "3gp", "3gp2", "3gpp",  "amv",   "asf",   "avi", "axv", "divx", "dv",   "flv",  "f4v",  "gvi",
    "gxf", "m1v",  "m2p",   "m2t",   "m2ts",  "m2v", "m4v", "mks",  "mkv",  "moov", "mov",  "mp2v",
    "mp4", "mpeg", "mpeg1", "mpeg2", "mpeg4", "mpg", "mpv", "mt2s", "mts",  "mxf",  "nsv",  "nuv",
    "oga", "ogg",  "ogm",   "ogv",   "ogx",   "spx", "ps",  "qt",   "rec",  "rm",   "rmvb", "tod",
    "ts",  "tts",  "vob",   "vro",   "webm",  "wm",  "wmv", "wtv",  "xesc", "mp3"};

constexpr std::string_view kAudio[] = {"aac", "aiff", "aif", "amr",  "aob", "ape", "axa", "flac", "it",
                                       "m2a", "m4a",  "mka", "mlp",  "mod", "mp1", "mp2", "mp3",  "mpa",
                                       "mpc", "oga",  "oma", "opus", "rmi", "s3m", "spx", "tta",  "voc",
                                       "vqf", "wav",  "wma", "wv",   "xa",  "xm"};

constexpr std::string_view kAVPlayer[] = {"mp4", "mp3"};

constexpr std::string_view kSubtitle[] = {"cdg", "idx", "srt", "sub", "utf", "ass", "ssa",
                                          "aqt", "jss", "psb", "rt",  "smi", "txt", "smil"};

}  // namespace

bool isSupportedMediaFormat(std::string_view text) {
  return endsWithOneOf(text, kMedia);
}

bool isSupportedAudioMediaFormat(std::string_view text) {
  return endsWithOneOf(text, kAudio);
}

bool isSupportedAVPlayerMediaFormat(std::string_view text) {
  return endsWithOneOf(text, kAVPlayer);
}

bool isSupportedSubtitleFormat(std::string_view text) {
  return endsWithOneOf(text, kSubtitle);
}

// The AVPlayer list needs no test of its own, because kMedia already holds both "mp4" and "mp3".
bool isSupportedFormat(std::string_view text) {
  return isSupportedSubtitleFormat(text) || isSupportedAudioMediaFormat(text) || isSupportedMediaFormat(text);
}
