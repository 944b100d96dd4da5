// Storing a scenario's events and documents.
#include "platform/service/scenario_preload.h"

#include <algorithm>
#include <ctime>

#include "platform/service/store/document_store.h"
#include "platform/service/store/event_store.h"

namespace service {

void PreloadScenario(const Scenario& scenario, store::Database& database) {
    database.Transaction([&] {
        store::DocumentStore documents(database);
        for (const ScenarioDocument& document : scenario.documents)
            documents.Put(document.section, document.key, document.value);
        store::EventStore events(database);
        std::int64_t largest = events.LargestId();
        const auto now = static_cast<std::int64_t>(std::time(nullptr));
        for (const ScenarioEvent& wanted : scenario.events) {
            vesk::Event event = wanted.event;
            if (!wanted.hasId) event.EventId = largest + 1;
            if (!wanted.hasDate) event.Date = now;
            largest = std::max(largest, event.EventId);
            events.Add(event);
        }
    });
}

}  // namespace service
