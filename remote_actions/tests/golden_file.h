// Reads an expected output kept beside the tests.
#pragma once

#include <fstream>
#include <sstream>
#include <string>

namespace vesk::remote_actions::testing {

inline std::string ReadGolden(const std::string& name) {
    std::ifstream file(std::string(GOLDEN_DIRECTORY) + "/" + name, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

}  // namespace vesk::remote_actions::testing
