// The scan-file action: an on-demand scan of the given paths with an optional action for threats.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "remote_actions/pending_action.h"

namespace vesk::remote_actions {

class ScanFile : public PendingAction {
public:
    explicit ScanFile(quon::IServiceLocator* locator);

    // Absolute paths in the order given; their number is limited when the action runs.
    void SetPathList(std::vector<std::string>&& paths) { paths_ = std::move(paths); }
    // The --action word as typed, empty for none; looked up when the action runs.
    void SetAction(const std::string& value) { action_ = value; }

    const std::vector<std::string>& GetPathList() const { return paths_; }
    const std::string& GetAction() const { return action_; }

private:
    std::vector<std::string> paths_;
    std::string action_;
};

}  // namespace vesk::remote_actions
