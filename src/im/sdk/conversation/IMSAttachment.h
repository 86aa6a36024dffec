#pragma once
// Reading attachment attributes of message bodies, and the local places they name. Received
// names reach a path only as a checked MD5 and extension, so a peer cannot point a path outside
// the user's IM folders.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace IMSAttachmentPath {
// An unsigned decimal attribute; 0 when missing or not a number.
std::uint64_t number(const std::optional<std::string>& text);
std::string text(const std::optional<std::string>& text);
// The part of `name` after its last dot, or empty.
std::string extension(std::string_view name);
// folder/md5[.extension] when the MD5 and extension are safe, else empty.
std::string localPath(const std::string& folder, std::string_view md5, std::string_view extension);
// Whether `to` already holds the file at `from`: a regular file of its size. Local attachments
// are named after their content's MD5, so such a file is that content; one of another size is a
// copy cut short (an earlier version copied in place), to be replaced.
bool holdsWholeCopy(const std::string& from, const std::string& to);
// The content-service download address of an entry without session or path; empty without id.
std::string downloadURL(const std::string& dentryId, std::int64_t size = 0);
}  // namespace IMSAttachmentPath
