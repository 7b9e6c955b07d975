/*
 * Stacks a look's picture above a column of texts and paints the rounded panel behind them. The
 * constructor and later updates both go through setLook(), which rebuilds the texts each time but
 * replaces the picture only when the look's id differs, so an unchanged look doesn't load its
 * image again.
 */
#include "screens/look/daily_look_card.h"

#include "kit/editorial.h"
#include "kit/section_label.h"
#include "screens/look/daily_look_image.h"
#include "screens/look/look_detail.h"
#include "screens/look/look_detail_label.h"
#include "screens/look/look_item.h"
#include "screens/look/look_text.h"
#include "theme/mirava_theme.h"

#include <QPainter>
#include <QVBoxLayout>

namespace mirava {
namespace {

const QColor panel(0xF6, 0xF2, 0xED);

} // namespace

DailyLookCard::DailyLookCard(const DailyLook& look, ImageLoader loadPicture, QWidget* parent)
    : QWidget(parent), m_loadPicture(std::move(loadPicture)) {
    setObjectName(QStringLiteral("dailyLookCard"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Needs the layout installed above, since setLook() fetches it and inserts into it.
    setLook(look);
}

void DailyLookCard::setLook(const DailyLook& look) {
    auto* layout = static_cast<QVBoxLayout*>(this->layout());
    if (!m_image || m_image->lookId() != look.id) {
        // Deleting a widget also takes it out of the layout, and on the first call the pointer is
        // null, which delete accepts.
        delete m_image;
        m_image = new DailyLookImage(look, m_loadPicture, radius, this);
        // Index 0 keeps a replaced picture above the texts, which at this moment are still the old
        // ones.
        layout->insertWidget(0, m_image);
    }
    delete m_texts;
    m_texts = buildTexts(look);
    layout->addWidget(m_texts);
    m_look = look;
}

QWidget* DailyLookCard::buildTexts(const DailyLook& look) {
    auto* texts = new QWidget(this);
    auto* column = new QVBoxLayout(texts);
    column->setContentsMargins(22, 20, 22, 24);
    column->setSpacing(0);
    column->addWidget(new SectionLabel(QStringLiteral("ОБРАЗ ДНЯ"), texts));
    column->addSpacing(8);
    column->addWidget(editorial(look.title, 24, texts));
    column->addSpacing(8);
    column->addWidget(lookBodyText(look.description, 1.4, texts));
    // The optional parts bring their own spacing inside the condition, so a missing one leaves no
    // gap.
    if (!look.items.isEmpty()) {
        column->addSpacing(16);
        column->addWidget(new LookDetailLabel(QStringLiteral("ЧТО НАДЕТО"), texts));
        column->addSpacing(7);
        for (const QString& item : look.items) {
            column->addWidget(new LookItem(item, texts));
        }
    }
    if (!look.stylingTip.isEmpty()) {
        column->addSpacing(12);
        column->addWidget(new LookDetail(QStringLiteral("КАК СОБРАТЬ"), look.stylingTip, texts));
    }
    if (!look.occasion.isEmpty()) {
        column->addSpacing(10);
        column->addWidget(new LookDetail(QStringLiteral("КУДА"), look.occasion, texts));
    }
    return texts;
}

void DailyLookCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(theme::color(theme::cardBorder), 1));
    painter.setBrush(panel);
    // A 1-pixel pen is centred on the outline; the half-pixel inset keeps the whole stroke inside
    // the widget. At width 300 the outline runs from 0.5 to 299.5.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
}

} // namespace mirava
