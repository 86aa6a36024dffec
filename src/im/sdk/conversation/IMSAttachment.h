#pragma once
// What a message knows of its attachments: the file and picture fields its XML body names, the
// local path under the user's IM folders, and the transfer progress. Received names reach a path
// only as a checked MD5 and extension, so a peer cannot point a path outside those folders.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class IMSXMLElement;

// Transfer states of an attachment.
enum IMSFileTransferState : std::int64_t {
  IMSFileTransferStateNone = 0,
  IMSFileTransferStateWaiting = 1,
  IMSFileTransferStateDone = 2,
  IMSFileTransferStateFailed = 3,
};

struct IMSAttachmentFile {
  std::string name;
  std::string md5;
  std::string dentryId;
  std::string mimeType;
  std::string encoding;
  std::string downloadURL;
  std::string localPath;
  std::uint64_t size = 0;
  std::uint64_t duration = 0;
  std::uint64_t width = 0;
  std::uint64_t height = 0;
  std::int64_t transferState = IMSFileTransferStateNone;
  double progress = 0;

  // Done when the local file exists, `otherwise` when it does not.
  void markLocal(std::int64_t otherwise);
};

// One picture as a body's "img" element names it.
struct IMSPictureRef {
  std::string name;
  std::string src;
  std::string mime = "jpg";
  std::string md5;
  std::uint64_t width = 0;
  std::uint64_t height = 0;
  std::uint64_t size = 0;
  std::size_t imageIndex = 0;
  std::string localPath;
  std::string thumbPath;

  // Fills every field from an "img" element; a missing "mime" means "jpg".
  void read(const IMSXMLElement& img);
  // A picture already on the content service, known by MD5 (forwarding).
  void readWithMd5(const std::string& md5, const std::string& mime, std::uint64_t width,
                   std::uint64_t height);
  // "name", "mime", "width", "height", "size", then "md5" when known.
  void write(IMSXMLElement& img) const;
};

namespace IMSAttachmentPath {
// An unsigned decimal attribute; 0 when missing or not a number.
std::uint64_t number(const std::optional<std::string>& text);
std::string text(const std::optional<std::string>& text);
// The part of `name` after its last dot, or empty.
std::string extension(std::string_view name);
// folder/md5[.extension] when the MD5 and extension are safe, else empty.
std::string localPath(const std::string& folder, std::string_view md5, std::string_view extension);
}  // namespace IMSAttachmentPath
