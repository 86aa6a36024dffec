#pragma once
// The modes of the files the process makes. A file made by open(2) gets the mode its maker asks
// for less the process's file-creation mask, which the app sets to 077 at start
// (Sandbox::makePrivate), so what it makes is its user's alone. The ways of making a file that
// bypass the mask (a mode set by fchmod, a copy that takes its source's mode) come here instead.

#include <sys/types.h>

#include <filesystem>
#include <system_error>

namespace plat {

// The process's file-creation mask, read without changing it (setting it to read it would be
// felt by another thread making a file at that moment); 022 when it cannot be read.
mode_t fileCreationMask();

// std::filesystem::copy_file, but the copy gets the mode a new file of this process gets
// (0666 less the mask), not its source's: a file brought in from elsewhere is as private as one
// made here. False with `error` set when nothing was copied, or when the copy's mode could not be
// set (the copy is then removed); false without an error when `options` skipped an existing file.
bool copyFile(const std::filesystem::path& from, const std::filesystem::path& to,
              std::filesystem::copy_options options, std::error_code& error);
bool copyFile(const std::filesystem::path& from, const std::filesystem::path& to, std::error_code& error);

}  // namespace plat
