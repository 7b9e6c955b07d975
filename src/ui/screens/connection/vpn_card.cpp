/*
 * Shows the tunnel's state as text beside a round switch button. Each call of setValues derives
 * the whole display from the given status and the busy flag, so the card stores no status of its
 * own. A press only runs the toggle callback; the card changes its look when the owner next calls
 * setValues.
 */
#include "screens/connection/vpn_card.h"

#include "accessibility/accessible_marks.h"
#include "connection/awg_connection_health.h"
#include "connection/vpn_card_texts.h"
#include "kit/editorial.h"
#include "kit/section_label.h"
#include "screens/connection/shield_button.h"
#include "theme/fonts.h"
#include "theme/mirava_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace mirava {
namespace {

// The text is plain, so characters such as "<" in a status line are shown as they are and not read
// as markup.
QLabel* greyLine(int size) {
    auto* label = new QLabel;
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    label->setFont(theme::manropeFont(size));
    QPalette grey = label->palette();
    grey.setColor(QPalette::WindowText, theme::color(theme::textSecondary));
    label->setPalette(grey);
    return label;
}

} // namespace

VpnCard::VpnCard(std::function<void()> toggle, QWidget* parent)
    : Card(new QWidget, 22, parent), m_toggle(std::move(toggle)),
      m_headline(editorial(QString(), 22)), m_detail(greyLine(14)), m_phoneBinding(greyLine(12)),
      m_button(new ShieldButton) {
    m_headline->setObjectName(u"vpnHeadline"_s);
    m_detail->setObjectName(u"vpnDetail"_s);
    m_phoneBinding->setObjectName(u"vpnPhoneBinding"_s);
    m_phoneBinding->setText(vpnPhoneBindingText());
    m_button->setObjectName(u"vpnButton"_s);
    connect(m_button, &QAbstractButton::clicked, this, [this] {
        // Calling an empty std::function throws, so a card built without a callback ignores
        // presses.
        if (m_toggle)
            m_toggle();
    });

    auto* row = new QHBoxLayout(child());
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(16);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(6);
    texts->addWidget(new SectionLabel(u"ЗАЩИЩЁННОЕ ПОДКЛЮЧЕНИЕ"_s));
    texts->addWidget(m_headline);
    texts->addWidget(m_detail);
    texts->addWidget(m_phoneBinding);
    row->addLayout(texts, 1);
    row->addWidget(m_button, 0, Qt::AlignVCenter);
    // Gives the headline, detail line and button a consistent look before the first real status
    // arrives.
    setValues(AwgTunnelStatus{}, false);
}

void VpnCard::setValues(const AwgTunnelStatus& status, bool busy) {
    const VpnCardTexts texts = vpnCardTexts(status, busy);
    // The button's colour follows the connection's health, while its accessible name below follows
    // the tunnel state. A tunnel that is up but not judged working therefore has the light ring,
    // yet its name still offers to disconnect.
    const bool working = awgConnectionHealth(status) == AwgConnectionHealth::working;
    m_headline->setPlainText(texts.headline);
    m_detail->setText(texts.detail);
    m_phoneBinding->setVisible(texts.showsPhoneBinding);
    m_button->setLook(working, busy);
    // Named by what a press does; called on every status tick, so quietly.
    accessibility::setName(*m_button, busy ? texts.headline
                                      : status.state == u"up"
                                          ? u"Отключить защищённое подключение"_s
                                          : u"Включить защищённое подключение"_s);
}

} // namespace mirava
