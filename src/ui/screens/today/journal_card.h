#pragma once

#include "kit/card.h"

#include <functional>

class QPushButton;

namespace mirava {

class ClampedText;

// The "journal" card: a book, "ЛИЧНЫЙ ДНЕВНИК", the saved entry (or an
// invitation when it is empty) in grey cut to four lines, and a text button,
// "Изменить" or "Добавить запись", that opens the journal editor.
class JournalCard : public Card {
    Q_OBJECT
public:
    static constexpr int maxLines = 4;

    explicit JournalCard(std::function<void()> onEdit, QWidget* parent = nullptr);

    void setEntry(const QString& entry);
    ClampedText* entry() const { return m_entry; }
    QPushButton* editButton() const { return m_edit; }

private:
    ClampedText* m_entry;
    QPushButton* m_edit;
};

} // namespace mirava
