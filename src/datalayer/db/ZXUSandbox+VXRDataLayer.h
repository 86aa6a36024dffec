#pragma once
// The data layer's addition to the sandbox helpers.

#include <string>

// True when something exists at the path; otherwise makes the folder with every missing parent
// and answers whether that worked.
bool vxr_touchPath(const std::string& path);
