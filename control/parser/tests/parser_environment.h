// The creating locator of the parser tests and command-line words in the form the parsers get them.
#pragma once

#include <string>
#include <vector>

#include "remote_actions/tests/action_environment.h"

namespace vesk::control::testing {

using remote_actions::testing::ActionEnvironment;

// Keeps the words and a C-style vector over them, as the process's command line would be.
class Words {
 public:
  Words(std::initializer_list<std::string> words) : words_(words) {
    for (std::string& word : words_) pointers_.push_back(word.data());
    pointers_.push_back(nullptr);
  }

  int Count() const { return static_cast<int>(words_.size()); }
  char** Vector() { return pointers_.data(); }
  const char** ConstVector() { return const_cast<const char**>(pointers_.data()); }

 private:
  std::vector<std::string> words_;
  std::vector<char*> pointers_;
};

}  // namespace vesk::control::testing
