#pragma once
// Who wrote each picture of the tour's folder: the run (a test) and the stop that took it, and
// what it wrote. A contact sheet shows a picture only as its own stop wrote it: a run that would
// write over a file another run's stop wrote is refused, and a file whose bytes are no longer
// what its stop wrote (written over since, by whatever) is refused by the sheet. Nor does a
// picture stand for its stop unless it shows the frame the stop judged: its pixels are held
// against that frame's when it is written and again when the sheet shows it.

#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/Value.h"
#include "platform/image/Image.h"

class PictureLedger {
 public:
  // The ledger of every picture this process wrote.
  static PictureLedger& shared();

  // The frame the run's stop judged, as its inspector read it: the stop's picture is written only
  // as that frame, whatever frame its writer hands over as judged.
  void judged(const std::string& run, const std::string& stop, const plat::Image& frame);
  // Writes the picture of the run's stop to the file, unless another run's stop, or another stop
  // of the run, wrote that file already, or the picture is not the frame the stop judged: then
  // nothing is written and the answer says why.
  std::optional<std::string> write(const std::filesystem::path& file, const std::string& run,
                                   const std::string& stop, const plat::Data& png, const plat::Image& judged);
  // Why the file is not, as it stands, the picture the run's stop wrote; none when it is.
  std::optional<std::string> notOwn(const std::filesystem::path& file, const std::string& run,
                                    const std::string& stop) const;
  // A sheet shows the file as its stop's: checked again once every run is done.
  void shownOnSheet(const std::filesystem::path& file);
  // Why each picture a sheet shows is no longer its stop's own, one a line.
  std::vector<std::string> sheetPicturesNotOwn() const;

 private:
  struct Entry {
    std::string run;
    std::string stop;
    std::size_t size = 0;
    std::size_t hash = 0;
    std::size_t judged = 0;  // of the pixels of the frame the stop judged
  };
  mutable std::mutex mutex_;
  std::map<std::filesystem::path, Entry> written_;
  std::set<std::filesystem::path> onSheets_;
  std::map<std::pair<std::string, std::string>, std::size_t> judgedFrames_;  // by run and stop
  std::optional<std::string> notOwnLocked(const std::filesystem::path& file, const std::string& run,
                                          const std::string& stop) const;
};
