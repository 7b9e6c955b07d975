#pragma once

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>
#include <optional>

class QPushButton;

namespace mirava {

class TextField;

// The content of the journal sheet: "Личный дневник", the note that the entry
// stays on this device, a multi-line field of 5 to 9 lines and "Сохранить".
class JournalSheet : public QWidget {
    Q_OBJECT
public:
    static constexpr int minLines = 5;
    static constexpr int maxLines = 9;

    explicit JournalSheet(const QString& text, QWidget* parent = nullptr);

    TextField* textField() const { return m_text; }
    QPushButton* saveButton() const { return m_save; }

    // Opens the sheet over `host`'s window with the field focused. Completes
    // with the text as typed on "Сохранить", or none when the sheet is
    // closed any other way (what was typed is dropped).
    static QCoro::Task<std::optional<QString>> ask(QPointer<QWidget> host, QString text);

private:
    TextField* m_text;
    QPushButton* m_save;
};

} // namespace mirava
