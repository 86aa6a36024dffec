#pragma once
// The modes of the files the process makes. A file made by open(2) gets the mode its maker asks
// for less the process's file-creation mask, which the app sets to 077 at start
// (Sandbox::makePrivate), so what it makes is its user's alone. The ways of making a file that
// bypass the mask (a mode set by fchmod, a copy that takes its source's mode) come here instead.

#include <sys/types.h>

#include <filesystem>
#include <system_error>

namespace plat {

// The process's file-creation mask: the one last set through setFileCreationMask, else the one
// the process started with, read once (without changing it: setting it to read it would be felt
// by another thread making a file at that moment). 077 when it cannot be read, so a file whose
// mode is set from it is never more open than its maker meant.
mode_t fileCreationMask();
// Sets the process's file-creation mask (umask) and what fileCreationMask answers from now on.
void setFileCreationMask(mode_t mask);

// Copies the regular file `from` to `to`: the copy is made beside `to` and renamed over it only
// once whole, so a copy that fails (a full disk, a mode that cannot be set) leaves what `to` held
// and no part of the new content. The copy gets the mode a new file of this process gets (0666
// less the mask), not its source's: a file brought in from elsewhere is as private as one made
// here. True once `to` holds the whole copy. False with `error` set when nothing was copied (an
// existing `to` without an option that replaces it: file_exists); false without an error when
// `options` skipped an existing file (skip_existing, or update_existing and `to` not older).
[[nodiscard]] bool copyFile(const std::filesystem::path& from, const std::filesystem::path& to,
                            std::filesystem::copy_options options, std::error_code& error);
[[nodiscard]] bool copyFile(const std::filesystem::path& from, const std::filesystem::path& to,
                            std::error_code& error);

}  // namespace plat
