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

    ModalDialog* dialog() const { return dialog_; }
    ChoiceChips* chips() const { return chips_; }
    QPushButton* approveButton() const { return approve_; }
    int selectedIndex() const { return selectedIndex_; }
    void select(int index);

    // Shows the dialog and completes when it is closed.
    static QCoro::Task<> show(QPointer<QWidget> host, QList<PreparedApplication> applications,
                              OpenVacancyPage openPage);

private:
    QList<PreparedApplication> applications_;
    OpenVacancyPage openPage_;
    int selectedIndex_ = 0;
    ModalDialog* dialog_;
    ChoiceChips* chips_;
    QWidget* shown_;
    QVBoxLayout* shownColumn_;
    QPushButton* approve_;
};

} // namespace mirava
