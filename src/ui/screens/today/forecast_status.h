#pragma once

#include <QAbstractButton>
#include <functional>

class QLabel;

namespace mirava {

class BodyText;
class ProgressSpinner;

// A rounded, lightly tinted strip with a status line and a refresh icon at
// its right end. The whole strip is one button (tool tip "Обновить") that
// calls `onRefresh`. While a refresh runs the strip says so, its icon turns
// into a spinner and presses are ignored. While any other forecast fetch runs
// (the start, a sign change) the strip says it is loading, with the spinner,
// and a press still starts a refresh, so that a fetch hanging on a slow
// service can be started again.
class ForecastStatus : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr char16_t workingText[] = u"Обновляем прогноз…";
    static constexpr char16_t loadingText[] = u"Загружаем прогноз…";

    ForecastStatus(const QString& message, std::function<void()> onRefresh,
                   QWidget* parent = nullptr);

    // The status line the strip stands for.
    void setMessage(const QString& message);
    QString message() const { return m_message; }
    void setRefreshing(bool refreshing);
    bool isRefreshing() const { return m_refreshing; }
    void setLoading(bool loading);
    bool isLoading() const { return m_loading; }
    // The text the strip shows now: the status line, the working text or the
    // loading text.
    QString shownText() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void showState();

    BodyText* m_text;
    QLabel* m_icon;
    ProgressSpinner* m_spinner;
    QString m_message;
    bool m_refreshing = false;
    bool m_loading = false;
};

} // namespace mirava
