#pragma once
// The rules that decide size and JPEG quality of every picture the app uploads. Each data rule
// answers the JPEG bytes; its image rule the image decoded from those bytes.
//
// The base quality is 0.51; a picture smaller than its scene's reference is stored at
// q(r) = 0.51 × √r for the area ratio r < 1 (single precision, as the platform computes it).

#include "platform/base/Value.h"
#include "platform/image/Image.h"
#include "platform/ui/Geometry.h"

enum ZXUImageCompressType : long long {
  ZXUImageCompressTypeAvatarOrigin = 0,         // 640 × 640
  ZXUImageCompressTypeAvatarThumbnail = 1,      // 140 × 140
  ZXUImageCompressTypeWeiboAndIMOrigin = 2,     // long side at most 960, long pictures kept
  ZXUImageCompressTypeWeiboAndIMThumbnail = 3,  // long side at most 200
  ZXUImageCompressTypePanorama = 4,             // long side at most 2048
};

// JPEG quality for the area ratio r.
float zxu_imageQualityForAreaRatio(float ratio);

// The image rule of the scene; other values give the image unchanged.
plat::Image zxu_scaleImageForScenes(const plat::Image& image, long long scenes);
// The data rule of the scene; other values give no data.
plat::Data zxu_dataWithScaledImageForScenes(const plat::Image& image, long long scenes);

plat::Image zxu_ZXUImageCompressTypeAvatarOrigin(const plat::Image& image);
plat::Data dataWithZXUImageCompressTypeAvatarOrigin(const plat::Image& image);
plat::Image zxu_ZXUImageCompressTypeAvatarThumbnail(const plat::Image& image);
plat::Data dataWithZXUImageCompressTypeAvatarThumbnail(const plat::Image& image);
plat::Image zxu_ZXUImageCompressTypeWeiboAndIMOrigin(const plat::Image& image);
plat::Data dataWithZXUImageCompressTypeWeiboAndIMOrigin(const plat::Image& image);
plat::Image zxu_ZXUImageCompressTypeWeiboAndIMThumbnail(const plat::Image& image);
plat::Data dataWithZXUImageCompressTypeWeiboAndIMThumbnail(const plat::Image& image);
plat::Image zxu_imageCompressForPanorama(const plat::Image& image);
plat::Data zxu_dataWithImageCompressForPanorama(const plat::Image& image);

// The microblog list: at most 240 on the long side; pictures longer than 3:1 become a 70 × 240
// strip from the top left. The data form encodes every outcome at 0.51.
plat::Image zxu_imageScaleForBlog(const plat::Image& image);
plat::Data dataWithImageScaleForBlog(const plat::Image& image);

// The image as JPEG at 0.51, decoded (the image itself when decoding fails).
plat::Image zxu_imageCompressForLongImageWithEdgeSame(const plat::Image& image);
// Drawn into exactly 66 × 198, JPEG at q(w × h / (66 × 198)), decoded (or the image itself).
plat::Image zxu_imageCompressForLongImageWithEdge66x198(const plat::Image& image);
// The image itself when both sides are below half of the size's, else fitted into the size.
plat::Image zxu_imageMiddlePresent(const plat::Image& image, plat::Size size);
// The image's pixels turned by `angle` radians (clockwise on screen) about their centre, on a
// canvas of their bounding box at scale 1.
plat::Image zxu_rotateImage(const plat::Image& image, double angle);
