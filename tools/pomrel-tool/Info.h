#pragma once

#include <string>

// One JSON object describing the file, whose kind is taken from its
// content; throws CToolError.
std::string DescribeFile(const std::string& strPath);
