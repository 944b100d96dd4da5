// The settings structure and schedule of each task of the stand-in service: a task's defaults until a
// change is taken, changes validated whole before they replace anything, and each task's copy kept in
// the state directory.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>

#include "quon/base/interfaces.h"
#include "quon/messages/tr_message.h"
#include "quon/serialization/any_struct.h"
#include "vesk_common/settings/settings_change_list.h"

namespace service {

struct ServiceTask;

class TaskSettingsKeeper {
public:
    // `tools` serves what the settings tools need; the tasks' saved copies are read from
    // `stateDirectory` as they are first asked for.
    TaskSettingsKeeper(quon::IServiceLocator* tools, std::string stateDirectory);

    // A copy of the task's settings; 0x80000042 for a task type without settings of its own.
    result_t Settings(const ServiceTask& task, quon::any_struct_t& out);
    // The task's settings back to its type's defaults.
    result_t Reset(const ServiceTask& task);
    // Applies the items and then the scan path and exclusion edits; 0x80000046 with the reasons in
    // `messages` when any of them does not fit, the settings unchanged.
    result_t Change(const ServiceTask& task, const vesk::settings::SettingsChangeList& changes,
                    vesk::ValidationMessages& messages);
    // Replaces the settings by `settings`, which must be the task's own type.
    result_t Replace(const ServiceTask& task, const quon::any_struct_t& settings, vesk::ValidationMessages& messages);
    // Applies `changes` to the task's schedule; 0x80000046 with the reasons in `messages` otherwise.
    result_t ChangeSchedule(const ServiceTask& task, const vesk::settings::SettingsChangeList& changes,
                            vesk::ValidationMessages& messages);
    // A copy of the task's schedule.
    result_t Schedule(const ServiceTask& task, quon::any_struct_t& out);

private:
    struct Kept {
        quon::any_struct_t settings;
        quon::any_struct_t schedule;
    };

    // The task's entry, loaded or made from the defaults; null for a type without settings.
    Kept* Find(const ServiceTask& task);
    result_t Defaults(const ServiceTask& task, quon::any_struct_t& settings);
    void Save(const ServiceTask& task, const Kept& kept);
    std::string PathOf(const ServiceTask& task, const char* part) const;

    quon::IServiceLocator* tools_;
    const std::string stateDirectory_;
    std::mutex mutex_;
    std::map<std::uint64_t, Kept> kept_;
};

}  // namespace service
