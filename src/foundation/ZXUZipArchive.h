#pragma once
// Writes a zip archive of every file below a folder, named by their paths relative to it.

#include <string>

// Answers whether the archive was written completely; on failure `*failure` says why and no
// partial archive is left at `zipPath`.
bool zxu_writeZipArchiveOfFolder(const std::string& folder, const std::string& zipPath, std::string* failure);
