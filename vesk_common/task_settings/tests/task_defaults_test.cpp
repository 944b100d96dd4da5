// Default settings of the creatable task types, the type test that picks them
// and the scan areas and identifier texts they hold.
#include "vesk_common/task_settings/task_defaults.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "quon/encoding/conversions.h"
#include "quon/exceptions/exceptions.h"
#include "vesk_common/task_settings/scan_areas.h"
#include "vesk_common/task_settings/task_settings.h"
#include "vesk_common/task_settings/tests/task_settings_fixture.h"

namespace {

using namespace vesk::settings;
using quon::types::string16_t;

// Asks MakeDefaultTaskSettings for the settings of a task type and compares them with expected
// values written out here. Control runs from a test through DefaultsOf, which picks out the typed
// structure, to Defaults, which makes the call and checks its result code. The services the call
// needs come from the inherited locator, so a test that unregisters one affects its own later
// calls. Types are given as UTF-16 texts, and a text that matches no creatable type must give
// kUnknownType.
constexpr result_t kUnknownType = quon::MakeResult(0x80000042);

// Copies by pointer and length, so the text need not end in a null character.
std::string Text(const Text8& text) { return std::string(text.data(), text.size()); }

// The size assertions come before the indexing they protect. In a helper they end only the helper,
// so the calling check goes on with its other fields after a wrong area.
void ExpectArea(const List<ScanArea>& scope, const char16_t* description, const char* path) {
  ASSERT_EQ(scope.size(), 1u);
  EXPECT_EQ(scope[0].AreaDescription, description);
  EXPECT_TRUE(scope[0].UseScanArea);
  EXPECT_EQ(Text(scope[0].AreaPath), path);
  ASSERT_EQ(scope[0].AreaMask.size(), 1u);
  EXPECT_EQ(Text(scope[0].AreaMask[0]), "*");
  EXPECT_EQ(scope[0].AreaValue, 0u);
}

class TaskDefaults : public task_settings_testing::TaskSettingsTest {
 protected:
  // EXPECT is used because a gtest ASSERT cannot stand in a function that returns a value. After a
  // failed call the caller still gets the settings object, which may hold no type.
  quon::any_struct_t Defaults(const char16_t* type, const char16_t* name = u"New_Task") {
    quon::any_struct_t settings;
    EXPECT_EQ(MakeDefaultTaskSettings(&locator, string16_t(name), string16_t(type), settings), quon::sOk)
        << Utf8(type);
    return settings;
  }

  // AnyPtrCast gives null when another structure is held. A default T then stands in, so the
  // caller's field checks still run instead of reading through null. The structure is copied out
  // because settings ends with this function.
  template <class T>
  T DefaultsOf(const char16_t* type, const char16_t* name = u"New_Task") {
    const quon::any_struct_t settings = Defaults(type, name);
    const T* held = quon::AnyPtrCast<T>(settings);
    EXPECT_NE(held, nullptr);
    return held ? *held : T();
  }

