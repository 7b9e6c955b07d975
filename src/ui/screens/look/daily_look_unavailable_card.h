#pragma once

#include <QWidget>

namespace mirava {

// Stands in for the look card on a day without a look: "ОБРАЗ ДНЯ", a serif
// line that the next look is being edited, and that shown pictures are
// never repeated.
class DailyLookUnavailableCard : public QWidget {
    Q_OBJECT
public:
    static constexpr int radius = 26;

    explicit DailyLookUnavailableCard(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace mirava
