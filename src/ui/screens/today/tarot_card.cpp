/*
 * Builds the card's widgets once in the constructor; setForecast then only replaces texts and the
 * picture, so it can run again and again. The tarot title serves twice, as the headline and as the
 * key by which the artwork picks its picture. The detail blocks live in a list whose order ties
 * the labels to their texts.
 */
#include "screens/today/tarot_card.h"

#include "kit/editorial.h"
#include "kit/section_label.h"
#include "screens/today/astro_detail.h"
#include "screens/today/body_text.h"
#include "screens/today/headline.h"
#include "screens/today/tarot_artwork.h"
#include "screens/today/today_style.h"

#include <QBoxLayout>

using namespace Qt::StringLiterals;

namespace mirava {

TarotCard::TarotCard(QWidget* parent)
    : Card(new QWidget, today_style::cardPadding, parent), m_artwork(new TarotArtwork),
      m_title(editorial(QString(), 30)), m_meaning(greyText(14, 1.45)) {
    setObjectName(u"tarotCard"_s);
    QBoxLayout* layout = today_style::column(child(), 0);
    layout->addWidget(new SectionLabel(u"КАРТА ТАРО НА СЕГОДНЯ"_s));
    layout->addSpacing(14);
    layout->addWidget(m_artwork, 0, Qt::AlignHCenter);
    layout->addSpacing(18);

    auto* texts = new QWidget;
    QBoxLayout* column = today_style::column(texts, 8);
    column->setContentsMargins(4, 0, 4, 0);
    column->addWidget(m_title);
    column->addWidget(m_meaning);
    column->addSpacing(10);
    auto* details = new QWidget;
    QBoxLayout* detailColumn = today_style::column(details, 14);
    const QStringList labels{u"ФОКУС КАРТЫ"_s, u"ЧТО СДЕЛАТЬ"_s, u"ВОПРОС К СЕБЕ"_s};
    for (const QString& label : labels) {
        // The list is still empty for the first label, so dividers fall only between blocks: three
        // labels give two.
        if (!m_details.isEmpty())
            detailColumn->addWidget(today_style::divider());
        m_details.append(new AstroDetail(label));
        detailColumn->addWidget(m_details.last());
    }
    column->addWidget(details);
    layout->addWidget(texts);
}

void TarotCard::setForecast(const NetvaneDailyHoroscope& forecast) {
    m_artwork->setTitle(forecast.tarotTitle);
    setHeadline(m_title, forecast.tarotTitle);
    m_meaning->setPlainText(forecast.tarotMeaning);
    // The indexes follow the label order in the constructor: 0 focus, 1 action, 2 question.
    // Reordering or shortening that list means changing these too.
    m_details[0]->setText(forecast.tarotFocus);
    m_details[1]->setText(forecast.tarotAction);
    m_details[2]->setText(forecast.tarotQuestion);
}

} // namespace mirava
