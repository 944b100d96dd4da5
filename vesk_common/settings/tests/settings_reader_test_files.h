// Shared by the settings reader tests: settings files in the test's temporary folder, lists as text.
#pragma once

#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "vesk_common/types/settings_change_list.h"

namespace vesk::settings::testing_files {

// "key=value;" for each item, in list order.
inline std::string Describe(const SettingsChangeList& list) {
  std::string text;
  for (const SettingsChangeItem& item : list.Items)
    text += std::string(item.Key.view()) + "=" + std::string(item.Value.view()) + ";";
  return text;
}

// Writes `content` to `name` in the temporary folder and returns its path; the process id keeps test
// processes that run at the same time apart.
inline std::string WriteTempFile(const std::string& name, const std::string& content) {
  const std::string path = testing::TempDir() + std::to_string(getpid()) + "_" + name;
  std::ofstream(path, std::ios::binary) << content;
  return path;
}

}  // namespace vesk::settings::testing_files
