#pragma once

#include <QWidget>

namespace mirava {

class OutlinedDropDown;

// A labelled drop-down of the twelve signs in zodiac order, each shown as its
// symbol and Russian name ("♈ Овен").
class SignSelector : public QWidget {
    Q_OBJECT
public:
    SignSelector(const QString& label, const QString& value, QWidget* parent = nullptr);

    QString value() const;
    OutlinedDropDown* field() const { return m_field; }

signals:
    // The id of the sign the user chose; a cleared choice is not reported.
    void changed(const QString& signId);

private:
    OutlinedDropDown* m_field;
};

} // namespace mirava
