#include "screens/career/source_row.h"

#include "screens/career/career_look.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace mirava {

SourceRow::SourceRow(Texts texts, bool filled, std::function<void()> connectAccount,
                     QWidget* parent)
    : QWidget(parent), texts_(std::move(texts)), icon_(new QLabel),
      text_(careerLabel(QString(), 15, QFont::DemiBold)),
      note_(careerLabel(texts_.note, 12, QFont::Normal, career_colors::secondary)),
      button_(filled ? filledButton(u"Подключить"_s) : outlinedButton(u"Подключить"_s)) {
    icon_->setFixedSize(24, 24);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    row->addWidget(icon_, 0, Qt::AlignVCenter);
    auto* column = new QVBoxLayout;
    column->setSpacing(2);
    column->addWidget(text_);
    column->addWidget(note_);
    row->addLayout(column, 1);
    row->addWidget(button_, 0, Qt::AlignVCenter);
    button_->setAccessibleName(u"Подключить "_s + texts_.name);
    connect(button_, &QPushButton::clicked, this, [connectAccount = std::move(connectAccount)] {
        if (connectAccount)
            connectAccount();
    });
    setLinked(false);
}

void SourceRow::setLinked(bool linked) {
    const QColor green = career_colors::strongMatch;
    icon_->setPixmap(theme::makeIcon(linked ? theme::Icon::Check : theme::Icon::Briefcase,
                                     linked ? green : career_colors::secondary, 22)
                         .pixmap(22, 22));
    text_->setText(linked ? texts_.linked : texts_.name);
    note_->setVisible(!linked && !texts_.note.isEmpty());
    button_->setVisible(!linked);
}

} // namespace mirava
