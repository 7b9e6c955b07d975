#pragma once

#include "platform/share_sheet.h"

#include <QPointer>
#include <QWidget>
#include <memory>

namespace mirava {

class Clipboard;

// Shares plain text on a desktop without a share facility of its own: the
// text goes to the clipboard and the window of `host` shows "Сообщение
// скопировано" for 4 seconds.
class QtShareSheet final : public ShareSheet {
public:
    QtShareSheet(QWidget* host, std::shared_ptr<Clipboard> clipboard);

    QCoro::Task<bool> shareText(QString text) override;

private:
    QPointer<QWidget> m_host;
    std::shared_ptr<Clipboard> m_clipboard;
};

} // namespace mirava
