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
    for (qsizetype i = 0; i < applications.size(); ++i)
        texts.append(QString::number(i + 1) + u". "_s + applications[i].vacancy.employer);
    return texts;
}

} // namespace

BatchDraftDialog::BatchDraftDialog(QWidget* host, QList<PreparedApplication> applications,
                                   OpenVacancyPage openPage)
    : applications_(std::move(applications)), openPage_(std::move(openPage)),
      chips_(new ChoiceChips(chipTexts(applications_), ChoiceChips::Mode::Single)),
      shown_(new QWidget), shownColumn_(new QVBoxLayout(shown_)) {
    chips_->setObjectName(u"batchChips"_s);
    shownColumn_->setContentsMargins(0, 0, 0, 0);
    shownColumn_->setSpacing(8);
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 4, 0);
    column->setSpacing(12);
    column->addWidget(chips_);
    column->addWidget(shown_);
    column->addWidget(
        careerLabel(u"Отклики не отправлены. Проверяйте каждый отдельно перед переходом на HH."_s,
                    12, QFont::Normal, career_colors::secondary));
    dialog_ =
        new ModalDialog(host, u"Отклики подготовлены: "_s + QString::number(applications_.size()),
                        scrollingContent(content, 460));
    dialog_->setObjectName(u"batchDraftDialog"_s);
    dialog_->addCancelButton(u"Закрыть"_s)->setObjectName(u"closeBatchButton"_s);
    approve_ = dialog_->addButton(u"Одобрить и открыть HH"_s, [this] {
        if (openPage_)
            openPage_(applications_.value(selectedIndex_).vacancy);
    });
    approve_->setObjectName(u"approveBatchButton"_s);
    makeFilled(approve_);
    QObject::connect(chips_, &ChoiceChips::selectionChanged, dialog_,
                     [this] { select(chips_->selectedIndex()); });
    select(0);
}

void BatchDraftDialog::select(int index) {
    if (index < 0 || index >= applications_.size())
        return;
    selectedIndex_ = index;
    chips_->setSelectedIndex(index);
    while (QLayoutItem* item = shownColumn_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const PreparedApplication& shown = applications_[index];
    QLabel* title = careerLabel(shown.vacancy.title, 18, QFont::Bold);
    title->setObjectName(u"batchVacancyTitle"_s);
    shownColumn_->addWidget(title);
    shownColumn_->addWidget(
        careerLabel(shown.vacancy.employer, 14, QFont::Normal, career_colors::secondary));
    addDraftTexts(shownColumn_, shown.draft);
    approve_->setEnabled(!shown.vacancy.alternateUrl.isEmpty());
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
