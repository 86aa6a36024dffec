/*
 * Keeps, under one mutex, a record for each normalised path of who wrote the picture there, with a
 * hash of its bytes and one of its pixels. A stop's frame may be registered first with judged(),
 * its PNG goes through write(), and the later checks read the file again and compare it with the
 * record. Where a reason is returned as an optional, an empty one means success.
 */
#include "tour/PictureLedger.h"

#include <fstream>
#include <iterator>
#include <string_view>

namespace {

std::size_t hashOf(const char* bytes, std::size_t size) {
  return std::hash<std::string_view>{}(std::string_view(bytes, size));
}

// The width is mixed in because the bytes alone don't tell the shape: 2x3 and 3x2 pixels of one
// grey share the same 24 bytes, but are XORed with 4 and 6.
std::size_t pixelsHash(const plat::Image& image) {
  const plat::Data& pixels = image.pixels();
  return hashOf(reinterpret_cast<const char*>(pixels.data()), pixels.size()) ^
         (static_cast<std::size_t>(image.pixelWidth()) << 1);
}

// Returns 0 for a PNG that gives no image; write() never records 0 as the judged hash, so such a
// file cannot match.
std::size_t pixelsHashOf(const plat::Data& png) {
  const plat::Image image = plat::Image::decode(png);
  return image.isEmpty() ? 0 : pixelsHash(image);
}

}  // namespace

PictureLedger& PictureLedger::shared() {
  static PictureLedger ledger;
  return ledger;
}

// An empty frame is stored as 0, which makes write() refuse the stop's pictures until a later call
// replaces it.
void PictureLedger::judged(const std::string& run, const std::string& stop, const plat::Image& frame) {
  std::lock_guard lock(mutex_);
  judgedFrames_[{run, stop}] = frame.isEmpty() ? 0 : pixelsHash(frame);
}

std::optional<std::string> PictureLedger::write(const std::filesystem::path& file, const std::string& run,
                                                const std::string& stop, const plat::Data& png,
                                                const plat::Image& judged) {
  const std::filesystem::path key = std::filesystem::absolute(file).lexically_normal();
  std::lock_guard lock(mutex_);
  if (const auto it = written_.find(key);
      it != written_.end() && (it->second.run != run || it->second.stop != stop))
    return "would write over " + key.string() + ", the picture of the stop \"" + it->second.stop + "\" of " +
           it->second.run;
  const std::size_t judgedHash = judged.isEmpty() ? 0 : pixelsHash(judged);
  // Registering a frame is optional: without one the PNG is held only against `judged`, with one
  // it must match both.
  const auto inspected = judgedFrames_.find({run, stop});
  const std::size_t shown = pixelsHashOf(png);
  if (judgedHash == 0 || shown != judgedHash ||
      (inspected != judgedFrames_.end() && (inspected->second == 0 || shown != inspected->second)))
    return key.string() + " would not show the frame the stop \"" + stop + "\" judged";
  std::filesystem::create_directories(key.parent_path());
  std::ofstream out(key, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  // Closing flushes the buffer, so the test below also sees a write that fails only then, as on a
  // full disk.
  out.close();
  if (!out) return "could not write " + key.string();
  written_[key] = {run, stop, png.size(), hashOf(reinterpret_cast<const char*>(png.data()), png.size()),
                   judgedHash};
  return std::nullopt;
}

std::optional<std::string> PictureLedger::notOwn(const std::filesystem::path& file, const std::string& run,
                                                 const std::string& stop) const {
  std::lock_guard lock(mutex_);
  return notOwnLocked(std::filesystem::absolute(file).lexically_normal(), run, stop);
}

// The caller must hold mutex_, which is not recursive: sheetPicturesNotOwn() calls this under its
// own lock and could not call notOwn().
std::optional<std::string> PictureLedger::notOwnLocked(const std::filesystem::path& key,
                                                       const std::string& run,
                                                       const std::string& stop) const {
  const auto it = written_.find(key);
  if (it == written_.end()) return key.string() + " was written by no stop of this run";
  if (it->second.run != run || it->second.stop != stop)
    return key.string() + " is the picture of the stop \"" + it->second.stop + "\" of " + it->second.run;
  std::ifstream in(key, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (!in.good() && !in.eof()) return key.string() + " cannot be read";
  if (bytes.size() != it->second.size || hashOf(bytes.data(), bytes.size()) != it->second.hash)
    return key.string() + " of the stop \"" + stop + "\" was written over since its stop took it";
  if (pixelsHashOf(plat::Data(bytes.begin(), bytes.end())) != it->second.judged)
    return key.string() + " does not show the frame the stop \"" + stop + "\" judged";
  return std::nullopt;
}

void PictureLedger::shownOnSheet(const std::filesystem::path& file) {
  std::lock_guard lock(mutex_);
  onSheets_.insert(std::filesystem::absolute(file).lexically_normal());
}

std::vector<std::string> PictureLedger::sheetPicturesNotOwn() const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> out;
  for (const auto& file : onSheets_) {
    const auto it = written_.find(file);
    // The recorded owner is passed back in, so only a change in the file itself can give a reason
    // here.
    const auto why = it == written_.end()
                         ? std::optional<std::string>(file.string() + " was written by no stop")
                         : notOwnLocked(file, it->second.run, it->second.stop);
    if (why) out.push_back(*why);
  }
  return out;
}
