/*
 * Lays out a fixed note with an icon on one side and a title, an explanation and a text button on
 * the other. All the content is set in the constructor, and the only later activity is a press of
 * the button, which runs the callback handed in by the owner.
 */
#include "screens/today/empty_day_hint.h"

#include "kit/editorial.h"
#include "screens/today/body_text.h"
#include "screens/today/icon_badge.h"
#include "screens/today/today_style.h"
#include "theme/application_theme.h"

#include <QBoxLayout>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace mirava {

EmptyDayHint::EmptyDayHint(std::function<void()> onOpenProfile, QWidget* parent)
    : Card(new QWidget, today_style::cardPadding, parent),
      m_title(editorial(QString::fromUtf16(titleText), 21)), m_body(greyText(14, 1.4)),
      m_button(new QPushButton(QString::fromUtf16(buttonText))) {
    setObjectName(u"emptyDayHint"_s);
    QBoxLayout* layout = today_style::row(child(), 16);
    layout->addWidget(new IconBadge(theme::Icon::Sparkles, 48, 24), 0, Qt::AlignTop);
    auto* texts = new QWidget;
    QBoxLayout* column = today_style::column(texts, 8);
    column->addWidget(m_title);
    m_body->setPlainText(QString::fromUtf16(bodyText));
    column->addWidget(m_body);
    m_button->setObjectName(u"openProfileButton"_s);
    m_button->setAccessibleName(m_button->text());
    m_button->setProperty(theme::kButtonVariantProperty, u"text"_s);
    m_button->setCursor(Qt::PointingHandCursor);
    // The callback moves into the lambda and lives as long as the connection. Calling an empty
    // std::function throws, so a press without a callback does nothing.
    connect(m_button, &QPushButton::clicked, this, [onOpenProfile = std::move(onOpenProfile)] {
        if (onOpenProfile)
            onOpenProfile();
    });
    column->addWidget(m_button, 0, Qt::AlignLeft);
    layout->addWidget(texts, 1);
}

} // namespace mirava
