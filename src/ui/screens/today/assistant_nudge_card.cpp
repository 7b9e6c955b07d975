#include "screens/today/assistant_nudge_card.h"

#include "kit/editorial.h"
#include "screens/today/body_text.h"
#include "screens/today/headline.h"
#include "screens/today/icon_badge.h"
#include "screens/today/today_style.h"
#include "theme/application_theme.h"
#include "theme/fonts.h"
#include "theme/mirava_theme.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace mirava {

AssistantNudgeCard::AssistantNudgeCard(std::function<void()> onOpenCycle,
                                       std::function<void()> onEditJournal, QWidget* parent)
    : Card(new QWidget, today_style::cardPadding, parent), caption_(new QLabel),
      title_(editorial(QString(), 21)), body_(greyText(14, 1.4)), button_(new QPushButton) {
    setObjectName(u"assistantNudgeCard"_s);
    QBoxLayout* layout = today_style::row(child(), 16);
    layout->addWidget(new IconBadge(theme::Icon::Sparkles, 48, 24), 0, Qt::AlignTop);
    auto* texts = new QWidget;
    QBoxLayout* column = today_style::column(texts, 8);

    caption_->setFont(theme::manropeFont(12, QFont::Bold));
    caption_->setTextFormat(Qt::PlainText);
    QPalette accent = caption_->palette();
    accent.setColor(QPalette::WindowText, theme::color(theme::accent));
    caption_->setPalette(accent);
    column->addWidget(caption_);
    column->addWidget(title_);
    column->addWidget(body_);

    button_->setObjectName(u"assistantNudgeButton"_s);
    button_->setProperty(theme::kButtonVariantProperty, u"text"_s);
    button_->setCursor(Qt::PointingHandCursor);
    connect(button_, &QPushButton::clicked, this,
            [this, onOpenCycle = std::move(onOpenCycle), onEditJournal = std::move(onEditJournal)] {
                const std::function<void()>& action =
                    moduleId_ == u"cycle" ? onOpenCycle : onEditJournal;
                if (action)
                    action();
            });
    column->addWidget(button_, 0, Qt::AlignLeft);
    layout->addWidget(texts, 1);
}

void AssistantNudgeCard::setValues(const QString& assistantName, const QString& moduleId,
                                   const QString& journalEntry) {
    moduleId_ = moduleId;
    const bool cycle = moduleId == u"cycle";
    caption_->setText((assistantName.isEmpty() ? u"Ассистент"_s : assistantName) +
                      u" предлагает"_s);
    setHeadline(title_, cycle ? u"Давайте настроим цикл"_s : u"Сохраним важное из дня?"_s);
    if (cycle)
        body_->setPlainText(
            u"Заполните дату начала и обычную длину цикла. Тогда Mirava сможет "
            u"показывать текущую фазу и давать более уместные бережные подсказки."_s);
    else if (!journalEntry.isEmpty())
        body_->setPlainText(u"В дневнике уже есть запись. Если состояние изменилось, её можно "
                            u"дополнить — так день сохранится честнее."_s);
    else
        body_->setPlainText(u"Одна короткая запись поможет заметить состояние и вернуться к нему "
                            u"позже без попытки всё удержать в голове."_s);
    const QString action = cycle ? u"Заполнить цикл"_s : u"Открыть дневник"_s;
    button_->setText(action);
    button_->setAccessibleName(action);
}

} // namespace mirava
