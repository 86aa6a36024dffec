#pragma once
// Names of files that come from outside (servers, messages, pages).

#include <string_view>

namespace plat {

// Whether `name` names one file inside its folder: not empty, not "." or "..", and without a
// separator ('/' or '\') or NUL, so that joining it to a folder cannot leave that folder.
bool isPlainFileName(std::string_view name);

}  // namespace plat
