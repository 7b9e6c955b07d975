#pragma once

#include "kit/overlay.h"

#include <functional>

class QHBoxLayout;
class QLabel;
class QPushButton;

namespace mirava {

// A modal dialog inside the window: a rounded surface centred over a scrim
// with a title, any content and a row of text buttons at the bottom right.
// Escape cancels; Enter presses the default button, Space the focused one.
//
//     auto* dialog = new ModalDialog(this, u"Удалить разговор?"_s, text);
//     dialog->addCancelButton(u"Отмена"_s);
//     dialog->setDefaultButton(dialog->addAcceptButton(u"Удалить"_s, true));
//     bool yes = (co_await dialog->open()).has_value();
class ModalDialog : public Overlay {
    Q_OBJECT
public:
    static constexpr int maxWidth = 560;

    ModalDialog(QWidget* host, const QString& title, QWidget* content);

    QPushButton* addButton(const QString& text, std::function<void()> onPressed);
    QPushButton* addAcceptButton(const QString& text, QVariant value);
    QPushButton* addCancelButton(const QString& text);
    void setDefaultButton(QPushButton* button);
    QPushButton* defaultButton() const { return m_default; }

    QWidget* panel() const override;

protected:
    void layoutPanel() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget* m_panel;
    QLabel* m_title;
    QHBoxLayout* m_buttons;
    QPushButton* m_default = nullptr;
};

// A flat button with the primary colour, used in dialog button rows.
QPushButton* makeTextButton(const QString& text, QWidget* parent = nullptr);

} // namespace mirava
