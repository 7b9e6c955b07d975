#include "screens/today/forecast_status.h"

#include "kit/progress_spinner.h"
#include "screens/today/body_text.h"
#include "screens/today/icon_button.h"
#include "screens/today/today_style.h"

#include <QBoxLayout>
#include <QPainter>

namespace mirava {

ForecastStatus::ForecastStatus(const QString& message, std::function<void()> onRefresh,
                               QWidget* parent)
    : QWidget(parent), message_(greyText(12)), spinner_(new ProgressSpinner(16)) {
    QBoxLayout* layout = today_style::row(this, 8);
    layout->setContentsMargins(14, 6, 6, 6);
    spinner_->setObjectName(QStringLiteral("forecastLoadingSpinner"));
    spinner_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    spinner_->hide();
    layout->addWidget(spinner_, 0, Qt::AlignVCenter);
    message_->setPlainText(message);
    layout->addWidget(message_, 1, Qt::AlignVCenter);
    refresh_ = new IconButton(theme::Icon::Refresh, QStringLiteral("Обновить"));
    refresh_->setObjectName(QStringLiteral("forecastRefreshButton"));
    connect(refresh_, &QToolButton::clicked, this, [onRefresh = std::move(onRefresh)] {
        if (onRefresh)
            onRefresh();
    });
    layout->addWidget(refresh_, 0, Qt::AlignVCenter);
}

void ForecastStatus::setLoading(bool loading) {
    spinner_->setHidden(!loading);
}

bool ForecastStatus::isLoading() const {
    return !spinner_->isHidden();
}

void ForecastStatus::setMessage(const QString& message) {
    message_->setPlainText(message);
}

QString ForecastStatus::message() const {
    return message_->plainText();
}

void ForecastStatus::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(today_style::accentTint());
    p.drawRoundedRect(QRectF(rect()), 16, 16);
}

} // namespace mirava
