#pragma once

#include "career/application_draft.h"
#include "career/career_vacancy.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <functional>

class QPushButton;
class QWidget;

namespace mirava {

class ModalDialog;

// Opens a vacancy's page in the browser.
using OpenVacancyPage = std::function<void(const CareerVacancy&)>;

// Shows one prepared application with the button that opens the vacancy's
// page to apply there; nothing is sent from here.
class DraftDialog {
public:
    DraftDialog(QWidget* host, const ApplicationDraft& draft, const CareerVacancy& vacancy,
                OpenVacancyPage openPage);

    ModalDialog* dialog() const { return m_dialog; }
    QPushButton* approveButton() const { return m_approve; }

    // Shows the dialog and completes when it is closed.
    static QCoro::Task<> show(QPointer<QWidget> host, ApplicationDraft draft, CareerVacancy vacancy,
                              OpenVacancyPage openPage);

private:
    ModalDialog* m_dialog;
    QPushButton* m_approve;
};

} // namespace mirava
