#pragma once
#include <string>

// Creates the directories on the way to the file; false when it cannot.
bool makeParentDirectories(const std::string& path);
// Writes the bytes to the file, creating the directories on its way; false when it cannot.
bool writeFile(const std::string& path, const std::string& bytes);
