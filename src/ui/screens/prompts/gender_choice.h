#pragma once

#include "kit/segmented_button.h"

#include <optional>

namespace mirava {

// The assistant's gender as a two-option segmented choice: "Мужчина"
// ("male", a male-sign icon) and "Женщина" ("female", a female-sign icon).
// It starts with nothing selected.
class GenderChoice : public SegmentedButton {
    Q_OBJECT
public:
    explicit GenderChoice(QWidget* parent = nullptr);

    // The selected gender id, none while nothing is selected.
    std::optional<QString> gender() const;
    // Selects "female" for "female" and "male" for anything else.
    void setGender(const QString& gender);

signals:
    // The user picked another option.
    void genderPicked(const QString& gender);
};

} // namespace mirava
