#pragma once

#include <QAbstractButton>

namespace mirava {

class ProgressSpinner;

// The connection card's round button: a ring with a shield inside, calm
// green-grey while the connection works, else a light ring with the shield in
// the accent colour. While busy it shows a progress indicator and can't be
// pressed.
class ShieldButton : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int diameter = 64;

    explicit ShieldButton(QWidget* parent = nullptr);

    void setLook(bool working, bool busy);
    bool working() const { return m_working; }
    bool busy() const { return m_busy; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    ProgressSpinner* m_spinner;
    bool m_working = false;
    bool m_busy = false;
};

} // namespace mirava
