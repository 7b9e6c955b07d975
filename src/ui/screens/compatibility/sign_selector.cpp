/*
 * Builds a captioned combo box whose items show a sign's symbol and name but carry its id as item
 * data. Both value() and the changed signal read that id, so callers don't depend on the displayed
 * text or the item order.
 */
#include "screens/compatibility/sign_selector.h"

#include "kit/outlined_drop_down.h"
#include "kit/section_label.h"
#include "zodiac/zodiac_signs.h"

#include <QVBoxLayout>

namespace mirava {

SignSelector::SignSelector(const QString& label, const QString& value, QWidget* parent)
    : QWidget(parent), m_field(new OutlinedDropDown) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    auto* caption = new SectionLabel(label);
    caption->setBuddy(m_field);
    layout->addWidget(caption);
    for (const ZodiacSign& sign : zodiacSigns())
        m_field->addItem(sign.symbol + u' ' + sign.name, sign.id);
    // findData returns -1 for an unknown id, which leaves nothing selected and makes value()
    // empty.
    m_field->setCurrentIndex(m_field->findData(value));
    m_field->setAccessibleName(label);
    m_field->setMinimumContentsLength(3);
    layout->addWidget(m_field);
    // Connected after the initial selection, so filling the list doesn't emit changed.
    connect(m_field, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0)
            emit changed(m_field->itemData(index).toString());
    });
}

QString SignSelector::value() const {
    return m_field->currentData().toString();
}

} // namespace mirava
