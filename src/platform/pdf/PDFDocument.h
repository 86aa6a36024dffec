#pragma once
// A PDF file opened from a path without a password: its page count, a current page number
// (1-based, which its viewer shows) and its pages rendered to images. A file that is no PDF, one
// that needs a password, or one that is not a regular file of the app's own folders (see
// AppFile) gives no document. Pages may be rendered on any thread, one at a time.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/image/Image.h"

namespace plat {

class PDFDocument {
 public:
  static std::shared_ptr<PDFDocument> open(const std::string& path);
  ~PDFDocument();
  PDFDocument(const PDFDocument&) = delete;
  PDFDocument& operator=(const PDFDocument&) = delete;

  std::int64_t pageCount() const { return pageCount_; }
  std::int64_t pageNumber() const { return pageNumber_; }
  void setPageNumber(std::int64_t page) { pageNumber_ = page; }
  // The page (1-based) drawn to fit `width` × `height` points at `scale` pixels per point,
  // keeping its proportions, and at most kMaxRenderPixels (drawn smaller to keep within them);
  // an empty image for a page out of range.
  Image renderPage(std::int64_t page, double width, double height, double scale = 1) const;
  static constexpr std::uint64_t kMaxRenderPixels = 4096u * 4096u;

 private:
  struct Impl;
  explicit PDFDocument(std::unique_ptr<Impl> impl);

  std::unique_ptr<Impl> impl_;
  std::int64_t pageCount_ = 0;
  std::int64_t pageNumber_ = 1;
};

}  // namespace plat
