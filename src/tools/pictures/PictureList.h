#pragma once
// The generator's list (pictures.txt) and the files it draws from it. Each line of the list is
// "<folder under the resources> <picture name> <role> <subject> [<word>...]": "." is the
// resources folder itself; the role and the subject say what the picture is and shows
// (PictureShapes.h), and each further word is "pressed", "disabled", a mark's colour ("blue")
// or a size in points other than the role's ("25x25"); a blank inside a name is written "%20". A
// picture is drawn at one and two times the scale ("name.png" and "name@2x.png"; a ".jpg" name as
// JPEG, a ".gif" name as a looping sticker of two frames, the second a point higher).

#include <filesystem>
#include <istream>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Value.h"
#include "tools/pictures/PictureShapes.h"

namespace pictures {

struct ListedPicture {
  std::string name;  // as the list names it
  Drawing drawing;
  struct File {
    std::filesystem::path path;  // under the resources folder
    double scale = 1;
  };
  std::vector<File> files;
};

// Every picture of the list; none, with the line and the reason, for a line that lacks its role
// or subject or names one without a drawing.
std::optional<std::vector<ListedPicture>> readList(std::istream& list, std::string& error);

// The bytes of one of the picture's files: drawn at its scale and encoded as its name says;
// empty when it cannot be drawn.
plat::Data drawFile(const ListedPicture& picture, const ListedPicture::File& file);

// The slicing files (platform/image/ImageSlicing.h) of the folders the pictures are drawn into:
// each folder's path under the resources folder with the file's text, the caps of every picture
// in it that has rounded ends; an empty text for a folder that has none (no file belongs there).
struct SlicingFile {
  std::filesystem::path path;
  std::string text;
};
std::vector<SlicingFile> slicingFiles(const std::vector<ListedPicture>& pictures);

}  // namespace pictures
