/*
 * Edits a career profile in a modal form. One table describes the fields; the constructor turns it
 * into text fields filled from the current profile, and profile() finds them again by object name
 * to read them back. Saving packs that result into a QVariant, which ask() unpacks for its caller.
 * The input profile is never changed, so cancelling needs no undo.
 */
#include "screens/career/profile_dialog.h"

#include "kit/modal_dialog.h"
#include "kit/text_field.h"
#include "screens/career/career_look.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace mirava {
namespace {

// Describes one input. The name becomes the widget's object name and is the key that field() looks
// up, so it must match the strings in profile().
struct ProfileField {
    QString name;
    QString label;
    QString hint;
    // More than one line makes the field multi-line with that fixed height.
    int lines = 1;
    Qt::InputMethodHints keyboard = Qt::ImhNone;
};

// The order here is the order on screen, and it must match the list of texts in the constructor,
// which is paired with it by index.
const QList<ProfileField>& profileFields() {
    static const QList<ProfileField> fields{
        {u"role"_s, u"Целевая должность"_s, u"Project Manager"_s, 1, Qt::ImhNone},
        {u"experience"_s, u"Опыт"_s, u"Компании, роли и реальные задачи"_s, 4, Qt::ImhMultiLine},
        {u"skills"_s, u"Навыки"_s, u"Управление командой, продажи, Agile"_s, 1, Qt::ImhNone},
        {u"achievements"_s, u"Измеримые достижения"_s,
         u"Например: увеличил выручку с 2 до 12 млн ₽/мес"_s, 3,
         Qt::ImhMultiLine},
        {u"salary"_s, u"Минимальная зарплата, ₽"_s, u"150000"_s, 1,
         Qt::ImhDigitsOnly},
        {u"stopFactors"_s, u"Стоп-факторы"_s, u"Стажировка, холодные звонки, конкретная компания"_s,
         2, Qt::ImhMultiLine},
    };
    return fields;
}

TextField* makeField(const ProfileField& shape, const QString& text) {
    auto* field = new TextField(shape.label);
    field->setObjectName(shape.name);
    field->setHint(shape.hint);
    // The same number as lower and upper bound keeps the field from growing with its text.
    if (shape.lines > 1)
        field->setMultiLine(shape.lines, shape.lines);
    field->editor()->setInputMethodHints(shape.keyboard);
    field->setText(text);
    return field;
}

} // namespace

// Spaces and currency signs may stay in the input: "150 000 ₽" becomes 150000. Signs and
// separators vanish too, so "-5" gives 5 and "1.5" gives 15. An empty rest or twenty nines fails
// the conversion and gives 0.
qint64 minimumSalaryFromText(const QString& text) {
    static const QRegularExpression nonDigit(u"\\D"_s);
    QString digits = text;
    digits.remove(nonDigit);
    bool fits = false;
    const qint64 value = digits.toLongLong(&fits);
    return fits ? value : 0;
}

ProfileDialog::ProfileDialog(QWidget* host, const CareerProfile& current) {
    // One text per entry of profileFields(), in the same order. A new field must be added to both
    // lists, or the loop below pairs wrong texts or reads past the end. A salary of 0 means none
    // is set and shows as an empty field, which is read back as 0.
    const QStringList texts{current.targetRole,
                            current.experience,
                            current.skills,
                            current.achievements,
                            current.minimumSalary > 0 ? QString::number(current.minimumSalary)
                                                      : QString(),
                            current.stopFactors};
    auto* fields = new QWidget;
    auto* column = new QVBoxLayout(fields);
    column->setContentsMargins(0, 0, 4, 0);
    column->setSpacing(10);
    for (qsizetype i = 0; i < profileFields().size(); ++i)
        column->addWidget(makeField(profileFields()[i], texts[i]));
    m_dialog = new ModalDialog(host, u"Профессиональный профиль"_s, scrollingContent(fields, 460));
    m_dialog->setObjectName(u"profileDialog"_s);
    m_dialog->addCancelButton(u"Отмена"_s)->setObjectName(u"cancelProfileButton"_s);
    // The fields are read at the click, so the answer holds their latest text. The handler uses
    // this object, which ask() keeps alive while the dialog is open.
    QPushButton* save = m_dialog->addButton(
        u"Сохранить"_s, [this] { m_dialog->accept(QVariant::fromValue(this->profile())); });
    save->setObjectName(u"saveProfileButton"_s);
    makeFilled(save);
}

// Searches the whole dialog tree and returns null for an unknown name. Callers such as profile()
// use the result without a test and so must pass names from the table.
TextField* ProfileDialog::field(const QString& objectName) const {
    return m_dialog->findChild<TextField*>(objectName);
}

CareerProfile ProfileDialog::profile() const {
    CareerProfile result;
    result.targetRole = field(u"role"_s)->text().trimmed();
    result.experience = field(u"experience"_s)->text().trimmed();
    result.skills = field(u"skills"_s)->text().trimmed();
    result.achievements = field(u"achievements"_s)->text().trimmed();
    result.minimumSalary = minimumSalaryFromText(field(u"salary"_s)->text());
    result.stopFactors = field(u"stopFactors"_s)->text().trimmed();
    return result;
}

// The profile is taken by value so that it outlives any wait in the coroutine. A vanished host and
// a cancelled dialog both give an empty result.
QCoro::Task<std::optional<CareerProfile>> ProfileDialog::ask(QPointer<QWidget> host,
                                                             CareerProfile profile) {
    if (!host)
        co_return std::nullopt;
    ProfileDialog form(host, profile);
    const std::optional<QVariant> answer = co_await form.dialog()->open();
    if (!answer)
        co_return std::nullopt;
    // The type must be the same one the save button stored; for another type value() would return
    // a default-constructed profile.
    co_return answer->value<CareerProfile>();
}

} // namespace mirava
