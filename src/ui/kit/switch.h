#pragma once

#include <QAbstractButton>
#include <QVariantAnimation>

namespace mirava {

// A Material 3 switch: a 52×32 track with a thumb that grows and slides to
// the right when on. A click, Space or Enter toggles it; screen readers see a
// check box whose action toggles it as a click does. Give it an accessible name.
class Switch : public QAbstractButton {
    Q_OBJECT
public:
    explicit Switch(QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void checkStateSet() override;
    void nextCheckState() override;

private:
    QVariantAnimation m_slide;
};

} // namespace mirava
