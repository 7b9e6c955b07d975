/*
 * Copies the text to the clipboard, confirms it with a snackbar if the host widget still exists,
 * and reports success either way without suspending.
 */
#include "platform/qt_share_sheet.h"

#include "kit/snackbar.h"
#include "platform/clipboard.h"

namespace mirava {

QtShareSheet::QtShareSheet(QWidget* host, std::shared_ptr<Clipboard> clipboard)
    : m_host(host), m_clipboard(std::move(clipboard)) {}

QCoro::Task<bool> QtShareSheet::shareText(QString text) {
    m_clipboard->setText(text);
    if (m_host)
        Snackbar::show(m_host, QStringLiteral("Сообщение скопировано"));
    co_return true;
}

} // namespace mirava
