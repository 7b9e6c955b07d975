/*
 * Builds a modal dialog that leafs through prepared applications by chip. Choosing a chip runs
 * `select`, which stores the index, refills the draft column and sets the approve button's state;
 * that button later reads the stored index to pick the vacancy to open. The chip and button
 * handlers capture the form itself, so it must outlive their use, which `show` provides for by
 * keeping it in its coroutine while the dialog is open.
 */
#include "screens/career/batch_draft_dialog.h"

#include "kit/choice_chips.h"
#include "kit/modal_dialog.h"
#include "screens/career/career_look.h"
#include "screens/career/draft_texts.h"

#include <QLabel>
#include <QLayoutItem>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace mirava {
namespace {

QStringList chipTexts(const QList<PreparedApplication>& applications) {
    QStringList texts;
    // The chips keep the list's order, so a chip's index is also the index of its application; two
    // openings at one employer still differ by number.
    for (qsizetype i = 0; i < applications.size(); ++i)
        texts.append(QString::number(i + 1) + u". "_s + applications[i].vacancy.employer);
    return texts;
}

} // namespace

// The chips are built from the member, not from the parameter, which has already been moved from;
// this relies on `m_applications` being declared before `m_chips`.
BatchDraftDialog::BatchDraftDialog(QWidget* host, QList<PreparedApplication> applications,
                                   OpenVacancyPage openPage)
    : m_applications(std::move(applications)), m_openPage(std::move(openPage)),
      m_chips(new ChoiceChips(chipTexts(m_applications), ChoiceChips::Mode::Single)),
      m_shown(new QWidget), m_shownColumn(new QVBoxLayout(m_shown)) {
    m_chips->setObjectName(u"batchChips"_s);
    m_shownColumn->setContentsMargins(0, 0, 0, 0);
    m_shownColumn->setSpacing(8);
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 4, 0);
    column->setSpacing(12);
    column->addWidget(m_chips);
    column->addWidget(m_shown);
    column->addWidget(
        careerLabel(u"Отклики не отправлены. Проверяйте каждый отдельно перед переходом на HH."_s,
                    12, QFont::Normal, career_colors::secondaryOnTint));
    // The first draft is in place before the scrolling area measures its
    // content, so the dialog opens at the height the draft needs.
    if (!m_applications.isEmpty())
        fillShown(m_applications.first());
    m_dialog =
        new ModalDialog(host, u"Отклики подготовлены: "_s + QString::number(m_applications.size()),
                        scrollingContent(content, 460));
    m_dialog->setObjectName(u"batchDraftDialog"_s);
    m_dialog->addCancelButton(u"Закрыть"_s)->setObjectName(u"closeBatchButton"_s);
    m_approve = m_dialog->addButton(u"Одобрить и открыть HH"_s, [this] {
        if (m_openPage)
            m_openPage(m_applications.value(m_selectedIndex).vacancy);
    });
    m_approve->setObjectName(u"approveBatchButton"_s);
    makeFilled(m_approve);
    QObject::connect(m_chips, &ChoiceChips::selectionChanged, m_dialog,
                     [this] { select(m_chips->selectedIndex()); });
    // Comes last because `select` also sets the state of the approve button, which has to exist by
    // then.
    select(0);
}

void BatchDraftDialog::select(int index) {
    if (index < 0 || index >= m_applications.size())
        return;
    m_selectedIndex = index;
    m_chips->setSelectedIndex(index);
    const PreparedApplication& shown = m_applications[index];
    fillShown(shown);
    // Without an address there is no page to open, so the button is disabled for this application.
    m_approve->setEnabled(!shown.vacancy.alternateUrl.isEmpty());
}

void BatchDraftDialog::fillShown(const PreparedApplication& shown) {
    // `takeAt` only detaches the layout item, so the widget and the item are both deleted here;
    // otherwise the old draft's widgets would stay behind the new ones.
    while (QLayoutItem* item = m_shownColumn->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    QLabel* title = careerLabel(shown.vacancy.title, 18, QFont::Bold);
    title->setObjectName(u"batchVacancyTitle"_s);
    m_shownColumn->addWidget(title);
    m_shownColumn->addWidget(
        careerLabel(shown.vacancy.employer, 14, QFont::Normal, career_colors::secondaryOnTint));
    addDraftTexts(m_shownColumn, shown.draft);
}

QCoro::Task<> BatchDraftDialog::show(QPointer<QWidget> host,
                                     QList<PreparedApplication> applications,
                                     OpenVacancyPage openPage) {
    if (!host || applications.isEmpty())
        co_return;
    BatchDraftDialog form(host, std::move(applications), std::move(openPage));
    co_await form.dialog()->open();
}

} // namespace mirava
