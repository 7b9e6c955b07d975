#include "screens/today/forecast_status.h"

#include "screens/today/body_text.h"
#include "screens/today/icon_button.h"
#include "screens/today/today_style.h"

#include <QBoxLayout>
#include <QPainter>

namespace mirava {

ForecastStatus::ForecastStatus(const QString& message, std::function<void()> onRefresh,
                               QWidget* parent)
    : QWidget(parent), m_message(greyText(12)) {
    QBoxLayout* layout = today_style::row(this, 8);
    layout->setContentsMargins(14, 6, 6, 6);
    m_message->setPlainText(message);
    layout->addWidget(m_message, 1, Qt::AlignVCenter);
    m_refresh = new IconButton(theme::Icon::Refresh, QStringLiteral("Обновить"));
    m_refresh->setObjectName(QStringLiteral("forecastRefreshButton"));
    connect(m_refresh, &QToolButton::clicked, this, [onRefresh = std::move(onRefresh)] {
        if (onRefresh)
            onRefresh();
    });
    layout->addWidget(m_refresh, 0, Qt::AlignVCenter);
}

void ForecastStatus::setMessage(const QString& message) {
    m_message->setPlainText(message);
}

QString ForecastStatus::message() const {
    return m_message->plainText();
}

void ForecastStatus::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(today_style::accentTint());
    p.drawRoundedRect(QRectF(rect()), 16, 16);
}

} // namespace mirava
