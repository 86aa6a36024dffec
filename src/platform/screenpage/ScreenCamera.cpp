/*
 * Paints a synthetic camera picture, a white disc centred on a plain colour, and installs it for
 * photos and video alike.
 */
#include "platform/screenpage/ScreenCamera.h"

#include "platform/capture/CameraScene.h"
#include "platform/ui/ImagePickerController.h"

namespace plat {

Image ScreenCamera::picture() {
  Data rgba(static_cast<std::size_t>(kWidth) * kHeight * 4);
  // The disc is a third of the picture's height across.
  const double cx = kWidth / 2.0, cy = kHeight / 2.0, r = kHeight / 6.0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const bool lens = (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
      std::uint8_t* px = &rgba[(static_cast<std::size_t>(y) * kWidth + x) * 4];
      px[0] = lens ? 255 : kRed;
      px[1] = lens ? 255 : kGreen;
      px[2] = lens ? 255 : kBlue;
      px[3] = 255;
    }
  return Image::fromPixels(kWidth, kHeight, std::move(rgba));
}

void ScreenCamera::install() {
  // The picker gets the function itself, while the scene gets one picture drawn during this call.
  ImagePickerController::setCamera(&ScreenCamera::picture);
  // A video is taken of the same scene as a photo.
  CameraScene::setOwnPicture(picture());
}

}  // namespace plat
