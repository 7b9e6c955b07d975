#pragma once

#include "kit/navigation_bar.h"

#include <QString>

namespace mirava {

struct ShellFields;

// The navigation label of a section: the assistant's name for "companion"
// (or "Ассистент" while it has none), a fixed text for the others.
QString sectionLabel(const QString& sectionId, const ShellFields& fields);

// The bar destination of a section: its outlined icon, the filled one when
// selected (where there is one), and its label.
NavigationDestination sectionDestination(const QString& sectionId, const ShellFields& fields);

// Draws the icons of every section ahead of their first use; they are drawn
// once per run and kept.
void prepareSectionIcons();

} // namespace mirava
