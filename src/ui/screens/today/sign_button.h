#pragma once

#include <QPushButton>

namespace mirava {

// The text button of the forecast card that opens the sign chooser: the
// sign's symbol drawn as its icon (22 px) and the sign's name in bold.
class SignButton : public QPushButton {
    Q_OBJECT
public:
    explicit SignButton(QWidget* parent = nullptr);

    void setSign(const QString& symbol, const QString& title);
    QString symbol() const { return m_symbol; }

private:
    QString m_symbol;
};

} // namespace mirava
