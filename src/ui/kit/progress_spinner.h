#pragma once

#include <QVariantAnimation>
#include <QWidget>

namespace mirava {

// An indeterminate circular progress indicator: an accent arc that turns and
// breathes while the widget is shown. It centres itself in whatever space it
// is given.
class ProgressSpinner : public QWidget {
    Q_OBJECT
public:
    explicit ProgressSpinner(int diameter = 48, QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    int m_diameter;
    QVariantAnimation m_animation;
};

} // namespace mirava
