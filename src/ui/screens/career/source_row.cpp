/*
 * Shows one account source in two states, with a connect button or as linked. The constructor
 * builds widgets for both and starts unlinked; setLinked() then switches between them, and the
 * caller must call it, since a click only runs the given callback.
 */
#include "screens/career/source_row.h"

#include "screens/career/career_look.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace mirava {

// The note is read from m_texts, because the parameter has been moved from by then.
SourceRow::SourceRow(Texts texts, bool filled, std::function<void()> connectAccount,
                     QWidget* parent)
    : QWidget(parent), m_texts(std::move(texts)), m_icon(new QLabel),
      m_text(careerLabel(QString(), 15, QFont::DemiBold)),
      m_note(careerLabel(m_texts.note, 12, QFont::Normal, career_colors::secondary)),
      m_button(filled ? filledButton(u"Подключить"_s) : outlinedButton(u"Подключить"_s)) {
    m_icon->setFixedSize(24, 24);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    row->addWidget(m_icon, 0, Qt::AlignVCenter);
    auto* column = new QVBoxLayout;
    column->setSpacing(2);
    column->addWidget(m_text);
    column->addWidget(m_note);
    row->addLayout(column, 1);
    row->addWidget(m_button, 0, Qt::AlignVCenter);
    // The visible label is the same on each row, so the source's name is added for screen readers.
    m_button->setAccessibleName(u"Подключить "_s + m_texts.name);
    connect(m_button, &QPushButton::clicked, this, [connectAccount = std::move(connectAccount)] {
        // An empty callback is allowed and makes the click do nothing.
        if (connectAccount)
            connectAccount();
    });
    setLinked(false);
}

// Sets each visible part on every call, so it can be repeated or reversed. Linked shows a green
// check and the linked text, and hides the note and the button.
void SourceRow::setLinked(bool linked) {
    const QColor green = career_colors::strongMatch;
    m_icon->setPixmap(theme::makeIcon(linked ? theme::Icon::Check : theme::Icon::Briefcase,
                                      linked ? green : career_colors::secondary, 22)
                          .pixmap(22, 22));
    m_text->setText(linked ? m_texts.linked : m_texts.name);
    // An empty note stays hidden even when unlinked, so the name is centred without a blank line
    // under it.
    m_note->setVisible(!linked && !m_texts.note.isEmpty());
    m_button->setVisible(!linked);
}

} // namespace mirava
