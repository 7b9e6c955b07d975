/*
 * Builds an icon beside a column of heading, entry and button, and lets setEntry switch the card
 * between an empty and a filled state. The constructor gives the entry and the button no text, so
 * setEntry has to run before the card says anything useful, even when there is no entry. A press
 * of the button goes to the owner's callback.
 */
#include "screens/today/journal_card.h"

#include "accessibility/accessible_marks.h"
#include "kit/clamped_text.h"
#include "kit/section_label.h"
#include "screens/today/icon_badge.h"
#include "screens/today/today_style.h"
#include "theme/application_theme.h"
#include "theme/fonts.h"
#include "theme/mirava_theme.h"

#include <QBoxLayout>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace mirava {

JournalCard::JournalCard(std::function<void()> onEdit, QWidget* parent)
    : Card(new QWidget, today_style::cardPadding, parent),
      m_entry(
          new ClampedText(maxLines, theme::manropeFont(14), theme::color(theme::textSecondary))),
      m_edit(new QPushButton) {
    setObjectName(u"journalCard"_s);
    QBoxLayout* layout = today_style::row(child(), 16);
    layout->addWidget(new IconBadge(theme::Icon::BookOpen, 48, 24), 0, Qt::AlignTop);
    auto* texts = new QWidget;
    QBoxLayout* column = today_style::column(texts, 8);
    column->addWidget(new SectionLabel(u"ЛИЧНЫЙ ДНЕВНИК"_s));
    m_entry->setObjectName(u"journalEntry"_s);
    column->addWidget(m_entry);
    m_edit->setObjectName(u"editJournalButton"_s);
    m_edit->setProperty(theme::kButtonVariantProperty, u"text"_s);
    m_edit->setCursor(Qt::PointingHandCursor);
    connect(m_edit, &QPushButton::clicked, this, [onEdit = std::move(onEdit)] {
        if (onEdit)
            onEdit();
    });
    column->addWidget(m_edit, 0, Qt::AlignLeft);
    layout->addWidget(texts, 1);
}

// One test drives both the text and the button, so they cannot disagree. Only a zero-length string
// counts as empty; a single space is shown as an entry.
void JournalCard::setEntry(const QString& entry) {
    const bool empty = entry.isEmpty();
    m_entry->setText(empty ? u"Сохраните мысль, чувство или маленькое открытие этого дня."_s
                           : entry);
    const QString action = empty ? u"Добавить запись"_s : u"Изменить"_s;
    m_edit->setText(action);
    // The accessible name is renewed with the label, because the same button changes its meaning.
    accessibility::setName(*m_edit, action);
}

} // namespace mirava
