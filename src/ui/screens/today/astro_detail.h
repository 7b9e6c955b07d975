#pragma once

#include <QWidget>

namespace mirava {

class BodyText;

// A detail block of a forecast: an upper-case section label, then the text in
// grey with lines 1.45 times the size apart.
class AstroDetail : public QWidget {
    Q_OBJECT
public:
    AstroDetail(const QString& label, const QString& text = {}, QWidget* parent = nullptr);

    void setText(const QString& text);
    QString label() const { return m_label; }
    QString text() const;

private:
    QString m_label;
    BodyText* m_text;
};

} // namespace mirava
