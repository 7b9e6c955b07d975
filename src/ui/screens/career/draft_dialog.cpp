/*
 * Shows a prepared application and passes the vacancy to the caller's callback when the user
 * approves. The constructor builds the whole modal dialog, and show() opens it and keeps the form
 * object alive in its coroutine frame until the dialog closes.
 */
#include "screens/career/draft_dialog.h"

#include "kit/modal_dialog.h"
#include "screens/career/career_look.h"
#include "screens/career/draft_texts.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace mirava {

DraftDialog::DraftDialog(QWidget* host, const ApplicationDraft& draft, const CareerVacancy& vacancy,
                         OpenVacancyPage openPage) {
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 4, 0);
    column->setSpacing(8);
    addDraftTexts(column, draft);
    column->addWidget(
        careerLabel(u"Ничего не отправлено. Проверьте факты перед переходом на сайт вакансии."_s,
                    12, QFont::Normal, career_colors::secondaryOnTint));
    m_dialog = new ModalDialog(host, u"Отклик подготовлен"_s, scrollingContent(content, 420));
    m_dialog->setObjectName(u"draftDialog"_s);
    m_dialog->addCancelButton(u"Закрыть"_s)->setObjectName(u"closeDraftButton"_s);
    // The handler owns the callback and a copy of the vacancy, because the constructor's
    // references need not last until the click. An address that is not Habr's gets the HH label,
    // the empty one included, but then the button is disabled below.
    m_approve =
        m_dialog->addButton(isHabrCareerAddress(vacancy.alternateUrl) ? u"Одобрить и открыть Хабр"_s
                                                                      : u"Одобрить и открыть HH"_s,
                            [openPage = std::move(openPage), vacancy] {
                                // Calling an empty std::function throws, so without a callback the
                                // click opens nothing.
                                if (openPage)
                                    openPage(vacancy);
                            });
    m_approve->setObjectName(u"approveDraftButton"_s);
    m_approve->setEnabled(!vacancy.alternateUrl.isEmpty());
    makeFilled(m_approve);
}

// Parameters are taken by value because the coroutine outlives the caller's arguments once it
// suspends. The QPointer reads as null if the host is already destroyed, and then no dialog is
// built.
QCoro::Task<> DraftDialog::show(QPointer<QWidget> host, ApplicationDraft draft,
                                CareerVacancy vacancy, OpenVacancyPage openPage) {
    if (!host)
        co_return;
    DraftDialog form(host, draft, vacancy, std::move(openPage));
    co_await form.dialog()->open();
}

} // namespace mirava
