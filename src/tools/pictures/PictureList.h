#pragma once
// The generator's list (pictures.txt) and the files it draws from it. Each line of the list is
// "<folder under the resources> <picture name> [role]"; "." is the resources folder itself, and
// the role (PictureShapes.h) says what the picture is on its screen where the name does not. A
// picture is drawn at one and two times the scale ("name.png" and "name@2x.png"; a ".jpg" name
// as JPEG).

#include <filesystem>
#include <istream>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Value.h"

namespace pictures {

struct ListedPicture {
  std::string name;  // as the list names it
  std::string role;
  struct File {
    std::filesystem::path path;  // under the resources folder
    double scale = 1;
  };
  std::vector<File> files;
};

// Every picture of the list; none, with the reason, for a line that names an unknown role.
std::optional<std::vector<ListedPicture>> readList(std::istream& list, std::string& error);

// The bytes of one of the picture's files: drawn at its scale and encoded as its name says;
// empty when it cannot be drawn.
plat::Data drawFile(const ListedPicture& picture, const ListedPicture::File& file);

}  // namespace pictures
