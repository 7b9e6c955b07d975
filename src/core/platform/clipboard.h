#pragma once

#include <QString>

namespace mirava {

// The system clipboard, for text.
class Clipboard {
public:
    virtual ~Clipboard() = default;
    // The text on the clipboard; empty when it holds none.
    virtual QString text() const = 0;
    virtual void setText(QString text) = 0;
};

} // namespace mirava
