#pragma once

#include <QStringList>
#include <QWidget>

class QLabel;
class QPushButton;

namespace mirava {

// What the companion screen shows while the conversation is empty: a card
// about the assistant, the naming button while it has no name, three
// suggested openings and a note that the assistant is no doctor.
class CompanionWelcome : public QWidget {
    Q_OBJECT
public:
    explicit CompanionWelcome(QWidget* parent = nullptr);

    static QStringList openings();
    void setAssistantName(const QString& name);

    QLabel* cardText() const { return m_cardText; }
    QPushButton* nameButton() const { return m_nameButton; }
    QList<QPushButton*> openingButtons() const { return m_openings; }

signals:
    void nameRequested();
    void openingChosen(const QString& text);

private:
    QLabel* m_cardText;
    QPushButton* m_nameButton;
    QList<QPushButton*> m_openings;
};

} // namespace mirava
