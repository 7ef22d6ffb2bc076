#pragma once
#include <cstdint>
#include <optional>
#include <string>

// The override directory of the current language ("local/enus/"): configuration files read
// with Config::loadXml are read again from this directory, and the values found there win.
// None until the language setting sets it at start-up; stores already loaded keep the
// override they were given until they are reloaded.
const std::optional<std::string>& languageDirectory();
void setLanguageDirectory(std::optional<std::string> directory);

// The override directory of a language id: 1 "local/zhcn/", 2 "local/enus/", 3 "local/vi/",
// 4 "local/zhtw/"; any other id counts as 1.
const char* languageDirectoryOf(uint32_t languageId);
