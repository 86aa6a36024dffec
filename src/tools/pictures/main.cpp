// campus-pictures LIST RESOURCES: draws every picture the list names into the resources folder
// (the list's form: PictureList.h), and beside them the caps of those with rounded ends. Existing
// files are replaced, so a change of shape is one run away.

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "tools/pictures/PictureList.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: campus-pictures LIST RESOURCES\n";
    return 2;
  }
  std::ifstream list(argv[1]);
  if (!list) {
    std::cerr << "campus-pictures: cannot read " << argv[1] << "\n";
    return 1;
  }
  std::string error;
  const auto pictures = pictures::readList(list, error);
  if (!pictures) {
    std::cerr << "campus-pictures: " << error << "\n";
    return 1;
  }
  const fs::path resources = argv[2];
  int drawn = 0;
  for (const auto& picture : *pictures) {
    for (const auto& file : picture.files) {
      const fs::path path = resources / file.path;
      fs::create_directories(path.parent_path());
      const plat::Data bytes = pictures::drawFile(picture, file);
      std::ofstream out(path, std::ios::binary | std::ios::trunc);
      out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
      if (bytes.empty() || !out) {
        std::cerr << "campus-pictures: cannot draw " << path << "\n";
        return 1;
      }
      ++drawn;
    }
  }
  // Each folder's slicing, so the app stretches its rounded pictures between their caps.
  for (const auto& slicing : pictures::slicingFiles(*pictures)) {
    const fs::path path = resources / slicing.path;
    if (slicing.text.empty()) {
      fs::remove(path);
      continue;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << slicing.text;
    if (!out) {
      std::cerr << "campus-pictures: cannot write " << path << "\n";
      return 1;
    }
  }
  std::cout << drawn << " pictures drawn\n";
  return 0;
}
