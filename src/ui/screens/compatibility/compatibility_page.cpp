/*
 * Shows the result for a pair of signs and recomputes it whenever either selector changes. A
 * selector's signal writes the new id into m_state, and showResult() then reads the whole result
 * back and refills the ring, pair line, summary and details. Since each update goes through
 * m_state, the widgets describe the same pair.
 */
#include "screens/compatibility/compatibility_page.h"

#include "accessibility/accessible_marks.h"
#include "kit/card.h"
#include "kit/editorial.h"
#include "kit/page.h"
#include "screens/compatibility/compatibility_detail.h"
#include "screens/compatibility/compatibility_ring.h"
#include "screens/compatibility/sign_selector.h"
#include "text/typography.h"
#include "theme/fonts.h"
#include "theme/icons.h"
#include "theme/mirava_theme.h"
#include "zodiac/zodiac_signs.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace mirava {

namespace {

// Shared by the introduction and the summary, which differ only in alignment and text.
QLabel* greyText(const QString& text, Qt::Alignment alignment) {
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(alignment);
    label->setFont(theme::manropeFont(14));
    QPalette grey = label->palette();
    grey.setColor(QPalette::WindowText, theme::color(theme::textSecondary));
    label->setPalette(grey);
    return label;
}

QFrame* divider() {
    auto* line = new QFrame;
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background-color: #E5DED7; border: none;"));
    return line;
}

// Joins the symbol and the name with a space. An id with no matching sign gives an empty string,
// so the pair line would keep just its " + " on that side.
QString signText(const QString& id) {
    const std::optional<ZodiacSign> sign = zodiacSignById(id);
    return sign ? sign->symbol + u' ' + sign->name : QString();
}

} // namespace

// The selectors take their starting ids from m_state, which works because m_state is declared
// before them and members are initialised in declaration order. The detail texts start empty and
// are filled by showResult() at the end.
CompatibilityPage::CompatibilityPage(QWidget* parent)
    : QWidget(parent), m_your(new SignSelector(QStringLiteral("ВЫ"), m_state.yourSign)),
      m_partner(new SignSelector(QStringLiteral("ПАРТНЁР"), m_state.partnerSign)),
      m_ring(new CompatibilityRing), m_pair(editorial(QString(), 23)),
      m_summary(greyText(QString(), Qt::AlignHCenter)),
      m_strength(new CompatibilityDetail(QStringLiteral("ЧТО ВАС СБЛИЖАЕТ"), QString())),
      m_care(new CompatibilityDetail(QStringLiteral("ГДЕ НУЖНА ЗАБОТА"), QString())),
      m_advice(new CompatibilityDetail(QStringLiteral("ПОДСКАЗКА ПАРЕ"), QString())) {
    setObjectName(QStringLiteral("compatibilityPage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* page = new Page;
    page->setSpacing(14);
    layout->addWidget(page);

    page->addWidget(accessibility::heading(editorial(QStringLiteral("Совместимость"), 30)));
    page->addWidget(greyText(
        QStringLiteral("Не приговор, а подсказка: где вам легко, а где важно слышать друг друга."),
        Qt::AlignLeft));

    auto* result = new QWidget;
    auto* column = new QVBoxLayout(result);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(18);
    auto* selectors = new QHBoxLayout;
    selectors->setSpacing(10);
    // Both selectors have stretch 1 and the heart has none, so they share the remaining width
    // equally.
    selectors->addWidget(m_your, 1);
    auto* heart = new QLabel;
    heart->setPixmap(
        theme::makeIcon(theme::Icon::HeartFilled, theme::color(theme::accent), 22).pixmap(22, 22));
    selectors->addWidget(heart, 0, Qt::AlignBottom);
    // The heart is aligned to the bottom of the row, and this margin lifts it: the label is 22 +
    // 12 = 34 high, with the picture 12 above its lower edge.
    heart->setContentsMargins(0, 0, 0, 12);
    selectors->addWidget(m_partner, 1);
    column->addLayout(selectors);
    column->addWidget(m_ring, 0, Qt::AlignHCenter);
    m_pair->setObjectName(QStringLiteral("pairLine"));
    m_pair->setAlignment(Qt::AlignHCenter);
    column->addWidget(m_pair);
    m_summary->setObjectName(QStringLiteral("compatibilitySummary"));
    column->addWidget(m_summary);
    page->addWidget(new Card(result, 22));

    auto* details = new QWidget;
    auto* list = new QVBoxLayout(details);
    list->setContentsMargins(0, 0, 0, 0);
    list->setSpacing(16);
    list->addWidget(m_strength);
    list->addWidget(divider());
    list->addWidget(m_care);
    list->addWidget(divider());
    list->addWidget(m_advice);
    page->addWidget(new Card(details, 22));

    // The id must be stored before showResult() runs, as the result is computed from m_state and
    // not from the selector.
    connect(m_your, &SignSelector::changed, this, [this](const QString& id) {
        m_state.yourSign = id;
        showResult();
    });
    connect(m_partner, &SignSelector::changed, this, [this](const QString& id) {
        m_state.partnerSign = id;
        showResult();
    });
    // Fills the page for the starting pair, since no selector has reported a change yet.
    showResult();
}

// Computes the result once and spreads it over the widgets, so the score, verdict and texts come
// from the same calculation.
void CompatibilityPage::showResult() {
    const CompatibilityResult result = m_state.result();
    m_ring->setResult(result.score, result.label);
    m_pair->setPlainText(signText(m_state.yourSign) + QStringLiteral(" + ") +
                         signText(m_state.partnerSign));
    m_summary->setText(withOneLetterWordsBound(result.summary));
    // The visible summary has been through withOneLetterWordsBound(), so the accessible name is
    // set separately to the original text. The three details do the same inside their own
    // setText().
    m_summary->setAccessibleName(result.summary);
    m_strength->setText(result.strength);
    m_care->setText(result.care);
    m_advice->setText(result.advice);
}

} // namespace mirava
