#pragma once
// What the picture and rich-text handlers share: the photo browser they open over chat pictures
// and their answers to it. A tap in the browser closes it; a long press offers saving the
// photo, opening its address in the system browser and, when the photo in memory holds a QR
// code, reading that code.
//
// Each browser page has an entry in all three arrays: a picture whose thumbnail or full-size
// picture is neither on the device nor has a valid address is left out of every array and of the
// page count, so every page index the browser reports is valid in each.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "im/ui/chat/CellHandler.h"
#include "platform/base/Value.h"
#include "platform/image/Image.h"
#include "uikit/media/browser/QYVMultiPhotoController.h"

class IMSPictureCoupleFile;

class PhotoBrowsingCellHandler : public FamilyCellHandler, public QYVMultiPhotoControllerActionDelegate {
 public:
  using FamilyCellHandler::FamilyCellHandler;

  void closeQYVMultiPhotoController(QYVMultiPhotoController& browser) override;
  void singleClickForQYVMultiPhotoController(long index) override;
  void longPressForQYVMultiPhotoController(long index) override;

  // The browser last opened and its pages: full-size and thumbnail addresses (URL objects, a file
  // address when the picture is on the device) and the web address text of each page.
  std::shared_ptr<QYVMultiPhotoController> multiPhotoController;
  std::vector<plat::Value> realUrlArray;
  std::vector<plat::Value> thumUrlArray;
  std::vector<std::string> imageUrlArray;
  // The page and image of the last long press.
  long lastIndex = 0;
  plat::Image image;

 protected:
  struct Pages {
    std::vector<plat::Value> real;
    std::vector<plat::Value> thumbs;
    std::vector<std::string> texts;
  };
  // Whether both pictures of the pair are on the device or have a valid address.
  static bool isBrowsable(const IMSPictureCoupleFile& picture);
  // Appends the pair's page; false (and nothing appended) when it is not browsable.
  static bool appendPage(const IMSPictureCoupleFile& picture, Pages& pages);
  // Keeps the pages and pushes a browser over them on the page's navigation, at the start page.
  void openBrowser(Pages pages, long startPage, bool showViewAllButton);
};
