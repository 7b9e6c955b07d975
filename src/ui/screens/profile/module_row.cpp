/*
 * Lays out a module as icon, texts and switch, and turns the switch's clicks into a signal that
 * carries the module's id. The stored state comes in the other way, through setEnabledModule(). Of
 * the module's data only the id is kept after construction.
 */
#include "screens/profile/module_row.h"

#include "kit/switch.h"
#include "screens/profile/module_icon_glyph.h"
#include "screens/prompts/plain_label.h"
#include "theme/mirava_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace mirava {

ModuleRow::ModuleRow(const ModuleEntry& module, QWidget* parent)
    : QWidget(parent), m_id(module.id), m_switch(new Switch) {
    setObjectName(QStringLiteral("moduleRow_") + module.id);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(20, 12, 16, 12);
    row->setSpacing(14);

    auto* icon = new QLabel;
    icon->setPixmap(
        theme::makeIcon(moduleIconGlyph(moduleIcon(module.id)), theme::color(theme::accent), 24)
            .pixmap(24, 24));
    row->addWidget(icon, 0, Qt::AlignVCenter);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(plainLabel(module.title, 15, theme::textPrimary, QFont::DemiBold));
    // An empty subtitle gets no label, so the title stays centred without a blank line under it.
    if (!module.subtitle.isEmpty())
        texts->addWidget(plainLabel(module.subtitle, 12, theme::textSecondary));
    row->addLayout(texts, 1);

    m_switch->setAccessibleName(module.title);
    m_switch->setAccessibleDescription(module.subtitle);
    m_switch->setObjectName(QStringLiteral("moduleSwitch_") + module.id);
    row->addWidget(m_switch, 0, Qt::AlignVCenter);
    connect(m_switch, &Switch::clicked, this, [this](bool on) { emit toggled(m_id, on); });
}

void ModuleRow::setEnabledModule(bool enabled) {
    // Skips a switch that already shows the state, so refreshing a whole list touches only those
    // that differ.
    if (m_switch->isChecked() != enabled)
        m_switch->setChecked(enabled);
}

} // namespace mirava
