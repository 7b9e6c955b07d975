#pragma once

#include <QString>

namespace mirava {

// An application drafted by the service for one vacancy; never stored.
struct ApplicationDraft {
    QString resumeFocus;
    QString coverLetter;

    bool operator==(const ApplicationDraft&) const = default;
};

} // namespace mirava
