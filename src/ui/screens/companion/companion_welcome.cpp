/*
 * Builds a page of fixed widgets, of which only the card text and the naming button change
 * afterwards. Both depend on whether the assistant's name is empty, and setAssistantName() updates
 * them together. Clicks are passed on as signals: nameRequested carries nothing, while
 * openingChosen carries the full text of the button, ready to be sent as a message.
 */
#include "screens/companion/companion_welcome.h"

#include "kit/card.h"
#include "kit/page.h"
#include "kit/wrapping_label.h"
#include "theme/application_theme.h"
#include "theme/fonts.h"
#include "theme/mirava_theme.h"

#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace mirava {
namespace {

// An empty name gives an invitation to choose one; otherwise the name becomes the subject of the
// last sentence, so it has to read as a nominative.
QString cardTextFor(const QString& assistantName) {
    if (assistantName.isEmpty())
        return u"Сначала выберите имя своему личному ассистенту — спокойному и внимательному "
               "собеседнику."_s;
    return u"Здесь не нужно подбирать правильные слова. Расскажите, что тревожит, радует или не "
           "даёт принять решение. "_s +
           assistantName + u" выслушает и поможет посмотреть на ситуацию спокойнее."_s;
}

} // namespace

CompanionWelcome::CompanionWelcome(QWidget* parent)
    : QWidget(parent), m_cardText(new WrappingLabel), m_nameButton(new QPushButton) {
    setObjectName(u"companionWelcome"_s);
    auto* page = new Page;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(page);

    m_cardText->setObjectName(u"welcomeText"_s);
    m_cardText->setWordWrap(true);
    // The card text contains the chosen name, which must appear literally and not be interpreted
    // as rich text.
    m_cardText->setTextFormat(Qt::PlainText);
    m_cardText->setFont(theme::manropeFont(15));
    page->addWidget(new Card(m_cardText, 22));

    m_nameButton->setText(u"Выбрать имя ассистента"_s);
    m_nameButton->setObjectName(u"chooseAssistantNameButton"_s);
    m_nameButton->setAccessibleName(m_nameButton->text());
    m_nameButton->setCursor(Qt::PointingHandCursor);
    connect(m_nameButton, &QPushButton::clicked, this, &CompanionWelcome::nameRequested);
    page->addWidget(m_nameButton);

    // The buttons follow the order of openings(), and m_openings keeps that order, so index 0 is
    // the first suggestion.
    for (const QString& opening : openings()) {
        auto* button = new QPushButton(opening);
        button->setObjectName(u"openingButton"_s);
        button->setProperty(theme::kButtonVariantProperty, u"outlined"_s);
        button->setAccessibleName(opening);
        button->setCursor(Qt::PointingHandCursor);
        // The lambda copies the text because the loop's reference ends with the list, long before
        // a click.
        connect(button, &QPushButton::clicked, this,
                [this, opening] { emit openingChosen(opening); });
        page->addWidget(button);
        m_openings.append(button);
    }

    auto* note = new WrappingLabel;
    note->setText(u"Mirava не заменяет врача или психолога и не принимает решения за вас."_s);
    note->setObjectName(u"welcomeNote"_s);
    note->setWordWrap(true);
    note->setAlignment(Qt::AlignHCenter);
    note->setFont(theme::manropeFont(12));
    QPalette grey = note->palette();
    grey.setColor(QPalette::WindowText, theme::color(theme::textSecondary));
    note->setPalette(grey);
    page->addWidget(note);
    page->setSpacing(12);

    // Starts in the unnamed state, so the card has text and the naming button shows even before
    // the owner supplies a name.
    setAssistantName(QString());
}

QStringList CompanionWelcome::openings() {
    return {u"Мне нужно выговориться"_s, u"Помоги разобраться в чувствах"_s,
            u"Я стою перед сложным выбором"_s};
}

void CompanionWelcome::setAssistantName(const QString& name) {
    m_cardText->setText(cardTextFor(name));
    m_nameButton->setVisible(name.isEmpty());
}

} // namespace mirava
