#include "platform/pdf/PDFDocument.h"

#include <poppler-document.h>
#include <poppler-global.h>
#include <poppler-image.h>
#include <poppler-page-renderer.h>
#include <poppler-page.h>

#include <algorithm>
#include <cmath>

namespace plat {

struct PDFDocument::Impl {
  std::unique_ptr<poppler::document> document;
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
  auto impl = std::make_unique<Impl>();
  impl->document.reset(poppler::document::load_from_file(path));
  if (!impl->document || impl->document->is_locked()) return nullptr;
  return std::shared_ptr<PDFDocument>(new PDFDocument(std::move(impl)));
}

Image PDFDocument::renderPage(std::int64_t page, double width, double height, double scale) const {
  if (page < 1 || page > pageCount_ || width <= 0 || height <= 0 || scale <= 0) return {};
  const std::unique_ptr<poppler::page> source(impl_->document->create_page(static_cast<int>(page - 1)));
  if (!source) return {};
  const poppler::rectf box = source->page_rect();
  if (box.width() <= 0 || box.height() <= 0) return {};
  // PDF pages are measured at 72 per inch; fit the page into the asked size.
  const double fit = std::min(width / box.width(), height / box.height());
  const double dpi = 72 * fit * scale;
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
