#include "screens/today/forecast_card.h"

#include "forecast/daily_content_envelope.h"
#include "kit/editorial.h"
#include "kit/section_label.h"
#include "screens/today/astro_detail.h"
#include "screens/today/energy_badge.h"
#include "screens/today/forecast_status.h"
#include "screens/today/headline.h"
#include "screens/today/sign_button.h"
#include "screens/today/today_style.h"

#include <QBoxLayout>

using namespace Qt::StringLiterals;

namespace mirava {

bool showsForecastStatus(const QString& status) {
    return !status.isEmpty() && status != QStringView(forecast_status::fresh);
}

ForecastCard::ForecastCard(std::function<void()> onChooseSign, std::function<void()> onRefresh,
                           QWidget* parent)
    : Card(new QWidget, today_style::cardPadding, parent), sign_(new SignButton),
      energy_(new EnergyBadge), overview_(editorial(QString(), 25)), statusArea_(new QWidget),
      status_(new ForecastStatus(QString(), std::move(onRefresh))) {
    setObjectName(u"horoscopeCard"_s);
    QBoxLayout* layout = today_style::column(child(), 0);

    auto* top = new QWidget;
    QBoxLayout* topRow = today_style::row(top, 12);
    auto* heading = new QWidget;
    QBoxLayout* headingColumn = today_style::column(heading, 6);
    auto* title = new SectionLabel(u"АСТРОЛОГИЧЕСКИЙ ПРОГНОЗ"_s);
    title->setWordWrap(true);
    headingColumn->addWidget(title);
    sign_->setObjectName(u"chooseSignButton"_s);
    connect(sign_, &QPushButton::clicked, this, [onChooseSign = std::move(onChooseSign)] {
        if (onChooseSign)
            onChooseSign();
    });
    headingColumn->addWidget(sign_, 0, Qt::AlignLeft);
    topRow->addWidget(heading, 1, Qt::AlignTop);
    energy_->setObjectName(u"energyBadge"_s);
    topRow->addWidget(energy_, 0, Qt::AlignTop);
    layout->addWidget(top);

    layout->addSpacing(16);
    overview_->setObjectName(u"forecastOverview"_s);
    layout->addWidget(overview_);
    layout->addSpacing(18);

    const QStringList labels{u"ДЕЛА"_s, u"ДЕНЬГИ"_s, u"ОТНОШЕНИЯ"_s, u"СОВЕТ ДНЯ"_s,
                             u"ПОЧЕМУ ТАКАЯ ЭНЕРГИЯ"_s};
    auto* details = new QWidget;
    QBoxLayout* detailColumn = today_style::column(details, 14);
    for (const QString& label : labels) {
        if (!details_.isEmpty())
            detailColumn->addWidget(today_style::divider());
        details_.append(new AstroDetail(label));
        detailColumn->addWidget(details_.last());
    }
    layout->addWidget(details);

    QBoxLayout* statusColumn = today_style::column(statusArea_, 0);
    statusColumn->addSpacing(14);
    status_->setObjectName(u"forecastStatus"_s);
    statusColumn->addWidget(status_);
    statusArea_->hide();
    layout->addWidget(statusArea_);
}

void ForecastCard::setForecast(const NetvaneDailyHoroscope& forecast, const QString& status,
                               bool refreshing, bool loading) {
    sign_->setSign(forecast.symbol, forecast.signTitle);
    energy_->setEnergy(forecast.energy);
    setHeadline(overview_, forecast.overview);
    const QStringList texts{forecast.work, forecast.money, forecast.love, forecast.advice,
                            forecast.energyReason};
    for (qsizetype i = 0; i < details_.size(); ++i)
        details_[i]->setText(texts[i]);
    const bool strip = loading || showsForecastStatus(status);
    status_->setMessage(status);
    status_->setRefreshing(strip && refreshing);
    status_->setLoading(loading);
    statusArea_->setHidden(!strip);
}

bool ForecastCard::showsStatus() const {
    return !statusArea_->isHidden();
}

} // namespace mirava
