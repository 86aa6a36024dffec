// libjpeg reports fatal errors through error_exit, which must not return; it jumps back to the
// setjmp in the function that called into the library. Those functions keep every C++ object
// they own in a caller's frame or in a struct reached through a pointer, so the jump skips no
// destructor and no local changed after setjmp is read after the jump.

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>

#include "platform/image/ImageCodecs.h"

namespace plat::codec {

namespace {

// The base must stay the first member: libjpeg only knows a pointer to it, which the callbacks
// cast back to the whole struct.
struct ErrorManager {
  jpeg_error_mgr base;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
  bool tooManyScans = false;
};

// A progressive picture is read in scans, each another pass over the whole picture: a few of
// them make a picture (ten or so); thousands of tiny ones make a small file that takes minutes.
constexpr int kMaxScans = 100;

// Laid out like ErrorManager, with the libjpeg part first, so that limitScans can get from
// info->progress to the jump target.
struct ScanLimit {
  jpeg_progress_mgr base;
  ErrorManager* errors;
};

// libjpeg calls this repeatedly while it works, so a picture is stopped once it enters scan 101.
// The flag tells the setjmp branch which error to report, as no libjpeg message is formatted on
// this path.
void limitScans(j_common_ptr info) {
  if (!info->is_decompressor) return;
  if (reinterpret_cast<j_decompress_ptr>(info)->input_scan_number <= kMaxScans) return;
  auto* errors = reinterpret_cast<ScanLimit*>(info->progress)->errors;
  errors->tooManyScans = true;
  std::longjmp(errors->jump, 1);
}

// The text is formatted before the jump, while the library's state still describes the error.
void exitWithError(j_common_ptr info) {
  auto* manager = reinterpret_cast<ErrorManager*>(info->err);
  (*info->err->format_message)(info, manager->message);
  std::longjmp(manager->jump, 1);
}

// Replaces libjpeg's default, which prints warnings to stderr.
void ignoreMessage(j_common_ptr) {}

// The bytes 01 12 read as 0x0112 in big-endian order and as 0x1201 in little-endian order.
std::uint16_t read16(const std::uint8_t* p, bool little) {
  return little ? static_cast<std::uint16_t>(p[0] | (p[1] << 8))
                : static_cast<std::uint16_t>((p[0] << 8) | p[1]);
}

// Each byte is widened to unsigned before shifting, so a high top byte cannot run into the sign
// bit of an int.
std::uint32_t read32(const std::uint8_t* p, bool little) {
  return little ? (std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
                   std::uint32_t(p[3]) << 24)
                : (std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 |
                   std::uint32_t(p[3]));
}

// The orientation tag (0x0112) of the first image directory of an Exif block, 0 when absent.
int exifOrientation(const std::uint8_t* data, std::size_t size) {
  static const std::uint8_t kExif[] = {'E', 'x', 'i', 'f', 0, 0};
  // Needs the 6-byte signature and the 8-byte TIFF header that the fixed reads below use.
  if (size < sizeof kExif + 8 || std::memcmp(data, kExif, sizeof kExif) != 0) return 0;
  const std::uint8_t* tiff = data + sizeof kExif;
  const std::size_t length = size - sizeof kExif;
  bool little = false;
  if (tiff[0] == 'I' && tiff[1] == 'I') {
    little = true;
  } else if (!(tiff[0] == 'M' && tiff[1] == 'M')) {
    return 0;
  }
  if (read16(tiff + 2, little) != 42) return 0;
  const std::uint32_t directory = read32(tiff + 4, little);
  // Offsets count from the TIFF header. Testing directory > length first keeps the subtraction
  // from wrapping; the 2 bytes hold the entry count.
  if (directory > length || length - directory < 2) return 0;
  const std::uint16_t entries = read16(tiff + directory, little);
  for (std::uint32_t i = 0; i < entries; ++i) {
    // Entries are 12 bytes each after the count: with the directory at 8, entry 1 starts at 22.
    // The 64-bit sum cannot wrap for a large offset.
    const std::uint64_t at = std::uint64_t(directory) + 2 + std::uint64_t(i) * 12;
    if (at + 12 > length) return 0;
    const std::uint8_t* entry = tiff + at;
    // A 16-bit value sits in the first two bytes of the entry's value field, at offset 8, in
    // either byte order.
    if (read16(entry, little) == 0x0112) return read16(entry + 8, little);
  }
  return 0;
}

// Exif numbers its orientations differently from the enum, so a cast would be wrong: Exif 6 is
// Right, which is 3 here. Exif 1 and unknown values give Up.
Image::Orientation orientationFromExif(int value) {
  switch (value) {
    case 2:
      return Image::Orientation::UpMirrored;
    case 3:
      return Image::Orientation::Down;
    case 4:
      return Image::Orientation::DownMirrored;
    case 5:
      return Image::Orientation::LeftMirrored;
    case 6:
      return Image::Orientation::Right;
    case 7:
      return Image::Orientation::RightMirrored;
    case 8:
      return Image::Orientation::Left;
    default:
      return Image::Orientation::Up;
  }
}

// Lives in decodeJPEG's frame, so the row buffer is still released normally after a jump out of
// libjpeg.
struct DecodeJob {
  const std::uint8_t* bytes;
  std::size_t size;
  Bitmap* out;
  Error* error;
  Data row;  // one CMYK row when the picture needs converting by hand
};

// Decodes in the order libjpeg demands: error handling, source, header, output settings, then
// rows. Both failure exits and the success exit destroy the decompressor.
bool runDecode(DecodeJob* job) {
  jpeg_decompress_struct info;
  ErrorManager errors;
  info.err = jpeg_std_error(&errors.base);
  errors.base.error_exit = exitWithError;
  errors.base.output_message = ignoreMessage;
  errors.message[0] = 0;
  ScanLimit scans{};
  scans.base.progress_monitor = limitScans;
  scans.errors = &errors;
  // Returns 0 when set and 1 when a callback jumps back, so it has to come before the first
  // library call that can fail.
  if (setjmp(errors.jump)) {
    setError(job->error, errors.tooManyScans
                             ? imageError(Image::kTooLarge, "The JPEG image has more than " +
                                                                std::to_string(kMaxScans) + " scans.")
                             : imageError(Image::kCorruptData,
                                          std::string("The JPEG data is damaged: ") + errors.message));
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_create_decompress(&info);
  // Set after the create call, which zeroes the struct apart from a few fields such as err.
  info.progress = &scans.base;
  jpeg_mem_src(&info, job->bytes, static_cast<unsigned long>(job->size));
  // Has to precede reading the header, since libjpeg discards APP1 markers unless told to keep
  // them. Exif data travels in APP1.
  jpeg_save_markers(&info, JPEG_APP0 + 1, 0xFFFF);
  jpeg_read_header(&info, TRUE);
  // Checked between the header and jpeg_start_decompress, so a refused size costs neither the
  // library's working buffers nor the pixel buffer.
  if (!acceptableSize(info.image_width, info.image_height, job->error)) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  for (auto* marker = info.marker_list; marker; marker = marker->next) {
    if (marker->marker != JPEG_APP0 + 1) continue;
    // A value of 0 moves on to the next APP1 marker, as a file may carry several and not each one
    // is Exif.
    if (const int value = exifOrientation(marker->data, marker->data_length)) {
      job->out->orientation = orientationFromExif(value);
      break;
    }
  }
  const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
  // libjpeg turns YCCK into CMYK but not CMYK into RGB, so those pictures are read as CMYK and
  // converted below; the others arrive as RGBA with alpha 255.
  info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_RGBA;
  jpeg_start_decompress(&info);
  const std::size_t width = info.output_width;
  job->out->width = static_cast<int>(info.output_width);
  job->out->height = static_cast<int>(info.output_height);
  job->out->rgba.assign(width * info.output_height * 4, 0);
  job->row.assign(width * 4, 0);
  // Adobe writes CMYK inverted (0 is full ink).
  const bool inverted = info.saw_Adobe_marker;
  while (info.output_scanline < info.output_height) {
    // Taken before the read, because jpeg_read_scanlines advances output_scanline.
    std::uint8_t* target = job->out->rgba.data() + std::size_t(info.output_scanline) * width * 4;
    JSAMPROW rows[1] = {cmyk ? job->row.data() : target};
    jpeg_read_scanlines(&info, rows, 1);
    if (!cmyk) continue;
    for (std::size_t x = 0; x < width; ++x) {
      const std::uint8_t* ink = job->row.data() + x * 4;
      const auto channel = [&](int i) {
        // Both forms become the light let through, 255 meaning no ink. Inverted bytes of 200 for
        // the colour and 128 for black give 200 × 128 / 255 = 100; the same colour stored plainly
        // is 55.
        const int c = inverted ? ink[i] : 255 - ink[i];
        const int k = inverted ? ink[3] : 255 - ink[3];
        return static_cast<std::uint8_t>(c * k / 255);
      };
      target[x * 4] = channel(0);
      target[x * 4 + 1] = channel(1);
      target[x * 4 + 2] = channel(2);
      target[x * 4 + 3] = 255;
    }
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return true;
}

// Buffer and size sit in the caller's frame because libjpeg writes to them through pointers and
// the error branch reads them after a jump.
struct EncodeJob {
  int width;
  int height;
  const Data* rgba;
  int quality;
  Data* out;
  Error* error;
  unsigned char* buffer = nullptr;  // owned by libjpeg's destination until freed here
  unsigned long size = 0;
};

bool runEncode(EncodeJob* job) {
  jpeg_compress_struct info;
  ErrorManager errors;
  info.err = jpeg_std_error(&errors.base);
  errors.base.error_exit = exitWithError;
  errors.base.output_message = ignoreMessage;
  errors.message[0] = 0;
  if (setjmp(errors.jump)) {
    setError(job->error, imageError(Image::kCorruptData,
                                    std::string("The JPEG data cannot be written: ") + errors.message));
    jpeg_destroy_compress(&info);
    std::free(job->buffer);
    job->buffer = nullptr;
    return false;
  }
  jpeg_create_compress(&info);
  // The buffer pointer starts null, which makes libjpeg allocate the output itself with malloc;
  // hence std::free.
  jpeg_mem_dest(&info, &job->buffer, &job->size);
  info.image_width = static_cast<JDIMENSION>(job->width);
  info.image_height = static_cast<JDIMENSION>(job->height);
  info.input_components = 4;
  info.in_color_space = JCS_EXT_RGBA;
  // Derives its settings from the input colour space, so that must be set first; the quality call
  // follows because the defaults would overwrite it.
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, job->quality, TRUE);
  jpeg_start_compress(&info, TRUE);
  const std::size_t stride = std::size_t(job->width) * 4;
  while (info.next_scanline < info.image_height) {
    // The library takes non-const rows but only reads them when compressing.
    JSAMPROW rows[1] = {const_cast<JSAMPLE*>(job->rgba->data() + std::size_t(info.next_scanline) * stride)};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  // Copied only after finishing, which flushes the last bytes and settles the size. Until then the
  // caller's data is untouched.
  job->out->assign(job->buffer, job->buffer + job->size);
  std::free(job->buffer);
  job->buffer = nullptr;
  return true;
}

}  // namespace

// After a failure `out` may already hold a size, an orientation or some rows, so it is meaningful
// only when this returns true.
bool decodeJPEG(const std::uint8_t* bytes, std::size_t size, Bitmap& out, Error* error) {
  DecodeJob job{bytes, size, &out, error, {}};
  return runDecode(&job);
}

bool encodeJPEG(int width, int height, const Data& rgba, int quality, Data& out, Error* error) {
  EncodeJob job{width, height, &rgba, quality, &out, error};
  return runEncode(&job);
}

}  // namespace plat::codec
