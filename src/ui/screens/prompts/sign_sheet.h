#pragma once

#include <QCoro/QCoroTask>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <optional>

class QPushButton;

namespace mirava {

// The content of the sign chooser: "Ваш знак" and the twelve signs of the
// sign table in three columns, each an outlined button "♈ Овен".
class SignSheet : public QWidget {
    Q_OBJECT
public:
    static constexpr int columns = 3;

    explicit SignSheet(QWidget* parent = nullptr);

    // The buttons in sign-table order.
    const QList<QPushButton*>& signButtons() const { return m_buttons; }

    // Opens the chooser over `host`'s window. Completes with the pressed
    // sign's id, or none when the sheet is closed without a choice.
    static QCoro::Task<std::optional<QString>> ask(QPointer<QWidget> host);

signals:
    void signChosen(const QString& signId);

private:
    QList<QPushButton*> m_buttons;
};

} // namespace mirava