  // Failure messages are narrow streams, so UTF-16 type and task names are converted before they
  // are printed.
  static std::string Utf8(const char16_t* text) {
    return quon::ConvertUtf16ToUtf8Replacing(string16_t(text));
  }
};

// Pins the structure identifier of each creatable type by two routes: the type held in the filled
// settings and the direct lookup by name.
TEST_F(TaskDefaults, EveryCreatableTypeGetsItsStructure) {
  struct Case {
    const char16_t* type;
    quon::types::serid_t serid;
  };
  // The loop walks just these rows, so a new task type is covered only after its own row is added.
  const Case cases[] = {
      {u"Backup", 0xa6d936e3},        {u"Update", 0x5395021b},        {u"OAS", 0x0e32dd43},
      {u"ODS", 0xe81b1607},           {u"Rollback", 0xdcd9aba2},      {u"OAFIM", 0x04780fd4},
      {u"ODFIM", 0x9cdb78c4},         {u"AntiCryptor", 0xf91d663f},   {u"Firewall", 0xe758c2e5},
      {u"DeviceControl", 0x8eb69a29}, {u"WTP", 0x78bd784a},           {u"RDS", 0x24d7875b},
      {u"NTP", 0xcd025d37},           {u"ContainerScan", 0xbf1ef25d}, {u"BehaviorDetection", 0x64c4501b},
      {u"AppControl", 0x471c26b1},    {u"InventoryScan", 0xb4ffb093},
  };
  for (const Case& c : cases) {
    const quon::any_struct_t settings = Defaults(c.type);
    // Stops the whole test on a missing type, because the next line reads through the pointer.
    ASSERT_NE(settings.type(), nullptr) << Utf8(c.type);
    EXPECT_EQ(settings.type()->serid, c.serid) << Utf8(c.type);
    // The lookup by name must agree with what the default settings hold, or code that starts from
    // the type text would expect another structure.
    EXPECT_EQ(TaskSettingsTypeId(c.type), c.serid) << Utf8(c.type);
  }
}

// Each lambda is one group of checks. A failed ASSERT returns from its lambda only, so the
// remaining groups still run and report.
TEST_F(TaskDefaults, FieldValuesOfEachType) {
  // Every lambda has its own type, and std::function gives them a common one that an array can
  // hold.
  const std::function<void()> checks[] = {
      [&] {
        const auto s = DefaultsOf<BackupTaskSettings>(u"Backup");
        EXPECT_EQ(s.DaysToLive, 90u);
        EXPECT_EQ(s.BackupSizeLimit, 0u);
        EXPECT_EQ(s.BackupFolder, u"/var/opt/quillmark/velt/common/objects-backup/");
      },
      [&] {
        const auto s = DefaultsOf<UpdateTaskSettings>(u"Update");
        EXPECT_EQ(s.SourceType, 0u);
        EXPECT_TRUE(s.UseQMServersWhenUnavailable);
        EXPECT_EQ(s.ConnectionTimeout, 10u);
        EXPECT_TRUE(s.CustomSources.empty());
        EXPECT_FALSE(s.AutoPatchDownload);
        EXPECT_EQ(s.ApplicationUpdateMode, 1u);
      },
      [&] {
        const auto ods = DefaultsOf<OdsTaskSettings>(u"ODS");
        const auto oas = DefaultsOf<OasTaskSettings>(u"OAS");
        const auto container = DefaultsOf<ContainerScanTaskSettings>(u"ContainerScan");
        // The three bases differ only where the OAS column does.
        EXPECT_EQ(container.Base, ods.Base);
        // The expected OAS base is the ODS base with four fields changed, for example SecondAction
        // from 3 to 4. Comparing whole structures then catches a difference in a field that is not
        // named here.
        ScanTaskSettingsBase oasBase = ods.Base;
        oasBase.ScanFlag1 = oasBase.ScanFlag2 = false;
        oasBase.ScanNumber1 = 60;
        oasBase.SecondAction = 4;
        EXPECT_EQ(oas.Base, oasBase);
        // Flags that must be set are joined with &&, so one false flag fails the line. The message
        // does not tell which one it was.
        EXPECT_TRUE(ods.Base.ScanFlag1 && ods.Base.ScanFlag2 && ods.Base.ScanFlag8 && ods.Base.UseAnalyzer);
        // Flags that must be clear are joined with ||, so a single true one makes the expression
        // true and fails the check.
        EXPECT_FALSE(ods.Base.ScanFlag3 || ods.Base.ScanFlag4 || ods.Base.ScanFlag5 || ods.Base.ScanFlag6 ||
                     ods.Base.ScanFlag7 || ods.Base.UseExcludeMasks || ods.Base.UseExcludeThreats);
        EXPECT_EQ(ods.Base.FirstAction, 2u);
        EXPECT_EQ(ods.Base.SecondAction, 3u);
        EXPECT_EQ(ods.Base.ScanValue, 1u);
        EXPECT_EQ(ods.Base.HeuristicLevel, 3u);
        ExpectArea(ods.ScanScope, u"All objects", "/");
        ExpectArea(oas.ScanScope, u"All objects", "/");
        EXPECT_TRUE(ods.ExcludedFromScanScope.empty() && oas.ExcludedFromScanScope.empty());
        EXPECT_TRUE(oas.OasEntries.empty());
        EXPECT_EQ(oas.ScanByAccessType, 0u);
        // The list must have its one entry before entry 0 is read. A failure here skips the
        // container checks below.
        ASSERT_EQ(ods.OdsMasks.size(), 1u);
        EXPECT_EQ(Text(ods.OdsMasks[0]), "/**");
        EXPECT_EQ(container.ContainerScanValue, 2u);
        EXPECT_TRUE(container.ScanContainers && container.ScanImages && !container.DeepScan);
        EXPECT_EQ(Text(container.ContainerMask), "*");
        EXPECT_EQ(Text(container.ImageMask), "*");
        EXPECT_EQ(container.ContainerScanAction, 2u);
        EXPECT_EQ(container.ImageAction, 0u);
      },
      [&] {
        const auto s = DefaultsOf<OdfimTaskSettings>(u"ODFIM");
        ExpectArea(s.ScanScope, u"Quillmark internal objects", "/opt/quillmark/velt/");
        EXPECT_FALSE(s.UseExcludeMasks || s.RebuildBaseline || s.TrackDirectoryChanges ||
                     s.TrackLastAccessTime || s.CheckFileHash);
        // Only the length can be compared with a fixed number, since the text differs with each
        // call. Its form is checked in the test of the fresh identifiers.
        EXPECT_EQ(s.unique_id.size(), 36u);
        ExpectArea(DefaultsOf<OafimTaskSettings>(u"OAFIM").ScanScope, u"Quillmark internal objects",
                   "/opt/quillmark/velt/");
      },
      [&] {
        const auto s = DefaultsOf<AntiCryptorTaskSettings>(u"AntiCryptor");
        // The path here is a word and not a file system path: it has no leading slash, unlike the
        // areas of the other tasks.
        ExpectArea(s.ScanScope, u"All shared folders", "AllShared");
        EXPECT_TRUE(s.UseHostBlocker);
        EXPECT_EQ(s.BlockDurationMinutes, 30u);
      },
      [&] {
        const auto s = DefaultsOf<FirewallTaskSettings>(u"Firewall");
        EXPECT_EQ(s.DefaultIncomingAction, 0u);
        EXPECT_EQ(s.DefaultIncomingPacketAction, 0u);
        EXPECT_TRUE(s.OpenTorbinPorts);
        EXPECT_TRUE(s.PacketRules.empty() && s.TrustedZone.empty() && s.LocalZone.empty() &&
                    s.PublicZone.empty());
      },
      [&] {
        const auto s = DefaultsOf<DeviceControlTaskSettings>(u"DeviceControl");
        EXPECT_EQ(s.DeviceControlValue, 1u);
        EXPECT_EQ(s.HardDrive, 2u);
        EXPECT_EQ(s.SoundAdapter, 2u);
        EXPECT_EQ(s.USB, 0u);
        EXPECT_EQ(s.FireWire, 0u);
        // Compared with the shared constants, whose contents are checked by the access defaults
        // tests. A change of those constants is therefore not noticed here.
        EXPECT_EQ(s.AccessSchedules, vesk::DefaultAccessSchedules);
        // Walks the addresses of the four rule lists, so each list is compared in place without
        // being copied into the loop's own list.
        for (const auto* rules :
             {&s.PrincipalRules1, &s.PrincipalRules2, &s.PrincipalRules3, &s.PrincipalRules4})
          EXPECT_EQ(*rules, vesk::DefaultPrincipalAccessRules);
      },
      [&] {
        const auto s = DefaultsOf<WtpTaskSettings>(u"WTP");
        EXPECT_TRUE(s.UseTrustedAddresses && s.CheckMalicious && s.CheckPhishing &&
                    s.UseHeuristicForPhishing);
        EXPECT_FALSE(s.CheckAdware || s.CheckOther);
        EXPECT_EQ(s.ActionOnDetect, 1u);
      },
      [&] {
        const auto s = DefaultsOf<NtpTaskSettings>(u"NTP");
        EXPECT_EQ(s.NtpValue, 1u);
        EXPECT_TRUE(s.BlockAttackingHosts);
        EXPECT_EQ(s.BlockDurationMinutes, 60u);
        EXPECT_FALSE(s.UseExcludeIPs);
      },
      [&] {
        const auto s = DefaultsOf<RdsTaskSettings>(u"RDS");
        EXPECT_EQ(s.ScanRemovableDrives, 0u);
        EXPECT_FALSE(s.BlockDuringScan);
        EXPECT_EQ(DefaultsOf<BehaviorDetectionTaskSettings>(u"BehaviorDetection").BehaviorDetectionTaskMode,
                  0u);
        const auto app = DefaultsOf<AppControlTaskSettings>(u"AppControl");
        EXPECT_EQ(app.AppControlMode, 1u);
        EXPECT_EQ(app.AppControlRulesAction, 1u);
      },
      [&] {
        const auto s = DefaultsOf<InventoryScanTaskSettings>(u"InventoryScan");
        EXPECT_TRUE(s.ScanBinaries && s.ScanScripts && s.ScanAllExecutable && !s.CreateGoldenImage);
        // The description is the same as for ODS and OAS, but the path is /usr/bin and not the
        // root.
        ExpectArea(s.ScanScope, u"All objects", "/usr/bin");
        EXPECT_EQ(s.InventoryScanValue, 2u);
      },
  };
  for (const auto& check : checks) check();
}

// The task name changes the ODS defaults. Scan_My_Computer turns on all four scan parts,
// Critical_Areas_Scan turns files off and the other three on, and a name that is not predefined
// scans files only with priority 2.
TEST_F(TaskDefaults, OdsFollowsThePredefinedTaskNames) {
  struct Case {
    const char16_t* name;
    std::uint32_t priority;
    bool files, boot, memory, startup;
  };
  // Names match by exact case: Scan_File gets priority 3, while scan_file is treated like Nightly
  // and gets 2.
  const Case cases[] = {
      {u"Scan_File", 3, true, false, false, false},         {u"Scan_My_Computer", 2, true, true, true, true},
      {u"Critical_Areas_Scan", 2, false, true, true, true}, {u"scan_file", 2, true, false, false, false},
      {u"Nightly", 2, true, false, false, false},
  };
  for (const Case& c : cases) {
    const auto s = DefaultsOf<OdsTaskSettings>(u"ODS", c.name);
    EXPECT_EQ(s.ScanPriority, c.priority) << Utf8(c.name);
    EXPECT_EQ(s.ScanFiles, c.files) << Utf8(c.name);
    EXPECT_EQ(s.ScanBootSectors, c.boot) << Utf8(c.name);
    EXPECT_EQ(s.ScanComputerMemory, c.memory) << Utf8(c.name);
    EXPECT_EQ(s.ScanStartupObjects, c.startup) << Utf8(c.name);
  }
  // OAS ignores the name. Its whole structure stays equal even under a name that changes ODS.
  EXPECT_EQ(DefaultsOf<OasTaskSettings>(u"OAS", u"Scan_My_Computer"), DefaultsOf<OasTaskSettings>(u"OAS"));
}

// The type test is exact, so other case, a trailing space and an empty text are all refused.
// Starting with filled Backup settings shows that a refusal does not replace what the caller
// already holds.
TEST_F(TaskDefaults, UnknownTypesLeaveTheSettingsAlone) {
  quon::any_struct_t settings = Defaults(u"Backup");
  for (const char16_t* type : {u"ods", u"Ods", u"ODS ", u"", u"BootScan", u"MemoryScan"}) {
    EXPECT_EQ(MakeDefaultTaskSettings(&locator, u"T", string16_t(type), settings), kUnknownType)
        << Utf8(type);
    ASSERT_NE(settings.type(), nullptr);
    EXPECT_EQ(settings.type()->serid, BackupTaskSettings::SERID);
  }
}

// The first argument is taken by value because its identifier is overwritten. With the identifiers
// made equal, the full comparison proves that nothing else differs between two calls.
template <class T>
void ExpectFreshIdsOnly(T first, const T& second) {
  EXPECT_NE(first.unique_id, second.unique_id);
  first.unique_id = second.unique_id;
  EXPECT_EQ(first, second);
}

TEST_F(TaskDefaults, IntegrityMonitoringIdsAreFreshVersionFourUuids) {
  ExpectFreshIdsOnly(DefaultsOf<OafimTaskSettings>(u"OAFIM"), DefaultsOf<OafimTaskSettings>(u"OAFIM"));
  ExpectFreshIdsOnly(DefaultsOf<OdfimTaskSettings>(u"ODFIM"), DefaultsOf<OdfimTaskSettings>(u"ODFIM"));
  // One draw could have the right digits by chance. A freely random variant digit would pass in 4
  // of 16 cases, so it would get through eight rounds once in 65536 runs.
  for (int round = 0; round < 8; ++round) {
    const std::string id = quon::ConvertUtf16ToUtf8Replacing(MakeRandomIdText());
    // The fixed positions below are valid only for a text of this length.
    ASSERT_EQ(id.size(), 36u);
    // Index 14 follows eight digits, a dash, four digits and a dash. It is the first digit of the
    // third group, where a UUID holds its version.
    EXPECT_EQ(id[14], '4') << id;
    // Index 19 opens the fourth group. Its top two bits must be binary 10, which leaves the digits
    // 8, 9, a and b.
    EXPECT_NE(std::string("89ab").find(id[19]), std::string::npos) << id;
    for (std::size_t dash : {8u, 13u, 18u, 23u}) EXPECT_EQ(id[dash], '-') << id;
    // Upper case digits are refused too, so texts can be compared without folding case.
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef-"), std::string::npos) << id;
  }
}

// It carries an identifier as the task structures do but is not a registered type, which the first
// check below depends on.
struct Unregistered {
  static constexpr quon::types::serid_t SERID = 0x5c7a01ff;
};

TEST_F(TaskDefaults, WrappingNeedsTheAllocatorAndARegisteredType) {
  // Done while the allocator is still registered, so the type is the cause of the failure. It has
  // a different exception from the missing allocator below.
  EXPECT_THROW(MakeSettingsAny(&locator, Unregistered{}), quon::InvalidResultException);
  // These settings must be made before the allocator is taken away, because making defaults needs
  // it.
  quon::any_struct_t settings = Defaults(u"RDS");
  locator.Unregister(quon::IAllocator::IID);
  EXPECT_THROW(MakeDefaultTaskSettings(&locator, u"T", u"Backup", settings),
               quon::CheckResultFailedException);
  // The failed call asked for Backup, so finding RDS shows that the settings were not touched
  // before the exception.
  EXPECT_EQ(settings.type()->serid, RdsTaskSettings::SERID);
}

TEST(CompareUtf16, OrdersByUnsignedUnitsThenLength) {
  const auto compare = [](const std::u16string& a, const std::u16string& b) {
    // Lengths are passed explicitly, so the comparison does not depend on a terminating null.
    return CompareUtf16(a.data(), a.size(), b.data(), b.size());
  };
  EXPECT_EQ(compare(u"ODS", u"ODS"), 0);
  EXPECT_EQ(compare(u"", u""), 0);
  // When one text is the start of the other, the shorter one sorts first.
  EXPECT_LT(compare(u"OD", u"ODS"), 0);
  EXPECT_GT(compare(u"ODS ", u"ODS"), 0);
  EXPECT_LT(compare(u"ODS", u"ods"), 0);
  EXPECT_GT(compare(u"\xFFFF", u"a"), 0);  // unsigned: no unit is negative
  // The first differing unit decides: a is below b, whatever follows it and although the left text
  // is longer.
  EXPECT_LT(compare(u"a\xFFFF", u"b"), 0);
}

}  // namespace
