#pragma once
// Resizing, cutting, compressing to a byte budget and loading bundle images with the right
// resolution variant. Where a canvas takes "the screen scale" below, that is the main screen's
// scale when it is above 1, else 1.

#include <string>

#include "platform/image/Image.h"
#include "platform/ui/Geometry.h"

// The image drawn into the whole size (proportions not kept), at the image's own scale when the
// screen's is above 1, else at 1.
plat::Image zxu_imageScaleToSize(const plat::Image& image, plat::Size size);
// The image scaled by min(width ratio, height ratio) at scale 1, so smaller images are enlarged;
// the image itself when it already has the size, a side is 0, or drawing gives nothing.
plat::Image zxu_imageScaleWithSameProportion(const plat::Image& image, plat::Size size);
// The top-left `size` pixels of the stored bitmap as an image of scale 1; the image unchanged
// (with a debug line) when it is narrower or lower than the size.
plat::Image zxu_imageScaleCut(const plat::Image& image, plat::Size size);
// The first JPEG, from quality 1 down in steps of 0.02, of at most `imageFileSize` bytes,
// decoded; the image itself (with a debug line) when none is small enough.
plat::Image zxu_imageCompress(const plat::Image& image, long long imageFileSize);
// The image drawn at its size times the factor, at the screen scale.
plat::Image zxu_scaleImage(const plat::Image& image, float toScale);
// A canvas of the size at the screen scale with the image drawn 1 point inside every edge.
plat::Image zxu_reSizeImage(const plat::Image& image, plat::Size toSize);

// A bundle image by file name with extension: a name that exists only as "@2x" is loaded and
// halved; on a screen of scale above 1 the "@2x" file is preferred (and halved). An empty image
// when neither exists.
plat::Image zxu_imageFileNamed(const std::string& name);
// A bundle image for the screen size: "-568h@2x" on a 320 × 568 screen, "@2x" on 320 × 480,
// before the extension, when that file exists; else the name itself.
plat::Image zxu_imageWithFile(const std::string& name);
