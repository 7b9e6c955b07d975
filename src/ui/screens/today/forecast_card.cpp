/*
 * Assembles the forecast parts once in the constructor and afterwards refills them in place from
 * one forecast record. setForecast is the single entry for new data, and it also decides whether
 * the status strip shows. Presses leave through two callbacks: the sign button is connected here,
 * while the refresh callback is handed on to the strip.
 */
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

// Judges the text alone; setForecast also brings up the strip while loading, even when this
// returns false.
bool showsForecastStatus(const QString& status) {
    return !status.isEmpty() && status != QStringView(forecast_status::fresh);
}

ForecastCard::ForecastCard(std::function<void()> onChooseSign, std::function<void()> onRefresh,
                           QWidget* parent)
    : Card(new QWidget, today_style::cardPadding, parent), m_sign(new SignButton),
      m_energy(new EnergyBadge), m_overview(editorial(QString(), 25)), m_statusArea(new QWidget),
      m_status(new ForecastStatus(QString(), std::move(onRefresh))) {
    setObjectName(u"horoscopeCard"_s);
    QBoxLayout* layout = today_style::column(child(), 0);

    auto* top = new QWidget;
    QBoxLayout* topRow = today_style::row(top, 12);
    auto* heading = new QWidget;
    QBoxLayout* headingColumn = today_style::column(heading, 6);
    auto* title = new SectionLabel(u"АСТРОЛОГИЧЕСКИЙ ПРОГНОЗ"_s);
    title->setWordWrap(true);
    headingColumn->addWidget(title);
    m_sign->setObjectName(u"chooseSignButton"_s);
    connect(m_sign, &QPushButton::clicked, this, [onChooseSign = std::move(onChooseSign)] {
        if (onChooseSign)
            onChooseSign();
    });
    headingColumn->addWidget(m_sign, 0, Qt::AlignLeft);
    topRow->addWidget(heading, 1, Qt::AlignTop);
    m_energy->setObjectName(u"energyBadge"_s);
    topRow->addWidget(m_energy, 0, Qt::AlignTop);
    layout->addWidget(top);

    // The column has no spacing of its own, so each gap is added by hand and the hidden status
    // area leaves none behind.
    layout->addSpacing(16);
    m_overview->setObjectName(u"forecastOverview"_s);
    layout->addWidget(m_overview);
    layout->addSpacing(18);

    // The order here must match the texts in setForecast, which pairs them by index. A label added
    // here without a text there would make that loop read past the end of its list.
    const QStringList labels{u"ДЕЛА"_s, u"ДЕНЬГИ"_s, u"ОТНОШЕНИЯ"_s, u"СОВЕТ ДНЯ"_s,
                             u"ПОЧЕМУ ТАКАЯ ЭНЕРГИЯ"_s};
    auto* details = new QWidget;
    QBoxLayout* detailColumn = today_style::column(details, 14);
    for (const QString& label : labels) {
        // The list is empty only on the first pass, so dividers stand between blocks and not above
        // the first: five labels give four dividers.
        if (!m_details.isEmpty())
            detailColumn->addWidget(today_style::divider());
        m_details.append(new AstroDetail(label));
        detailColumn->addWidget(m_details.last());
    }
    layout->addWidget(details);

    // A hidden widget takes no room in its layout, so the gap of 14 disappears together with the
    // strip.
    QBoxLayout* statusColumn = today_style::column(m_statusArea, 0);
    statusColumn->addSpacing(14);
    m_status->setObjectName(u"forecastStatus"_s);
    statusColumn->addWidget(m_status);
    m_statusArea->hide();
    layout->addWidget(m_statusArea);
}

void ForecastCard::setForecast(const NetvaneDailyHoroscope& forecast, const QString& status,
                               bool refreshing, bool loading) {
    m_sign->setSign(forecast.symbol, forecast.signTitle);
    m_energy->setEnergy(forecast.energy);
    setHeadline(m_overview, forecast.overview);
    const QStringList texts{forecast.work, forecast.money, forecast.love, forecast.advice,
                            forecast.energyReason};
    for (qsizetype i = 0; i < m_details.size(); ++i)
        m_details[i]->setText(texts[i]);
    // Refreshing alone does not open the strip: with a fresh status, refreshing true and loading
    // false, the strip stays hidden and is not marked as refreshing. Loading opens it whatever the
    // status is.
    const bool strip = loading || showsForecastStatus(status);
    m_status->setMessage(status);
    m_status->setRefreshing(strip && refreshing);
    m_status->setLoading(loading);
    m_statusArea->setHidden(!strip);
}

bool ForecastCard::showsStatus() const {
    // isHidden tells whether the area itself was hidden, so the answer holds even before the card
    // is on screen, when isVisible would be false.
    return !m_statusArea->isHidden();
}

} // namespace mirava
