#pragma once

#include <QCoro/QCoroTask>
#include <QString>

namespace mirava {

// The system's share facility for plain text.
class ShareSheet {
public:
    virtual ~ShareSheet() = default;
    // Offers `text` for sharing; completes when the facility is done, with
    // false when the text could not be shared.
    virtual QCoro::Task<bool> shareText(QString text) = 0;
};

} // namespace mirava
