#pragma once
// Reads settings.lua for the settings store: the file runs as save text in a temporary Lua
// environment, and its table `Settings` is read into a SettingsFileContent.

#include <string>

struct SettingsFileContent;

// False when the file did not run or holds no `Settings`.
bool ReadSettingsFile(const std::string& path, SettingsFileContent& out);
