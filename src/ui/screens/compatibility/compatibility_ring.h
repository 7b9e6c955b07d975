#pragma once

#include <QWidget>

namespace mirava {

// A 146 × 146 circular indicator filled to score ÷ 100, with the score and
// "%" in a large serif face and the verdict under it.
class CompatibilityRing : public QWidget {
    Q_OBJECT
public:
    explicit CompatibilityRing(QWidget* parent = nullptr);

    void setResult(int score, const QString& label);
    int score() const { return m_score; }
    QString label() const { return m_label; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_score = 0;
    QString m_label;
};

} // namespace mirava
