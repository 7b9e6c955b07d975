#pragma once

#include <QString>

class QApplication;

namespace mirava::theme {

// Name of the dynamic property that picks a QPushButton style in the
// application style sheet. Without it a QPushButton is a filled button;
// "text", "tonal" and "outlined" give the other Material 3 buttons. A flat
// QPushButton (setFlat(true)) is drawn as a text button too.
inline constexpr char kButtonVariantProperty[] = "variant";

// Applies the Mirava look to `app`: registers the bundled fonts, makes Manrope
// (14 px) the default font, selects the Fusion style with a palette built from
// theme::scheme(), installs the application style sheet (buttons, text fields,
// scroll bars, tool tips) and sets the default locale to Russian (Russia).
void applyApplicationTheme(QApplication& app);

// The style sheet applyApplicationTheme() installs.
QString applicationStyleSheet();

} // namespace mirava::theme
