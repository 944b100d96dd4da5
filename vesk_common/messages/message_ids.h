// Catalogue numbers of every message the programs show, named as the catalogue names them.
#pragma once

#include "quon/messages/tr_message.h"

// One line per message, sorted by number; the localization tests walk the list against the catalogue.
#define VELT_MESSAGE_IDS(VELT_MESSAGE) \
  VELT_MESSAGE(RequestTimeout, 2) \
  VELT_MESSAGE(TaskStateUnknown, 4) \
  VELT_MESSAGE(InstallUpdateHelp, 9) \
  VELT_MESSAGE(ApplicationError2, 11) \
  VELT_MESSAGE(Host, 14) \
  VELT_MESSAGE(AppPatchInstallError, 15) \
  VELT_MESSAGE(CannotStartMultipleUpdateTasksAtTheSameTime, 18) \
  VELT_MESSAGE(UnsupportedSetting1, 21) \
  VELT_MESSAGE(GetScheduleHelp, 23) \
  VELT_MESSAGE(SeeStartTimeValueExample1, 28) \
  VELT_MESSAGE(InvalidTaskIdentifier, 29) \
  VELT_MESSAGE(PlainText1, 36) \
  VELT_MESSAGE(UserNotFound, 37) \
  VELT_MESSAGE(MovedToBackup, 38) \
  VELT_MESSAGE(AppInfoUpdateInstalledNeedRestart2, 45) \
  VELT_MESSAGE(SuspendTaskHelp, 50) \
  VELT_MESSAGE(CuredObjects, 52) \
  VELT_MESSAGE(AppInfoBackupFillPercentage1, 55) \
  VELT_MESSAGE(ConnectionLostError1, 67) \
  VELT_MESSAGE(RemovedObjects, 68) \
  VELT_MESSAGE(InstallMdrBlobHelp, 71) \
  VELT_MESSAGE(InvalidRole1, 73) \
  VELT_MESSAGE(ShowEulaHeader, 74) \
  VELT_MESSAGE(BlockDate, 75) \
  VELT_MESSAGE(FirewallMoveRuleHelp, 76) \
  VELT_MESSAGE(SystemError, 83) \
  VELT_MESSAGE(TaskStateStarting, 85) \
  VELT_MESSAGE(NetworkClearWebAutoExcludedHelp, 87) \
  VELT_MESSAGE(AppInfoUpdateIsReadyToInstall2, 90) \
  VELT_MESSAGE(InvalidTaskName, 96) \
  VELT_MESSAGE(RestoreHelp, 99) \
  VELT_MESSAGE(ScanContainerHelp, 103) \
  VELT_MESSAGE(RevokeProhibited, 104) \
  VELT_MESSAGE(CannotStopBlockedByPolicy, 105) \
  VELT_MESSAGE(CannotResumeTask, 115) \
  VELT_MESSAGE(GetAppSettingsHelp, 125) \
  VELT_MESSAGE(MissingAddress, 146) \
  VELT_MESSAGE(UnknownError1, 147) \
  VELT_MESSAGE(InvalidPath1, 148) \
  VELT_MESSAGE(SettingsError1, 149) \
  VELT_MESSAGE(GetAppListHelp, 152) \
  VELT_MESSAGE(ScanErrors, 153) \
  VELT_MESSAGE(MassRemoveHelp, 156) \
  VELT_MESSAGE(StopTaskHelp, 158) \
  VELT_MESSAGE(OperationTimedOut, 161) \
  VELT_MESSAGE(TaskStarted, 163) \
  VELT_MESSAGE(InvalidValue2ForNumericOption13, 164) \
  VELT_MESSAGE(GetSettingsHelp, 174) \
  VELT_MESSAGE(CannotStartNonStoppedTask, 178) \
  VELT_MESSAGE(InvalidPermissions1, 181) \
  VELT_MESSAGE(AppPatchRollbackError, 184) \
  VELT_MESSAGE(SetNetSettingsHelp, 189) \
  VELT_MESSAGE(InfectedOtherObjects, 190) \
  VELT_MESSAGE(FirewallQueryHelp, 193) \
  VELT_MESSAGE(WrongOptionValue2, 200) \
  VELT_MESSAGE(WaitAndProgressOptionAtSameTime, 201) \
  VELT_MESSAGE(CannotSetSimultaneously2, 209) \
  VELT_MESSAGE(GetUserListHelp, 213) \
  VELT_MESSAGE(WrongArgumentsNumber, 218) \
  VELT_MESSAGE(StartTaskHelp, 223) \
  VELT_MESSAGE(OptionTakesValuesFromToWhereIsDisabled4, 230) \
  VELT_MESSAGE(InvalidValue1Settings2, 232) \
  VELT_MESSAGE(NumberOfTasks1, 234) \
  VELT_MESSAGE(TaskScheduledForResuming, 237) \
  VELT_MESSAGE(SetScheduleHelp, 238) \
  VELT_MESSAGE(GetDeviceListHelp, 244) \
  VELT_MESSAGE(TaskStateStopped, 245) \
  VELT_MESSAGE(CannotStopFailedTask, 246) \
  VELT_MESSAGE(EmptyHelp, 249) \
  VELT_MESSAGE(GetTaskStateHelp, 250) \
  VELT_MESSAGE(TaskStateStarted, 266) \
  VELT_MESSAGE(InvalidUserInput, 268) \
  VELT_MESSAGE(TaskStateStopping, 284) \
  VELT_MESSAGE(ExportSettingsHelp, 289) \
  VELT_MESSAGE(CannotSuspendBlockedByPolicy, 299) \
  VELT_MESSAGE(TaskIdCannotStartFromZero, 301) \
  VELT_MESSAGE(TaskStateSuspended, 310) \
  VELT_MESSAGE(CannotExecuteCommandDueToTasksLimitReached, 315) \
  VELT_MESSAGE(CannotSuspendNotSupported, 325) \
  VELT_MESSAGE(EventQueryHelp, 326) \
  VELT_MESSAGE(ImportSettingsHelp, 328) \
  VELT_MESSAGE(SetContainerSettingsHelp, 341) \
  VELT_MESSAGE(ForbiddenCommand1, 348) \
  VELT_MESSAGE(WrongTaskIdOrName, 352) \
  VELT_MESSAGE(SkippedObjects, 360) \
  VELT_MESSAGE(MissingAddressOrAddressIndex, 361) \
  VELT_MESSAGE(CreateTaskHelp, 364) \
  VELT_MESSAGE(CannotResumeNotSupported, 371) \
  VELT_MESSAGE(UnknownError, 378) \
  VELT_MESSAGE(AllowHostsHelp, 379) \
  VELT_MESSAGE(OnlyOnDemandTasksCanBeSuspended, 388) \
  VELT_MESSAGE(AmbiguousCommand, 391) \
  VELT_MESSAGE(WillBeUnblocked, 397) \
  VELT_MESSAGE(CannotSuspendNonRunningTask, 398) \
  VELT_MESSAGE(TaskIdTooLong, 399) \
  VELT_MESSAGE(TaskNotFound1, 401) \
  VELT_MESSAGE(MissingRequiredParameterForArgument1, 409) \
  VELT_MESSAGE(WrongOption1, 410) \
  VELT_MESSAGE(ErrorDelimiter, 412) \
  VELT_MESSAGE(InvalidDayOfWeek1, 417) \
  VELT_MESSAGE(AppUpdateInstalled, 419) \
  VELT_MESSAGE(GetCategoriesHelp, 429) \
  VELT_MESSAGE(GetTaskListHelp, 430) \
  VELT_MESSAGE(CannotStopTask, 431) \
  VELT_MESSAGE(OnlyOnDemandTasksCanBeResumed, 434) \
  VELT_MESSAGE(MissingTaskIdOrName, 436) \
  VELT_MESSAGE(FirewallDelRuleHelp, 442) \
  VELT_MESSAGE(TaskInfoType, 448) \
  VELT_MESSAGE(UnknownCommand1, 451) \
  VELT_MESSAGE(SetSettingsHelp, 452) \
  VELT_MESSAGE(WaitingEventManager, 459) \
  VELT_MESSAGE(FirewallAddRuleHelp, 460) \
  VELT_MESSAGE(DeleteTaskHelp, 461) \
  VELT_MESSAGE(InvalidKeyValue, 473) \
  VELT_MESSAGE(AppKernelModuleBuildFailed, 478) \
  VELT_MESSAGE(InvalidPeriodInStartTime1, 479) \
  VELT_MESSAGE(TaskStartFailed, 489) \
  VELT_MESSAGE(CannotResumeNonSuspendedTask, 491) \
  VELT_MESSAGE(AppModuleIntegrityCheckFailed, 493) \
  VELT_MESSAGE(TaskStateResuming, 501) \
  VELT_MESSAGE(CanNotConnectToApplicationError1, 510) \
  VELT_MESSAGE(TaskStatePausing, 511) \
  VELT_MESSAGE(CannotStartBlockedByPolicy, 513) \
  VELT_MESSAGE(SetAppSettingsHelp, 516) \
  VELT_MESSAGE(TaskError, 517) \
  VELT_MESSAGE(BackupQueryHelp, 521) \
  VELT_MESSAGE(InvalidSyntax1, 524) \
  VELT_MESSAGE(CannotStopNonStartedTask, 527) \
  VELT_MESSAGE(WaitEventsHelp, 531) \
  VELT_MESSAGE(PasswordProtectedObjects, 538) \
  VELT_MESSAGE(NotCuredObjects, 540) \
  VELT_MESSAGE(CannotSuspendTask, 541) \
  VELT_MESSAGE(SettingIsTooLongAllowedSize2, 548) \
  VELT_MESSAGE(MissingRequiredArgument, 552) \
  VELT_MESSAGE(InvalidValueForNumericOption2, 569) \
  VELT_MESSAGE(TaskScheduledForSuspending, 574) \
  VELT_MESSAGE(FirewallDelZoneHelp, 580) \
  VELT_MESSAGE(IncorrectValueMustBeInRange3, 584) \
  VELT_MESSAGE(TaskInfoName, 586) \
  VELT_MESSAGE(AppInfoHelp, 587) \
  VELT_MESSAGE(TaskInfoState, 591) \
  VELT_MESSAGE(ResumeTaskHelp, 594) \
  VELT_MESSAGE(CannotResetAndSetSimultaneously, 597) \
  VELT_MESSAGE(MissingRuleNameOrRuleIndex, 621) \
  VELT_MESSAGE(ScanFileHelp, 623) \
  VELT_MESSAGE(AppConfigurationRequired, 627) \
  VELT_MESSAGE(OmsInfoHelp, 631) \
  VELT_MESSAGE(UnknownArgument1, 635) \
  VELT_MESSAGE(ScannedObjects, 663) \
  VELT_MESSAGE(TaskInfoID, 666) \
  VELT_MESSAGE(CannotStartTask, 667) \
  VELT_MESSAGE(RevokeMdrBlobHelp, 668) \
  VELT_MESSAGE(CannotResumeBlockedByPolicy, 670) \
  VELT_MESSAGE(OneArgumentAllowed1, 676) \
  VELT_MESSAGE(GetBlockedHostsHelp, 681) \
  VELT_MESSAGE(InvalidLogicExpression2, 683) \
  VELT_MESSAGE(AppInfoUpdateInstalledNeedReboot, 686) \
  VELT_MESSAGE(NetworkQueryAutoQmUserHelp, 688) \
  VELT_MESSAGE(Error, 700) \
  VELT_MESSAGE(TotalDetectedObjects, 705) \
  VELT_MESSAGE(GrantRoleHelp, 706) \
  VELT_MESSAGE(TaskStopped, 707) \
  VELT_MESSAGE(OptionIsAlreadySet1, 708) \
  VELT_MESSAGE(GetNetSettingsHelp, 709) \
  VELT_MESSAGE(GetContainerSettingsHelp, 712) \
  VELT_MESSAGE(VeskProductTitle1, 735) \
  VELT_MESSAGE(CannotStartProtectionDisabled, 740) \
  VELT_MESSAGE(RevokeRoleHelp, 746) \
  VELT_MESSAGE(CommandHelp, 750) \
  VELT_MESSAGE(TaskProgress, 751) \
  VELT_MESSAGE(AppInstallFailed, 752) \
  VELT_MESSAGE(FirewallAddZoneHelp, 759) \
  VELT_MESSAGE(AppRunConfigureScript, 767)

namespace vesk::msg {

#define VELT_MESSAGE_CONSTANT(name, number) inline constexpr Msg name = number;
VELT_MESSAGE_IDS(VELT_MESSAGE_CONSTANT)
#undef VELT_MESSAGE_CONSTANT

struct MessageId {
  const char* name;
  Msg number;
};

#define VELT_MESSAGE_ROW(name, number) MessageId{#name, number},
inline constexpr MessageId kMessageIds[] = {VELT_MESSAGE_IDS(VELT_MESSAGE_ROW)};
#undef VELT_MESSAGE_ROW

}  // namespace vesk::msg
