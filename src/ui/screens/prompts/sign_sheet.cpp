/*
 * Lays out one button per zodiac sign and returns the id of the one pressed. There is no separate
 * save step: a click emits signChosen, ask() forwards the id to the sheet's accept(), and the
 * awaited task completes with it.
 */
#include "screens/prompts/sign_sheet.h"

#include "accessibility/accessible_marks.h"
#include "kit/bottom_sheet.h"
#include "kit/editorial.h"
#include "theme/application_theme.h"
#include "zodiac/zodiac_signs.h"

#include <QGridLayout>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace mirava {

SignSheet::SignSheet(QWidget* parent) : QWidget(parent) {
    setObjectName(u"signSheet"_s);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(18);
    layout->addWidget(accessibility::heading(editorial(u"Ваш знак"_s, 28)));

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(8);
    const QList<ZodiacSign>& signs = zodiacSigns();
    for (qsizetype i = 0; i < signs.size(); ++i) {
        const ZodiacSign& sign = signs[i];
        auto* button = new QPushButton(sign.symbol + u' ' + sign.name);
        button->setObjectName(u"sign_"_s + sign.id);
        button->setProperty(theme::kButtonVariantProperty, u"outlined"_s);
        button->setAccessibleName(sign.name);
        button->setCursor(Qt::PointingHandCursor);
        // Ignoring the text's width lets the grid column decide how wide a button is, so a long
        // sign name does not widen its column.
        button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        // The id is copied into the lambda, which runs long after this loop has ended.
        connect(button, &QPushButton::clicked, this, [this, id = sign.id] { emit signChosen(id); });
        // Fills the grid row by row: with three columns, i = 7 lands in row 2, column 1, counting
        // from zero.
        grid->addWidget(button, int(i / columns), int(i % columns));
        m_buttons.append(button);
    }
    // Equal stretch factors share the width evenly among the columns.
    for (int c = 0; c < columns; ++c)
        grid->setColumnStretch(c, 1);
    layout->addLayout(grid);
}

QCoro::Task<std::optional<QString>> SignSheet::ask(QPointer<QWidget> host) {
    if (!host)
        co_return std::nullopt;
    auto* content = new SignSheet;
    auto* sheet = new BottomSheet(host, content);
    connect(content, &SignSheet::signChosen, sheet,
            [sheet](const QString& id) { sheet->accept(id); });
    const std::optional<QVariant> answer = co_await sheet->open();
    if (!answer)
        co_return std::nullopt;
    co_return answer->toString();
}

} // namespace mirava
