#pragma once

#include <QWidget>
#include <functional>

class QToolButton;

namespace mirava {

class BodyText;
class ProgressSpinner;

// A rounded, lightly tinted strip with a status line and, on its right, a
// compact refresh button (tool tip "Обновить") that calls `onRefresh`. While
// a forecast is loading, a small spinner leads the line; the button stays,
// so that a fetch hanging on a slow service can be started again.
class ForecastStatus : public QWidget {
    Q_OBJECT
public:
    ForecastStatus(const QString& message, std::function<void()> onRefresh,
                   QWidget* parent = nullptr);

    void setMessage(const QString& message);
    QString message() const;
    void setLoading(bool loading);
    bool isLoading() const;
    QToolButton* refreshButton() const { return refresh_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    BodyText* message_;
    QToolButton* refresh_;
    ProgressSpinner* spinner_;
};

} // namespace mirava
