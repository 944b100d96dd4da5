// Product and package paths: the template word, the package roots and the paths read from the system.
#include <gtest/gtest.h>
#include <sys/utsname.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "supervisor/product_paths.h"

namespace vesk::supervisor {
namespace {

struct PathCase {
  const char* name;
  std::function<Path()> accessor;
  const char* expected;
};

TEST(ProductPathsTest, ReplacesEveryTemplateWordAndRootsPackagePaths) {
  const ProductPaths velt("velt");
  const ProductPaths zorv("zorv");
  const PathCase cases[] = {
      {"velt ini", [&] { return velt.ConfigFile(); }, "/var/opt/quillmark/velt/common/velt.ini"},
      {"zorv ini", [&] { return zorv.ConfigFile(); }, "/var/opt/quillmark/zorv/common/zorv.ini"},
      {"zorv log", [&] { return zorv.LauncherLog(); }, "/var/log/quillmark/zorv/zorv_launcher.log"},
      {"zorv data", [&] { return zorv.DataDir(); }, "/var/opt/quillmark/zorv/"},
      {"current tree", [&] { return velt.InstallCurrent().WdserverExecutable(); },
       "/var/opt/quillmark/velt/install-current/opt/quillmark/velt/libexec/wdserver"},
      {"zorv previous root", [&] { return zorv.InstallPrevious().Root(); },
       "/var/opt/quillmark/zorv/install-previous"},
      {"zorv unit template", [&] { return zorv.InstallUpgrade().ServiceUnitTemplate(); },
       "/var/opt/quillmark/zorv/install-upgrade/opt/quillmark/zorv/shared/zorv.service"},
      {"empty root", [] { return PatchPaths("zorv", "").InstallLog(); },
       "/var/opt/quillmark/zorv/private/install.log"},
      {"root with slash", [] { return PatchPaths("velt", "/pkg/").ManifestFile(); },
       "/pkg//opt/quillmark/velt/doc/manifest.ini"},
      {"velt starter", [] { return PatchPaths("velt", "/p").StarterExecutable(); },
       "/p/opt/quillmark/velt/libexec/velt-starter"},
  };
  for (const PathCase& c : cases) EXPECT_EQ(c.accessor().string(), c.expected) << c.name;
}

TEST(ProductPathsTest, FixedPathsIgnoreTheShortName) {
  const ProductPaths velt("velt");
  const ProductPaths zorv("zorv");
  EXPECT_EQ(zorv.WdserverPidFile(), velt.WdserverPidFile());
  EXPECT_EQ(zorv.WdserverPidFile().string(), "/var/run/wdserver.pid");
  EXPECT_EQ(zorv.WdserverSocket().string(), "/var/run/wdserver.sock");
  EXPECT_EQ(zorv.AgentInitScript().string(), "/etc/init.d/torbind64");
  EXPECT_EQ(zorv.AgentIntegrityManifestFile().string(), "/opt/quillmark/torbind64/bin/integrity_check.xml");
}

TEST(ProductPathsTest, VersionedDirNamesThePackageTreeInTheDataDirectory) {
  const PatchPaths tree = ProductPaths("velt").VersionedDir("7");
  EXPECT_EQ(tree.Root().string(), "/var/opt/quillmark/velt/11.3.0.3_7");
  EXPECT_EQ(tree.ShortName(), "velt");
}

TEST(ProductPathsTest, VersionedDirRejectsASuffixThatLeavesTheDataDirectory) {
  const ProductPaths paths("velt");
  EXPECT_THROW(paths.VersionedDir("x/../../../../etc"), std::invalid_argument);
  EXPECT_THROW(paths.VersionedDir(std::string("a\0b", 3)), std::invalid_argument);
  EXPECT_NO_THROW(paths.VersionedDir("..x"));
}

TEST(ProductPathsTest, KernelModulesNamesTheRunningKernelsRelease) {
  utsname system{};
  ASSERT_EQ(uname(&system), 0);
  EXPECT_EQ(ProductPaths("zorv").KernelModules().string(),
            std::string("/lib/modules/") + system.release + "/misc");
}

TEST(ProductPathsTest, TestRootMovesEveryProductPath) {
  const ProductPaths paths("velt", "/tmp/root");
  EXPECT_EQ(paths.ConfigFile().string(), "/tmp/root/var/opt/quillmark/velt/common/velt.ini");
  EXPECT_EQ(paths.AgentInitScript().string(), "/tmp/root/etc/init.d/torbind64");
  EXPECT_EQ(paths.InstallCurrent().InstallScript().string(),
            "/tmp/root/var/opt/quillmark/velt/install-current/opt/quillmark/velt/libexec/install");
  EXPECT_EQ(paths.KernelModules().string().rfind("/tmp/root/lib/modules/", 0), 0u);
}

}  // namespace
}  // namespace vesk::supervisor
