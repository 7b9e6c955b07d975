#pragma once

#include <QWidget>
#include <functional>

class QLabel;
class QPushButton;

namespace mirava {

// One vacancy source: a green check mark and the linked text, or a work icon,
// the source's name, an optional second line and a "Подключить" button.
class SourceRow : public QWidget {
    Q_OBJECT
public:
    struct Texts {
        QString linked;
        QString name;
        QString note;
    };

    SourceRow(Texts texts, bool filledButton, std::function<void()> connectAccount,
              QWidget* parent = nullptr);

    void setLinked(bool linked);
    QLabel* textLabel() const { return m_text; }
    QPushButton* connectButton() const { return m_button; }

private:
    Texts m_texts;
    QLabel* m_icon;
    QLabel* m_text;
    QLabel* m_note;
    QPushButton* m_button;
};

} // namespace mirava
