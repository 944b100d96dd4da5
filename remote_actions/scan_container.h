// The scan-container action: an on-demand scan of containers or images named as typed.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "remote_actions/pending_action.h"

namespace vesk::remote_actions {

class ScanContainer : public PendingAction {
public:
    explicit ScanContainer(quon::IServiceLocator* locator);

    // Each a container or image[:tag] exactly as typed; split and checked when the action runs.
    void SetContainerList(std::vector<std::string>&& names) { names_ = std::move(names); }
    const std::vector<std::string>& GetContainerList() const { return names_; }

private:
    std::vector<std::string> names_;
};

}  // namespace vesk::remote_actions
