// Package manifests: the full reading with its defaults and failures, and the package's product version.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include <boost/filesystem.hpp>
#include <boost/property_tree/exceptions.hpp>

#include "quon/encoding/conversions.h"
#include "quon/exceptions/exceptions.h"
#include "quon/result/codes.h"
#include "supervisor/launcher.h"
#include "supervisor/patch_manifest.h"
#include "supervisor/tests/standard_streams.h"
#include "supervisor/tests/time_zone.h"

namespace vesk::supervisor {
namespace {

namespace fs = boost::filesystem;

constexpr const char* kRequired =
    "PatchId={2D2D9FC3-8861-ED95-924F-DAD60D5F1847}\n"
    "ReleaseTime=2021/Mar/15 12:30:00\n"
    "Importance=Critical\n"
    "ProductVersion=11.3.0.3\n"
    "PluginVersion=11.3.0.100\n";

result_t Read(const std::string& text, PatchManifest& manifest) {
  std::istringstream stream(text);
  return ReadPatchDescription(stream, manifest);
}

// Release times are local: the tests read them in UTC.
class PatchManifestTest : public ::testing::Test {
 protected:
  testing::ScopedTimeZone zone_{"UTC"};
};

TEST_F(PatchManifestTest, ReadsEveryField) {
  PatchManifest manifest;
  const std::string text = std::string(kRequired) +
                           "PolicyVersion=10.2.0.0\nApprovalRequired=Yes\nEulaIncludesPrivacyPolicy=No\n"
                           "PackageName=velt-server\nGuiPackageName=velt-desk\n"
                           "[en]\nLocaleId=1033\nProductName=Velt Server\nPatchName=Patch A\n"
                           "InfoText=First line.\\nSecond line.\nInfoURL=https://example.test/info\n"
                           "PluginDownloadURL=https://example.test/plugin\n"
                           "[xx]\nLocaleId=bad\n";
  ASSERT_EQ(Read(text, manifest), quon::sOk);
  EXPECT_EQ(manifest.PatchId.ToString(), "2d2d9fc3-8861-ed95-924f-dad60d5f1847");
  EXPECT_EQ(manifest.PatchId.bytes[0], 0x2d);
  EXPECT_EQ(manifest.PatchId.bytes[15], 0x47);
  EXPECT_EQ(manifest.ReleaseTime.count, 1615811400LL * 10'000'000 + 116444736000000000LL);
  EXPECT_EQ(manifest.Importance, vesk::types::PatchImportance::Critical);
  EXPECT_EQ(manifest.ProductVersion, "11.3.0.3");
  EXPECT_EQ(manifest.ProductVersionPrefix, "11.3.0");
  EXPECT_EQ(manifest.ProductVersionSuffix, "3");
  EXPECT_EQ(manifest.PolicyVersion, "10.2.0.0");
  EXPECT_EQ(manifest.PluginVersion, "11.3.0.100");
  EXPECT_EQ(manifest.ApprovalRequired, 1);
  EXPECT_EQ(manifest.EulaIncludesPrivacyPolicy, 0);
  EXPECT_EQ(manifest.PackageName, "velt-server");
  EXPECT_EQ(manifest.GuiPackageName, "velt-desk");
  ASSERT_EQ(manifest.Locales.size(), 1u);
  const PatchLocaleEntry& en = manifest.Locales.at("en");
  EXPECT_EQ(en.LocaleId, 1033u);
  EXPECT_EQ(en.ProductName, "Velt Server");
  EXPECT_EQ(en.PatchName, "Patch A");
  EXPECT_EQ(en.InfoText, "First line.\nSecond line.");
  EXPECT_EQ(en.InfoURL, "https://example.test/info");
  EXPECT_EQ(en.PluginDownloadURL, "https://example.test/plugin");
}

TEST_F(PatchManifestTest, MissingOptionalKeysKeepTheDefaults) {
  PatchManifest manifest;
  ASSERT_EQ(Read(std::string(kRequired) + "ApprovalRequired=yes\nEulaIncludesPrivacyPolicy=\n", manifest),
            quon::sOk);
  EXPECT_EQ(manifest.PolicyVersion, "10.1.0.0");
  EXPECT_EQ(manifest.ApprovalRequired, 0);
  EXPECT_EQ(manifest.EulaIncludesPrivacyPolicy, 1);
  EXPECT_EQ(manifest.PackageName, "velt");
  EXPECT_EQ(manifest.GuiPackageName, "velt-gui");
  EXPECT_TRUE(manifest.Locales.empty());
}

TEST_F(PatchManifestTest, GuidWithAndWithoutBracesIsTheSame) {
  PatchManifest braced, bare;
  ASSERT_EQ(Read(kRequired, braced), quon::sOk);
  std::string text = kRequired;
  text.replace(0, text.find('\n'), "PatchId=2d2d9fc3-8861-ed95-924f-dad60d5f1847");
  ASSERT_EQ(Read(text, bare), quon::sOk);
  EXPECT_EQ(braced.PatchId, bare.PatchId);
}

TEST_F(PatchManifestTest, VersionWithoutFullStopHasNoSuffix) {
  const std::pair<const char*, std::pair<const char*, const char*>> cases[] = {
      {"11.3.0", {"11.3", "0"}}, {"11", {"11", ""}}, {"", {"", ""}}};
  for (const auto& [version, split] : cases) {
    PatchManifest manifest;
    std::string text = kRequired;
    text.replace(text.find("ProductVersion="), std::string("ProductVersion=11.3.0.3").size(),
                 std::string("ProductVersion=") + version);
    ASSERT_EQ(Read(text, manifest), quon::sOk) << version;
    EXPECT_EQ(manifest.ProductVersionPrefix, split.first);
    EXPECT_EQ(manifest.ProductVersionSuffix, split.second);
  }
}

TEST_F(PatchManifestTest, FailuresGiveTheirCodes) {
  const result_t missing = quon::errMetaInformationNotFound;
  const result_t other = quon::errUnspecified;
  const std::string required = kRequired;
  auto replaced = [&](const std::string& key, const std::string& line) {
    std::string text = required;
    const std::size_t start = text.find(key + "=");
    text.replace(start, text.find('\n', start) - start, line);
    return text;
  };
  const std::pair<std::string, result_t> cases[] = {
      {replaced("ReleaseTime", "ReleaseTime=2021/Mar/15 12:30:00 UTC"), missing},
      {replaced("ReleaseTime", "ReleaseTime=2021/Foo/15 12:30:00"), missing},
      {replaced("ReleaseTime", "ReleaseTime=2021/Mar/15"), missing},
      {replaced("Importance", "Importance=normal"), missing},
      {replaced("PatchId", "PatchId=2d2d9fc3-8861-ed95-924f-dad60d5f1847 x"), missing},
      {replaced("PatchId", "PatchId=2d2d9fc3"), other},
      {replaced("PluginVersion", ""), missing},
      {required + "no equals sign\n", missing},
      {required + "PluginVersion=2\n", missing},
      {required + "[en]\nLocaleId=1033\nProductName=P\nPatchName=N\nInfoText=T\n", missing},
      {required + "[ru]\nLocaleId=ru\nProductName=P\nPatchName=N\nInfoText=T\nInfoURL=U\n", missing},
  };
  for (const auto& [text, code] : cases) {
    PatchManifest manifest;
    EXPECT_EQ(Read(text, manifest), code) << text;
  }
}

TEST_F(PatchManifestTest, FieldsReadBeforeAFailureStaySet) {
  PatchManifest manifest;
  EXPECT_EQ(Read("PatchId=2d2d9fc3-8861-ed95-924f-dad60d5f1847\nReleaseTime=bad\n", manifest),
            quon::errMetaInformationNotFound);
  EXPECT_EQ(manifest.PatchId.bytes[0], 0x2d);
  EXPECT_TRUE(manifest.ProductVersion.empty());
}

TEST(ParseVersionNumbers, TakesFourDecimalParts) {
  struct Case {
    const char* text;
    Version expected;
  };
  const Case cases[] = {{"11.3.0.3", {11, 3, 0, 3}},
                        {"11.3", {11, 3, 0, 0}},
                        {"1.2.3.4.x", {1, 2, 3, 4}},
                        {"-1.02.3.4", {-1, 2, 3, 4}}};
  for (const Case& c : cases) EXPECT_EQ(ParseVersionNumbers(c.text), c.expected) << c.text;
  EXPECT_THROW(ParseVersionNumbers("11..3"), std::invalid_argument);
  EXPECT_THROW(ParseVersionNumbers(""), std::invalid_argument);
  EXPECT_THROW(ParseVersionNumbers("99999999999.1.1.1"), std::out_of_range);
  EXPECT_LT(ParseVersionNumbers("11.9.5.5"), ParseVersionNumbers("11.10.0.0"));
}

// The launcher's manifest operations on a package tree below a temporary root.
class PackageManifestTest : public PatchManifestTest {
 protected:
  PackageManifestTest()
      : package_("velt", streams_.Path("package")), launcher_(streams_.Path("launcher.log")) {}

