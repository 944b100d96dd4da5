// The systemd unit directory as the service manager reports it. Each case needs a fresh process and a
// host whose init and systemctl are known, so the cases run only inside the sandbox, one per run
// (tests/e2e/launcher/paths_systemd_units.sh); elsewhere they are skipped.
#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

#include "supervisor/product_paths.h"

namespace vesk::supervisor {
namespace {

class SystemdUnitsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::getenv("VELT_SYSTEMD_UNITS_SANDBOX") == nullptr) GTEST_SKIP() << "runs inside the sandbox only";
  }

  template <typename Exception>
  static std::string ErrorOf(const ProductPaths& paths) {
    try {
      paths.SystemdUnits();
    } catch (const Exception& error) {
      return error.what();
    }
    return "no exception";
  }
};

TEST_F(SystemdUnitsTest, NotSupportedOffSystemd) {
  EXPECT_EQ(ErrorOf<std::logic_error>(ProductPaths("velt")), "Not supported");
}

TEST_F(SystemdUnitsTest, AskedOncePerProcess) {
  EXPECT_EQ(ProductPaths("velt").SystemdUnits().string(), "/lib/systemd/system");
  EXPECT_EQ(ProductPaths("velt").ServiceUnitFile().string(), "/lib/systemd/system/velt.service");
  EXPECT_EQ(ProductPaths("zorv").SupervisorServiceUnitFile().string(),
            "/lib/systemd/system/zorv-supervisor.service");
}

TEST_F(SystemdUnitsTest, FailedQueryIsRetried) {
  EXPECT_EQ(ErrorOf<std::runtime_error>(ProductPaths("velt")),
            "Cmd: systemctl show -p FragmentPath multi-user.target failed with exit code 3");
  EXPECT_EQ(ProductPaths("velt").SystemdUnits().string(), "/lib/systemd/system");
}

TEST_F(SystemdUnitsTest, OutputWithoutFragmentPathIsUnsupported) {
  EXPECT_EQ(ErrorOf<std::runtime_error>(ProductPaths("velt")),
            "There is unsupported OS or configuration. Let's provide 'FragmentPath' property for "
            "'multi-user.target'");
}

// The scenario answers the first query with an empty value and the second with a relative one.
TEST_F(SystemdUnitsTest, EmptyOrRelativeFragmentPathIsUnsupported) {
  for (int query = 0; query < 2; ++query) {
    EXPECT_EQ(ErrorOf<std::runtime_error>(ProductPaths("velt")),
              "There is unsupported OS or configuration. Let's provide 'FragmentPath' property for "
              "'multi-user.target'")
        << "query " << query;
  }
}

}  // namespace
}  // namespace vesk::supervisor
