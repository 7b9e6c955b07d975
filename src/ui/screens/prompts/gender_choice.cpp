/*
 * Maps a two-segment button to the gender ids used elsewhere: index 1 stands for "female" and
 * index 0 for "male", both when reading the selection and when setting it.
 */
#include "screens/prompts/gender_choice.h"

#include "theme/icons.h"
#include "theme/mirava_theme.h"

using namespace Qt::StringLiterals;

namespace mirava {

namespace {

QIcon signIcon(theme::Icon icon) {
    return theme::makeIcon(icon, theme::color(theme::scheme().onSurface), 18);
}

const QString male = u"male"_s;
const QString female = u"female"_s;

} // namespace

// The order of the options fixes their indices, so swapping them would swap the ids reported by
// genderPicked and gender().
GenderChoice::GenderChoice(QWidget* parent)
    : SegmentedButton(QList<SegmentedOption>{{u"Мужчина"_s, signIcon(theme::Icon::Male)},
                                             {u"Женщина"_s, signIcon(theme::Icon::Female)}},
                      parent) {
    setAccessibleName(u"Кто будет вашим собеседником?"_s);
    connect(this, &SegmentedButton::currentIndexChanged, this,
            [this](int index) { emit genderPicked(index == 1 ? female : male); });
}

// A negative index means nothing is selected and gives no id, so callers need a fallback or an
// earlier setGender().
std::optional<QString> GenderChoice::gender() const {
    if (currentIndex() < 0)
        return std::nullopt;
    return currentIndex() == 1 ? female : male;
}

void GenderChoice::setGender(const QString& gender) {
    setCurrentIndex(gender == female ? 1 : 0);
}

} // namespace mirava
