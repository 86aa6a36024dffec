#pragma once
// The application's launch image, which the login page lays over the screen while it decides
// whether to skip itself: the "UILaunchImages" entry whose size is the main screen's, else the
// image of "UILaunchImageFile" with the suffix the device calls for ("-Portrait" or
// "-Landscape" on a pad held upright or sideways, "-568h" on a 640 × 1136 screen).

#include "platform/image/Image.h"

plat::Image ucc_launchImage();
