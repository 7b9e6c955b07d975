#include "platform/qt_share_sheet.h"

#include "kit/snackbar.h"
#include "platform/clipboard.h"

namespace mirava {

QtShareSheet::QtShareSheet(QWidget* host, std::shared_ptr<Clipboard> clipboard)
    : host_(host), clipboard_(std::move(clipboard)) {}

QCoro::Task<bool> QtShareSheet::shareText(QString text) {
    clipboard_->setText(text);
    if (host_)
        Snackbar::show(host_, QStringLiteral("Сообщение скопировано"));
    co_return true;
}

} // namespace mirava