  void WriteManifest(const std::string& text) const {
    fs::create_directories(package_.ManifestFile().parent_path());
    std::ofstream(package_.ManifestFile().string()) << text;
  }
  std::string LogText() const { return streams_.Read("launcher.log"); }

  testing::StandardStreams streams_;
  PatchPaths package_;
  Launcher launcher_;
};

TEST_F(PackageManifestTest, MissingManifestIsALogicError) {
  PatchManifest manifest;
  try {
    launcher_.ReadPatchManifest(package_, manifest);
    ADD_FAILURE() << "no exception";
  } catch (const std::logic_error& error) {
    EXPECT_EQ(std::string(error.what()), "Manifest \"" + package_.ManifestFile().string() + "\" not found");
  }
}

TEST_F(PackageManifestTest, UnreadableManifestCarriesTheCodeAndPath) {
  WriteManifest("PatchId=2d2d9fc3\n");
  PatchManifest manifest;
  try {
    launcher_.ReadPatchManifest(package_, manifest);
    ADD_FAILURE() << "no exception";
  } catch (const quon::CheckResultFailedException& error) {
    EXPECT_EQ(error.Code(), quon::errUnspecified);
    EXPECT_EQ(quon::ConvertUtf16ToUtf8(error.Message()),
              "Can't read manifest " + package_.ManifestFile().string());
  }
}

TEST_F(PackageManifestTest, ProductNameComesFromTheLanguageSection) {
  WriteManifest(std::string(kRequired) +
                "[en]\nLocaleId=1033\nProductName=Velt Server\nPatchName=N\nInfoText=T\nInfoURL=U\n");
  EXPECT_EQ(launcher_.GetPatchProductName(package_, "en"), "Velt Server");
  EXPECT_THROW(launcher_.GetPatchProductName(package_, "ru"), std::out_of_range);
}

TEST_F(PackageManifestTest, PackageVersionNeedsFourNumbers) {
  WriteManifest(kRequired);
  EXPECT_EQ(launcher_.GetPatchVersion(package_), (Version{11, 3, 0, 3}));
  EXPECT_NE(LogText().find("Reading \"" + package_.ManifestFile().string() + "\" ...\n"), std::string::npos);

  for (const char* version : {"11.3.0", "11.3.0.3.1", "v11.3.0.3", "11.3.0.-3", "99999999999.3.0.3"}) {
    WriteManifest(std::string("ProductVersion=") + version + "\n");
    try {
      launcher_.GetPatchVersion(package_);
      ADD_FAILURE() << version;
    } catch (const std::runtime_error& error) {
      EXPECT_EQ(std::string(error.what()), std::string("Wrong version format '") + version + "'");
    }
  }
  WriteManifest("PatchId=x\n");
  EXPECT_THROW(launcher_.GetPatchVersion(package_), boost::property_tree::ptree_bad_path);
}

}  // namespace
}  // namespace vesk::supervisor
