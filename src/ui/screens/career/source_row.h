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
    QLabel* textLabel() const { return text_; }
    QPushButton* connectButton() const { return button_; }

private:
    Texts texts_;
    QLabel* icon_;
    QLabel* text_;
    QLabel* note_;
    QPushButton* button_;
};

} // namespace mirava
