#pragma once
// Whether a file name or address names a file a player back-end can open: true when the text ends
// with a dot and one of the listed extensions, in any letter case. Only the very end counts, so
// "clip.MP4" and "https://host/clip.mp4" pass while "https://host/clip.mp4?t=1" and "mp4" do not.

#include <string_view>

// Video containers (and a few audio ones the video back-ends also play: mp3, oga, spx).
bool isSupportedMediaFormat(std::string_view text);
bool isSupportedAudioMediaFormat(std::string_view text);
// What the platform's own player back-end plays: mp4 and mp3.
bool isSupportedAVPlayerMediaFormat(std::string_view text);
bool isSupportedSubtitleFormat(std::string_view text);
// Subtitle, audio or media.
bool isSupportedFormat(std::string_view text);
