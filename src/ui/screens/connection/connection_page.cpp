/*
 * Lays out the connection section as a single page column: title, description, connection card and
 * a note in a card of its own. The page keeps no connection state; the toggle callback is moved
 * into the VpnCard, and later status updates pass straight through setValues to the same card.
 */
#include "screens/connection/connection_page.h"

#include "accessibility/accessible_marks.h"
#include "kit/card.h"
#include "kit/editorial.h"
#include "kit/page.h"
#include "screens/connection/vpn_card.h"
#include "theme/fonts.h"
#include "theme/mirava_theme.h"

#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace mirava {
namespace {

// Returns a label with no parent; the caller has to place it in a layout or a container that takes
// it over.
QLabel* textLabel(const QString& text, Argb color) {
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    label->setFont(theme::manropeFont(14));
    // The palette is copied, changed and set back, so only the text colour differs from the
    // label's own palette.
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, theme::color(color));
    label->setPalette(palette);
    return label;
}

} // namespace

ConnectionPage::ConnectionPage(std::function<void()> toggle, QWidget* parent)
    : QWidget(parent), m_card(new VpnCard(std::move(toggle))) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* page = new Page;
    page->setSpacing(14);
    layout->addWidget(page);
    page->addWidget(accessibility::heading(editorial(u"Защищённая связь"_s, 30)));
    page->addWidget(
        textLabel(u"Для привычных сайтов, сервисов и приложений."_s, theme::textSecondary));
    page->addWidget(m_card);
    page->addWidget(new Card(textLabel(u"Доступ уже подтверждён. При первом подключении "
                                       u"останется разрешить системный запрос VPN."_s,
                                       theme::textPrimary),
                             22));
}

void ConnectionPage::setValues(const AwgTunnelStatus& status, bool busy) {
    m_card->setValues(status, busy);
}

} // namespace mirava
