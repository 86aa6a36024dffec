#pragma once
// Fills the placeholders of a format text that comes from a resource bundle. Translations are
// data, so a text may carry more or fewer placeholders than the caller has arguments: "%@", "%d",
// "%ld", "%lld", "%lu", "%llu", "%tu", "%zd", "%f" and "%.Nf" (one digit N; the caller writes the
// number with its decimals) take the arguments in order, missing ones stay empty, extra ones are dropped,
// "%%" becomes "%", and inserted text is never scanned again (a name "%@" stays as it is).

#include <string>
#include <string_view>
#include <vector>

namespace plat {

std::string formatText(std::string_view format, const std::vector<std::string>& arguments);

}  // namespace plat
