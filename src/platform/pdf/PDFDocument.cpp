#include "platform/pdf/PDFDocument.h"

#include <poppler-document.h>
#include <poppler-global.h>
#include <poppler-image.h>
#include <poppler-page-renderer.h>
#include <poppler-page.h>

#include <algorithm>
#include <cmath>
#include <mutex>

#include "platform/files/BoundedFileRead.h"

namespace plat {

struct PDFDocument::Impl {
  std::unique_ptr<poppler::document> document;
  mutable std::mutex rendering;  // the library's document is not for two threads at once
};

PDFDocument::PDFDocument(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {
  pageCount_ = impl_->document->pages();
}

PDFDocument::~PDFDocument() = default;

std::shared_ptr<PDFDocument> PDFDocument::open(const std::string& path) {
  // A file that is no PDF is an answer here, not a fault to print.
  static const bool quiet = [] {
    poppler::set_debug_error_function([](const std::string&, void*) {}, nullptr);
    return true;
  }();
  (void)quiet;
  // The library opens the file by name: it gets the name of the file checked here, whatever the
  // path leads to by the time it opens it.
  const auto file = AppFile::open(path);
  if (!file) return nullptr;
  auto impl = std::make_unique<Impl>();
  impl->document.reset(poppler::document::load_from_file(file->openName()));
  if (!impl->document || impl->document->is_locked()) return nullptr;
  return std::shared_ptr<PDFDocument>(new PDFDocument(std::move(impl)));
}

Image PDFDocument::renderPage(std::int64_t page, double width, double height, double scale) const {
  if (page < 1 || page > pageCount_ || width <= 0 || height <= 0 || scale <= 0) return {};
  const std::lock_guard lock(impl_->rendering);
  const std::unique_ptr<poppler::page> source(impl_->document->create_page(static_cast<int>(page - 1)));
  if (!source) return {};
  const poppler::rectf box = source->page_rect();
  if (box.width() <= 0 || box.height() <= 0) return {};
  // PDF pages are measured at 72 per inch; fit the page into the asked size.
  const double fit = std::min(width / box.width(), height / box.height());
  double dpi = 72 * fit * scale;
  // The size in pixels is bounded before anything is drawn: the page is drawn smaller rather
  // than the memory taken for whatever size was asked.
  const double pixels = box.width() * box.height() * (dpi / 72) * (dpi / 72);
  if (!std::isfinite(pixels)) return {};
  if (pixels > static_cast<double>(kMaxRenderPixels))
    dpi *= std::sqrt(static_cast<double>(kMaxRenderPixels) / pixels);
  const double side = std::max(box.width(), box.height()) * dpi / 72;
  if (side > Image::kMaxSide) dpi *= Image::kMaxSide / side;
  poppler::page_renderer renderer;
  renderer.set_render_hint(poppler::page_renderer::antialiasing, true);
  renderer.set_render_hint(poppler::page_renderer::text_antialiasing, true);
  const poppler::image rendered = renderer.render_page(source.get(), dpi, dpi);
  if (!rendered.is_valid() || rendered.format() != poppler::image::format_argb32) return {};
  const int w = rendered.width();
  const int h = rendered.height();
  if (w < 1 || h < 1 || w > Image::kMaxSide || h > Image::kMaxSide) return {};
  Data rgba(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
  const char* bits = rendered.const_data();
  for (int y = 0; y < h; ++y) {
    const auto* row = reinterpret_cast<const std::uint8_t*>(bits + static_cast<std::ptrdiff_t>(y) *
                                                                       rendered.bytes_per_row());
    for (int x = 0; x < w; ++x) {
      // ARGB32 in native (little-endian) order: B, G, R, A.
      std::uint8_t* out = &rgba[(static_cast<std::size_t>(y) * w + x) * 4];
      out[0] = row[x * 4 + 2];
      out[1] = row[x * 4 + 1];
      out[2] = row[x * 4 + 0];
      out[3] = row[x * 4 + 3];
    }
  }
  return Image::fromPixels(w, h, std::move(rgba), scale);
}

}  // namespace plat
