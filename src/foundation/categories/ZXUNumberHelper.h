#pragma once
// A byte count as text: "0B", "%.1fB", "%.1fKB" or "%.1fMB" (1536 -> "1.5KB"). Kilobytes and
// megabytes are rounded to one decimal first, so 1048575 bytes is "1.0MB".

#include <string>

std::string zxu_fileSizeString(double bytes);
