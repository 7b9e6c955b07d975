#pragma once

#include <QWidget>

class QLabel;

namespace mirava {

// A small accent label in capitals over a grey text.
class CompatibilityDetail : public QWidget {
    Q_OBJECT
public:
    CompatibilityDetail(const QString& label, const QString& text, QWidget* parent = nullptr);

    void setText(const QString& text);
    QString text() const { return m_text; }

private:
    QLabel* m_body;
    QString m_text;
};

} // namespace mirava
