// A private directory per test, removed with everything in it afterwards.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

namespace service::store::testing {

class StoreDirectory : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/velt-store-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        directory_ = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(directory_); }

    std::string PathOf(const std::string& name) const { return directory_ + "/" + name; }
    std::string DatabasePath() const { return PathOf("velt-starter.db"); }

    std::string directory_;
};

}  // namespace service::store::testing
