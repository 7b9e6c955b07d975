/*
 * Joins the search input to the controller and shows what the controller holds. Typed text goes
 * straight to the controller, and the button and Enter both end in search(), which starts a
 * detached coroutine. Progress and results come back only through refresh(), which must be called
 * when the controller's state changes. The section keeps no query or result list of its own.
 */
#include "screens/career/search_section.h"

#include "async/detached.h"
#include "career/career_controller.h"
#include "kit/card.h"
#include "kit/icon_button.h"
#include "kit/progress_spinner.h"
#include "kit/text_field.h"
#include "screens/career/career_look.h"
#include "screens/career/vacancy_list.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace mirava {

SearchSection::SearchSection(CareerController& controller, QWidget* parent)
    : QWidget(parent), m_controller(controller), m_query(new TextField(u"Желаемая должность"_s)),
      m_searchButton(new IconButton(theme::Icon::Search, u"Найти вакансии"_s)),
      m_spinner(new ProgressSpinner(36)),
      m_empty(careerLabel(u"Введите должность и нажмите поиск."_s, 14, QFont::Normal,
                          career_colors::secondary)),
      m_results(new VacancyList(controller, false)) {
    m_query->setObjectName(u"queryField"_s);
    m_query->setHint(u"Например, Project Manager"_s);
    // The text is set before the signal is connected, so this first fill is not reported back to
    // the controller as typing.
    m_query->setText(m_controller.queryText());
    connect(m_query, &TextField::textChanged, this,
            [this](const QString& text) { m_controller.setQueryText(text); });
    connect(m_query, &TextField::submitted, this, &SearchSection::search);
    m_searchButton->setObjectName(u"searchButton"_s);
    // A 24-pixel icon on a round 40-pixel target.
    m_searchButton->setIcon(theme::makeIcon(theme::Icon::Search, career_colors::accent, 24));
    m_searchButton->setIconSize(QSize(24, 24));
    connect(m_searchButton, &QToolButton::clicked, this, &SearchSection::search);
    m_spinner->setObjectName(u"searchSpinner"_s);
    m_spinner->setAccessibleName(u"Загрузка"_s);
    m_empty->setObjectName(u"searchEmpty"_s);
    m_results->setObjectName(u"searchResults"_s);

    // The section reaches out by a card's shadow like the page's cards, so
    // that its result cards line up with them; the field and the texts keep
    // to the column.
    setProperty(Card::columnOfCardsProperty, true);
    const QMargins shadow = Card::shadowMargins();
    auto* column = new QVBoxLayout(this);
    // The outer column adds no side margins, so the results use the full width. The input, spinner
    // and empty text get the shadow's width as margins from the inner column instead.
    column->setContentsMargins(0, shadow.top(), 0, 0);
    column->setSpacing(12);
    auto* inColumn = new QVBoxLayout;
    inColumn->setContentsMargins(shadow.left(), 0, shadow.right(), 0);
    inColumn->setSpacing(12);
    auto* inputRow = new QHBoxLayout;
    inputRow->setSpacing(4);
    inputRow->addWidget(m_query, 1);
    inputRow->addWidget(m_searchButton, 0, Qt::AlignVCenter);
    inColumn->addLayout(inputRow);
    inColumn->addWidget(m_spinner);
    inColumn->addWidget(m_empty);
    column->addLayout(inColumn);
    column->addWidget(m_results);
    refresh();
}

// Focus is taken from whichever widget has it, so the text cursor leaves the field. The signal
// goes out before the controller starts, so directly connected listeners run ahead of any change
// the search makes.
void SearchSection::search() {
    if (QWidget* focused = QApplication::focusWidget())
        focused->clearFocus();
    emit searchStarted();
    runDetached(m_controller.search());
}

void SearchSection::refresh() {
    const bool busy = m_controller.busy();
    // Typing already puts the same text into the controller. The comparison avoids rewriting the
    // field under the user's cursor and setting off textChanged again; only a text changed
    // elsewhere is copied in.
    if (m_query->text() != m_controller.queryText())
        m_query->setText(m_controller.queryText());
    m_searchButton->setEnabled(!busy);
    m_spinner->setVisible(busy);
    // One list serves both the empty test and the cards, so the two can't disagree.
    const QList<CareerMatch> results = m_controller.searchResults();
    // The empty text needs all three conditions: it stays hidden during a search, beside results,
    // and after a failed search, which would otherwise look like one that was never made.
    m_empty->setVisible(!busy && results.isEmpty() && !m_controller.searchFailed());
    // Old results are hidden while busy but the list is still filled, so it is up to date when it
    // appears again.
    m_results->setVisible(!busy);
    m_results->showMatches(results);
}

} // namespace mirava
