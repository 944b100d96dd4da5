// Catalogue numbers of the messages that velt-control's front end and command parsers show.
#pragma once

#include "quon/messages/tr_message.h"

namespace vesk::msg {

// Errors of the command words.
inline constexpr Msg InvalidTaskName = 96;
// ResultCodeText fills this message with the hex text of a result code as its single argument.
inline constexpr Msg UnknownError1 = 147;
inline constexpr Msg InvalidPath1 = 148;
inline constexpr Msg WaitAndProgressOptionAtSameTime = 201;
// The numbers in this file neither follow each other nor rise with the list. Each one selects a
// catalogue text by itself, so lines can be moved freely, but a changed number selects another
// text.
inline constexpr Msg WrongArgumentsNumber = 218;
inline constexpr Msg TaskIdCannotStartFromZero = 301;
inline constexpr Msg WrongTaskIdOrName = 352;
inline constexpr Msg TaskIdTooLong = 399;
inline constexpr Msg MissingRequiredParameterForArgument1 = 409;
inline constexpr Msg WrongOption1 = 410;
inline constexpr Msg MissingTaskIdOrName = 436;
inline constexpr Msg UnknownArgument1 = 635;
inline constexpr Msg OptionIsAlreadySet1 = 708;
inline constexpr Msg CannotSetSimultaneously2 = 209;
inline constexpr Msg CannotResetAndSetSimultaneously = 597;

// Errors of the query, restore and firewall words.
inline constexpr Msg MissingAddress = 146;
inline constexpr Msg InvalidValue2ForNumericOption13 = 164;
inline constexpr Msg MissingAddressOrAddressIndex = 361;
inline constexpr Msg InvalidValueForNumericOption2 = 569;
inline constexpr Msg MissingRuleNameOrRuleIndex = 621;
// The backup query parser raises this with "-n" as its argument when the limit option is given a
// second time.
inline constexpr Msg OneArgumentAllowed1 = 676;
inline constexpr Msg InvalidLogicExpression2 = 683;

// Help texts of the commands, in command table order.
inline constexpr Msg GetAppListHelp = 152;
// The help column of VELT_COMMANDS names these constants as bare words, so renaming one here means
// changing its row in control/parser/command_list.h too. There is one constant for each of the 48
// rows.
inline constexpr Msg GetCategoriesHelp = 429;
inline constexpr Msg MassRemoveHelp = 156;
inline constexpr Msg BackupQueryHelp = 521;
inline constexpr Msg RestoreHelp = 99;
inline constexpr Msg GetDeviceListHelp = 244;
inline constexpr Msg EventQueryHelp = 326;
inline constexpr Msg FirewallAddRuleHelp = 460;
inline constexpr Msg FirewallDelRuleHelp = 442;
inline constexpr Msg FirewallMoveRuleHelp = 76;
inline constexpr Msg FirewallAddZoneHelp = 759;
inline constexpr Msg FirewallDelZoneHelp = 580;
inline constexpr Msg FirewallQueryHelp = 193;
inline constexpr Msg GetBlockedHostsHelp = 681;
inline constexpr Msg AllowHostsHelp = 379;
inline constexpr Msg InstallMdrBlobHelp = 71;
inline constexpr Msg RevokeMdrBlobHelp = 668;
// The row of NetworkQuery uses this name, which is not simply the command's identifier followed by
// Help; the table therefore spells out the help name instead of building it from the identifier.
inline constexpr Msg NetworkQueryAutoQmUserHelp = 688;
inline constexpr Msg NetworkClearWebAutoExcludedHelp = 87;
inline constexpr Msg CreateTaskHelp = 364;
inline constexpr Msg AppInfoHelp = 587;
inline constexpr Msg OmsInfoHelp = 631;
inline constexpr Msg DeleteTaskHelp = 461;
inline constexpr Msg ExportSettingsHelp = 289;
inline constexpr Msg GetAppSettingsHelp = 125;
inline constexpr Msg GetContainerSettingsHelp = 712;
inline constexpr Msg GetNetSettingsHelp = 709;
inline constexpr Msg GetTaskListHelp = 430;
inline constexpr Msg GetTaskStateHelp = 250;
inline constexpr Msg GetSettingsHelp = 174;
inline constexpr Msg ImportSettingsHelp = 328;
// This belongs to the row InstallUpdate, whose word on the command line is --update-application.
inline constexpr Msg InstallUpdateHelp = 9;
inline constexpr Msg SetSettingsHelp = 452;
inline constexpr Msg SetAppSettingsHelp = 516;
inline constexpr Msg SetContainerSettingsHelp = 341;
inline constexpr Msg SetNetSettingsHelp = 189;
inline constexpr Msg StartTaskHelp = 223;
inline constexpr Msg StopTaskHelp = 158;
inline constexpr Msg SuspendTaskHelp = 50;
inline constexpr Msg ResumeTaskHelp = 594;
// WaitEvents stands between the task commands here because its row does so in the table, although
// its group is -W.
inline constexpr Msg WaitEventsHelp = 531;
inline constexpr Msg GetScheduleHelp = 23;
inline constexpr Msg SetScheduleHelp = 238;
inline constexpr Msg ScanContainerHelp = 103;
inline constexpr Msg ScanFileHelp = 623;
inline constexpr Msg GetUserListHelp = 213;
inline constexpr Msg GrantRoleHelp = 706;
inline constexpr Msg RevokeRoleHelp = 746;

}  // namespace vesk::msg
