#pragma once

#include "platform/clipboard.h"

namespace mirava {

// The system clipboard through QClipboard.
class QtClipboard final : public Clipboard {
public:
    QString text() const override;
    void setText(QString text) override;
};

} // namespace mirava
