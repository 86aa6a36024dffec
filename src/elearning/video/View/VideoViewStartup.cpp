/*
 * Registers the nibs of three player views in one call, which must come before any of them is
 * loaded.
 */
#include "elearning/video/View/VideoViewStartup.h"

#include "elearning/video/View/VMLectureIndexSelectView.h"
#include "elearning/video/View/VMLectureIndexView.h"
#include "elearning/video/View/VMMiniProgeressView.h"

void elearningVideoViewStartup() {
  VMMiniProgeressView::registerNib();
  VMLectureIndexView::registerNib();
  VMLectureIndexSelectView::registerNib();
}
