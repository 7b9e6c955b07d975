#pragma once

#include <QWidget>
#include <functional>

class QToolButton;

namespace mirava {

class BodyText;

// A rounded, lightly tinted strip with a status line and, on its right, a
// compact refresh button (tool tip "Обновить") that calls `onRefresh`.
class ForecastStatus : public QWidget {
    Q_OBJECT
public:
    ForecastStatus(const QString& message, std::function<void()> onRefresh,
                   QWidget* parent = nullptr);

    void setMessage(const QString& message);
    QString message() const;
    QToolButton* refreshButton() const { return m_refresh; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    BodyText* m_message;
    QToolButton* m_refresh;
};

} // namespace mirava
