/*
 * Makes one custom-painted button out of a text, an icon and a spinner. Its state is a message and
 * two flags; the setters store them and call showState, which brings the text, accessible name,
 * icon, spinner and cursor into line together. Refreshing wins over loading, and loading wins over
 * the message. A click reaches the callback unless a refresh is running.
 */
#include "screens/today/forecast_status.h"

#include "accessibility/accessible_marks.h"
#include "kit/progress_spinner.h"
#include "screens/today/body_text.h"
#include "screens/today/today_style.h"
#include "theme/icons.h"
#include "theme/mirava_theme.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPainter>

using namespace Qt::StringLiterals;

namespace mirava {

namespace {

constexpr int refreshIconSize = 20;
constexpr qreal cornerRadius = 16;

} // namespace

ForecastStatus::ForecastStatus(const QString& message, std::function<void()> onRefresh,
                               QWidget* parent)
    : QAbstractButton(parent), m_text(greyText(12)), m_icon(new QLabel),
      m_spinner(new ProgressSpinner(refreshIconSize)) {
    // Named by what it says; the tool tip tells what pressing it does.
    setToolTip(u"Обновить"_s);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    // Hover tracking makes Qt repaint when the pointer enters or leaves, which the stronger tint
    // in paintEvent relies on.
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);

    QBoxLayout* layout = today_style::row(this, 8);
    layout->setContentsMargins(14, 6, 16, 6);
    // The strip takes the presses; the parts inside only show.
    m_text->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(m_text, 1, Qt::AlignVCenter);
    m_icon->setObjectName(u"forecastRefreshIcon"_s);
    m_icon->setPixmap(
        theme::makeIcon(theme::Icon::Refresh, theme::color(theme::accent), refreshIconSize)
            .pixmap(refreshIconSize, refreshIconSize));
    m_icon->setFixedSize(40, 40);
    m_icon->setAlignment(Qt::AlignCenter);
    m_icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(m_icon, 0, Qt::AlignVCenter);
    m_spinner->setObjectName(u"forecastRefreshSpinner"_s);
    // The spinner takes the same 40 by 40 space as the icon, so swapping them does not shift the
    // text or change the strip's height.
    m_spinner->setFixedSize(40, 40);
    m_spinner->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_spinner->hide();
    layout->addWidget(m_spinner, 0, Qt::AlignVCenter);

    // The button stays enabled during a refresh, so clicks still arrive and are dropped here.
    connect(this, &QAbstractButton::clicked, this, [this, onRefresh = std::move(onRefresh)] {
        if (!m_refreshing && onRefresh)
            onRefresh();
    });
    // Comes after the children are laid out, because showState touches the text, the icon and the
    // spinner.
    setMessage(message);
}

// A message set while a fetch runs is stored but not shown; it appears once both flags are
// cleared.
void ForecastStatus::setMessage(const QString& message) {
    m_message = message;
    showState();
}

void ForecastStatus::setRefreshing(bool refreshing) {
    if (refreshing == m_refreshing)
        return;
    m_refreshing = refreshing;
    showState();
}

void ForecastStatus::setLoading(bool loading) {
    if (loading == m_loading)
        return;
    m_loading = loading;
    showState();
}

// The order of the tests sets the priority: with both flags true the result is workingText.
QString ForecastStatus::shownText() const {
    if (m_refreshing)
        return QString::fromUtf16(workingText);
    if (m_loading)
        return QString::fromUtf16(loadingText);
    return m_message;
}

void ForecastStatus::showState() {
    m_text->setPlainText(shownText());
    accessibility::setName(*this, shownText());
    const bool working = m_refreshing || m_loading;
    m_icon->setHidden(working);
    m_spinner->setVisible(working);
    // The cursor follows m_refreshing alone, since a press during loading still works and should
    // keep the hand.
    setCursor(m_refreshing ? Qt::BusyCursor : Qt::PointingHandCursor);
}

void ForecastStatus::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    QColor fill = today_style::accentTint();
    // Hover or press multiplies the opacity by 1.6, so 0.1 would become 0.16. The cap at 1.0 keeps
    // the value within what setAlphaF accepts. A running refresh gets no such response, in line
    // with its ignored clicks.
    if ((isDown() || underMouse()) && !m_refreshing)
        fill.setAlphaF(qMin(1.0, fill.alphaF() * 1.6));
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(rect()), cornerRadius, cornerRadius);
    // The ring of keyboard focus; a click leaves none behind.
    if (hasFocus() && window()->testAttribute(Qt::WA_KeyboardFocusChange)) {
        p.setPen(QPen(theme::color(theme::accent), 2));
        p.setBrush(Qt::NoBrush);
        // A pen 2 wide is centred on its path, so moving the path in by 1 keeps the whole ring
        // inside the widget. The radius drops from 16 to 15 to stay parallel to the plate's edge.
        p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), cornerRadius - 1,
                          cornerRadius - 1);
    }
}

} // namespace mirava
