#pragma once
// Texts of the language files are format strings: "{0}" is the first value, "{1}" the
// second, and so on.
#include <string>
#include <vector>

namespace quillow {

std::string FormatText(const std::string& format, const std::vector<std::string>& values);

}  // namespace quillow
