#pragma once

#include "career/prepared_application.h"
#include "screens/career/draft_dialog.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QPointer>

class QPushButton;
class QVBoxLayout;
class QWidget;

namespace mirava {

class ChoiceChips;
class ModalDialog;

// Shows the drafts of a batch: one chip per application ("1. Employer"), and
// the draft of the chosen one with the button that opens its vacancy's page.
class BatchDraftDialog {
public:
    BatchDraftDialog(QWidget* host, QList<PreparedApplication> applications,
                     OpenVacancyPage openPage);

    ModalDialog* dialog() const { return m_dialog; }
    ChoiceChips* chips() const { return m_chips; }
    QPushButton* approveButton() const { return m_approve; }
    int selectedIndex() const { return m_selectedIndex; }
    void select(int index);

    // Shows the dialog and completes when it is closed.
    static QCoro::Task<> show(QPointer<QWidget> host, QList<PreparedApplication> applications,
                              OpenVacancyPage openPage);

private:
    // Replaces the shown draft with `shown`'s.
    void fillShown(const PreparedApplication& shown);

    QList<PreparedApplication> m_applications;
    OpenVacancyPage m_openPage;
    int m_selectedIndex = 0;
    ModalDialog* m_dialog;
    ChoiceChips* m_chips;
    QWidget* m_shown;
    QVBoxLayout* m_shownColumn;
    QPushButton* m_approve;
};

} // namespace mirava
