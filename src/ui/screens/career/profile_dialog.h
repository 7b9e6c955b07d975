#pragma once

#include "career/career_profile.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <optional>

class QWidget;

namespace mirava {

class ModalDialog;
class TextField;

// The minimum salary typed as free text: every non-digit dropped, 0 when
// nothing is left or the number is too large for 64 bits.
qint64 minimumSalaryFromText(const QString& text);

// Edits the professional profile in six fields: target role, experience,
// skills, achievements, minimum salary and stop factors.
class ProfileDialog {
public:
    ProfileDialog(QWidget* host, const CareerProfile& current);

    ModalDialog* dialog() const { return m_dialog; }
    TextField* field(const QString& objectName) const;
    // The profile the fields hold now, trimmed.
    CareerProfile profile() const;

    // Shows the dialog; the edited profile, or nothing when cancelled.
    static QCoro::Task<std::optional<CareerProfile>> ask(QPointer<QWidget> host,
                                                         CareerProfile profile);

private:
    ModalDialog* m_dialog;
};

} // namespace mirava
