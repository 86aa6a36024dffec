/*
 * Shows one local file as text, a picture, a PDF or a page saying it cannot be previewed, and
 * records the paths an "open in" menu was presented for. An appearance of the previewer runs
 * reloadData, which empties the page, reads the file's start and picks the kind by its bytes first
 * and its extension last. Text is put up at once, while pictures and PDFs pass through
 * loadOffMain, which works on the global queue and builds the views back on the main queue.
 * loadTicket_ joins those two halves: a result whose ticket is no longer current is dropped.
 * Frames are set again in viewWillLayoutSubviews, so new content is followed by a layout pass.
 */
#include "platform/preview/PreviewController.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <mutex>
#include <set>
#include <string_view>

#include "platform/app/Application.h"
#include "platform/base/ResetRegistry.h"
#include "platform/base/Text.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/files/BoundedFileRead.h"
#include "platform/image/Image.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/pdf/PDFViewController.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/SystemStrings.h"

namespace fs = std::filesystem;

namespace plat {

namespace {

// Guards the list in menus(), which is handed out by reference: hold this lock for as long as the
// reference is used.
std::mutex& menuMutex() {
  static std::mutex m;
  return m;
}
std::vector<std::string>& menus() {
  static std::vector<std::string> v;
  return v;
}

}  // namespace

namespace {

// The kinds a phone's previewer shows as text, told by the file's extension as it does.
bool isTextExtension(std::string extension) {
  static const std::set<std::string> kinds = {
      "txt", "text", "log", "md",  "markdown", "csv", "tsv", "json", "xml", "ini",  "conf", "cfg",    "yaml",
      "yml", "c",    "h",   "cpp", "hpp",      "m",   "py",  "js",   "css", "java", "sh",   "strings"};
  // The kinds are stored in lower case, so "TXT" has to become "txt" to match. The lambda takes an
  // unsigned char because tolower is undefined for a negative char.
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return kinds.count(extension) > 0;
}

// The bytes without a character the cut at the end split.
std::string_view withoutSplitTail(std::string_view bytes) {
  // Walks back to the last byte that starts a character and drops it if its sequence runs past the
  // end. For "a" E2 82, the walk passes 82 and stops at E2 with lead 1; E2 announces 3 bytes, 1 +
  // 3 exceeds the size 3, and "a" is left.
  std::size_t lead = bytes.size();
  for (std::size_t back = 0; back < 4 && lead > 0; ++back) {
    const auto c = static_cast<unsigned char>(bytes[--lead]);
    if ((c & 0xC0) != 0x80) {
      const std::size_t length = c < 0x80           ? 1
                                 : (c >> 5) == 0x6  ? 2
                                 : (c >> 4) == 0xE  ? 3
                                 : (c >> 3) == 0x1E ? 4
                                                    : 1;
      return lead + length > bytes.size() ? bytes.substr(0, lead) : bytes;
    }
  }
  // Reached for empty input, or when the bytes looked at are continuation bytes without a start:
  // nothing is trimmed then.
  return bytes;
}

}  // namespace

void PreviewController::viewDidLoad() {
  ViewController::viewDidLoad();
  view()->setBackgroundColor(Color::whiteColor());
  bar_ = std::make_shared<NavigationBar>();
  // The button and the observer hold the controller weakly, so neither keeps it alive, and their
  // blocks do nothing once it is gone. shared_from_this needs the controller to be owned by a
  // shared_ptr already.
  const std::weak_ptr<PreviewController> weak =
      std::static_pointer_cast<PreviewController>(shared_from_this());
  navigationItem().setLeftBarButtonItem(
      std::make_shared<BarButtonItem>(BarButtonItem::SystemItem::Done, [weak](BarButtonItem&) {
        if (const auto self = weak.lock()) self->dismissViewController(true);
      }));
  bar_->show(&navigationItem(), nullptr, nullptr);
  view()->addSubview(bar_);
  // Its bar stands under the status bar, and moves when the status bar shows or hides.
  NotificationCenter::defaultCenter()->addObserver(
      shared_from_this(), kApplicationDidChangeStatusBarFrameNotification, [weak](const Notification&) {
        if (const auto self = weak.lock()) {
          self->view()->setNeedsLayout();
          self->view()->layoutIfNeeded();
        }
      });
}

Rect PreviewController::contentFrame() {
  const Rect bounds = view()->bounds();
  // Content starts at the bar's lower edge: with bounds 480 high and a bar ending at 64 it gets y
  // 64 and height 416. A bar reaching past the bounds gives height 0, not a negative one.
  const double top = bar_ ? bar_->frame().maxY() : 0;
  return {0, top, bounds.width(), std::max(0.0, bounds.height() - top)};
}

void PreviewController::viewWillLayoutSubviews() {
  ViewController::viewWillLayoutSubviews();
  if (!bar_) return;
  const double statusBar = Application::shared().isStatusBarHidden() ? 0 : Application::kStatusBarHeight;
  // The bar is placed before contentFrame() is called, since that reads the bar's frame; the other
  // way round the content would follow the bar's old position.
  bar_->setFrame({0, statusBar, view()->bounds().width(), bar_->barHeight()});
  const Rect frame = contentFrame();
  if (contentView_) contentView_->setFrame(frame);
  if (spinner_) spinner_->setCenter({frame.x() + frame.width() / 2, frame.y() + frame.height() / 2});
  // The two labels are made and dropped together, so testing one is enough. In a frame with y 64
  // and height 416 the middle is 272: the name takes 232 to 272, the message 276 to 300.
  if (nameLabel_) {
    const double margin = 20;
    const double width = std::max(0.0, frame.width() - 2 * margin);
    nameLabel_->setFrame({margin, frame.y() + frame.height() / 2 - 40, width, 40});
    messageLabel_->setFrame({margin, frame.y() + frame.height() / 2 + 4, width, 24});
  }
  // Comes after contentView_ has its new frame, because for a PDF that view is the viewer's own.
  if (const auto pdf = std::dynamic_pointer_cast<PDFViewController>(pdfViewer_)) pdf->updateContentViews();
}

void PreviewController::clearContent() {
  if (contentView_) contentView_->removeFromSuperview();
  if (nameLabel_) nameLabel_->removeFromSuperview();
  if (messageLabel_) messageLabel_->removeFromSuperview();
  if (pdfViewer_) pdfViewer_->removeFromParentViewController();
  if (spinner_) spinner_->removeFromSuperview();
  spinner_.reset();
  // Makes a load still running out of date, so it cannot put its result on the page that follows.
  ++loadTicket_;
  contentView_.reset();
  textView_.reset();
  pdfViewer_.reset();
  nameLabel_.reset();
  messageLabel_.reset();
}

void PreviewController::reloadData() {
  itemPath_.clear();
  content_.reset();
  kind_ = Kind::None;
  // Loading the view runs viewDidLoad, which creates bar_; the code below uses bar_ without a null
  // check.
  if (!isViewLoaded()) view();
  clearContent();
  const auto source = dataSource.lock();
  if (source && source->numberOfPreviewItems(*this) > 0) itemPath_ = source->previewItemAtIndex(*this, 0);
  // Only a regular file is read (a pipe or a device could answer without end), and only its start.
  BoundedRead read = readRegularFilePrefix(itemPath_, kMaxReadBytes);
  const bool cut = read.cut;
  content_ = std::move(read.content);
  const fs::path path(itemPath_);
  navigationItem().setTitle(path.filename().string());
  bar_->show(&navigationItem(), nullptr, nullptr);
  std::string extension = path.extension().string();
  // The extension comes with its dot, so "notes.txt" gives ".txt" and then "txt". A name such as
  // ".log" has no extension by the filesystem library's rules and does not count as text.
  if (!extension.empty()) extension.erase(0, 1);
  // The bytes are asked before the name, so a PDF called "a.txt" still opens as a PDF. The
  // extension decides only when neither signature matches.
  if (!content_) {
    showUnsupported();
  } else if (content_->rfind("%PDF-", 0) == 0) {
    showPDF();
  } else if (Image::detectFormat(reinterpret_cast<const std::uint8_t*>(content_->data()), content_->size()) !=
             Image::Format::Unknown) {
    showPicture();
  } else if (isTextExtension(extension)) {
    showText(*content_, cut);
  } else {
    showUnsupported();
  }
  // The labels of the unsupported page are created without frames and get them in this pass.
  view()->setNeedsLayout();
  view()->layoutIfNeeded();
}

void PreviewController::showText(const std::string& bytes, bool cut) {
  std::string_view shown = bytes;
  // A UTF-8 byte order mark is not part of the text, so its three bytes are skipped.
  if (shown.rfind("\xEF\xBB\xBF", 0) == 0) shown.remove_prefix(3);
  // Only a cut read can have split a character by its limit; a file read whole goes to validUTF8
  // with its end untouched.
  if (cut) shown = withoutSplitTail(shown);
  kind_ = Kind::Text;
  textView_ = std::make_shared<TextView>(contentFrame());
  textView_->setEditable(false);
  textView_->setFont(Font::systemFont(15));
  textView_->setText(text::validUTF8(shown));
  contentView_ = textView_;
  view()->addSubview(contentView_);
}

void PreviewController::loadOffMain(std::function<Shown()> work) {
  kind_ = Kind::Loading;
  spinner_ = std::make_shared<ActivityIndicatorView>(ActivityIndicatorView::Style::Gray);
  spinner_->startAnimating();
  view()->addSubview(spinner_);
  // Only equality counts, so the gaps left by clearContent do no harm. If this load takes ticket
  // 6, a reload moves the counter to 7 or beyond and the result for 6 is ignored.
  const std::uint64_t ticket = ++loadTicket_;
  const std::weak_ptr<PreviewController> weak =
      std::static_pointer_cast<PreviewController>(shared_from_this());
  DispatchQueue::global()->async([weak, ticket, work = std::move(work)] {
    // work() runs here on the global queue, as the capture is evaluated before the inner block is
    // posted; only the closure it returns runs on the main queue. Calling work inside the inner
    // block would stall the main thread.
    DispatchQueue::main()->async([weak, ticket, show = work()] {
      const auto self = weak.lock();
      if (!self || self->loadTicket_ != ticket) return;
      // A matching ticket means clearContent has not run since, so spinner_ is still the one this
      // load made.
      self->spinner_->removeFromSuperview();
      self->spinner_.reset();
      show(*self);
      self->view()->setNeedsLayout();
      self->view()->layoutIfNeeded();
    });
  });
}

void PreviewController::showPicture() {
  // The path is copied because itemPath_ may change on the main thread while the worker reads.
  loadOffMain([path = itemPath_]() -> Shown {
    // The file is read again, up to 64 MiB, since content_ holds no more than its first 1 MiB.
    const BoundedRead file = readRegularFile(path, kMaxPictureBytes);
    Image picture;
    if (file.content)
      picture = Image::decodeBounded(Data(file.content->begin(), file.content->end()), kMaxPicturePixels, 1);
    return [picture = std::move(picture)](PreviewController& self) { self.showDecodedPicture(picture); };
  });
}

void PreviewController::showDecodedPicture(Image picture) {
  if (picture.isEmpty()) return showUnsupported();
  kind_ = Kind::Picture;
  auto imageView = std::make_shared<ImageView>(std::move(picture));
  imageView->setFrame(contentFrame());
  imageView->setContentMode(ContentMode::ScaleAspectFit);
  contentView_ = imageView;
  view()->addSubview(contentView_);
}

void PreviewController::showPDF() {
  loadOffMain([path = itemPath_]() -> Shown {
    auto document = PDFDocument::open(path);
    // A document without pages is treated like one that did not open: showDocument gets null and
    // shows the unsupported page.
    if (document && document->pageCount() < 1) document.reset();
    return [document = std::move(document)](PreviewController& self) { self.showDocument(document); };
  });
}

void PreviewController::showDocument(std::shared_ptr<PDFDocument> document) {
  if (!document) return showUnsupported();
  kind_ = Kind::PDF;
  auto viewer = std::make_shared<PDFViewController>(std::move(document));
  // The viewer becomes a child before its view is added and is told of its parent after.
  // pdfViewer_ then keeps it for later layouts and for clearContent to detach.
  addChildViewController(viewer);
  viewer->view()->setFrame(contentFrame());
  contentView_ = viewer->view();
  view()->addSubview(contentView_);
  viewer->didMoveToParentViewController(this);
  pdfViewer_ = viewer;
}

void PreviewController::showUnsupported() {
  kind_ = Kind::Unsupported;
  nameLabel_ = std::make_shared<Label>();
  nameLabel_->setText(fs::path(itemPath_).filename().string());
  nameLabel_->setFont(Font::boldSystemFont(17));
  nameLabel_->setTextAlignment(TextAlignment::Center);
  messageLabel_ = std::make_shared<Label>();
  messageLabel_->setText(SystemStrings::text("This file cannot be previewed."));
  messageLabel_->setFont(Font::systemFont(15));
  messageLabel_->setTextColor(Color::grayColor());
  messageLabel_->setTextAlignment(TextAlignment::Center);
  view()->addSubview(nameLabel_);
  view()->addSubview(messageLabel_);
}

void PreviewController::viewWillAppear(bool animated) {
  ViewController::viewWillAppear(animated);
  reloadData();
}

void PreviewController::viewWillDisappear(bool animated) {
  ViewController::viewWillDisappear(animated);
  // Noted here for viewDidDisappear, so that the page going away for another reason does not tell
  // the delegate.
  dismissing_ = isBeingDismissed();
}

void PreviewController::viewDidDisappear(bool animated) {
  ViewController::viewDidDisappear(animated);
  if (!dismissing_) return;
  // Cleared before the delegate is called, so one dismissal is reported once.
  dismissing_ = false;
  if (auto d = delegate.lock()) d->previewControllerDidDismiss(*this);
}

std::shared_ptr<DocumentInteractionController> DocumentInteractionController::interactionControllerWithURL(
    std::string path) {
  auto controller = std::make_shared<DocumentInteractionController>();
  controller->path_ = std::move(path);
  return controller;
}

bool DocumentInteractionController::presentOpenInMenuFromRect(Rect rect,
                                                              const std::shared_ptr<View>& /*inView*/,
                                                              bool /*animated*/) {
  shown_ = true;
  from_ = rect;
  // Called before the lock is taken: reset() locks the same mutex, which is not recursive.
  ResetRegistry::addOnce<&DocumentInteractionController::reset>();
  std::lock_guard lock(menuMutex());
  menus().push_back(path_);
  return true;
}

void DocumentInteractionController::dismissMenuAnimated(bool /*animated*/) {
  // Only the flag changes; the path stays among the presented ones until reset().
  shown_ = false;
}

std::vector<std::string> DocumentInteractionController::presentedPaths() {
  std::lock_guard lock(menuMutex());
  // The copy is made before the lock is released, so callers can read it freely.
  return menus();
}

void DocumentInteractionController::reset() {
  std::lock_guard lock(menuMutex());
  menus().clear();
}

}  // namespace plat
