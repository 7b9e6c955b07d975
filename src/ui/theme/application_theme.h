#pragma once

#include <QString>

class QApplication;

namespace mirava::theme {

// Name of the dynamic property that picks a QPushButton style. Without it a
// QPushButton is a filled button; "text", "tonal" and "outlined" give the
// other Material 3 buttons. A flat QPushButton (setFlat(true)) is drawn as a
// text button too. A text button with its own palette shows its ButtonText
// colour instead of the primary colour.
inline constexpr char kButtonVariantProperty[] = "variant";

// Name of the dynamic property (an int, in pixels) that replaces the space
// before a QPushButton's content.
inline constexpr char kButtonLeadingPaddingProperty[] = "leadingPadding";

// Name of the dynamic property (true) of a line or text editor inside a
// widget that draws its own outline: it is drawn with no outline, padding or
// background.
inline constexpr char kBareEditorProperty[] = "bare";

// Applies the Mirava look to `app`: registers the bundled fonts, makes Manrope
// (14 px) the default font, selects the application's style (Fusion with the
// buttons, text fields, scroll bars and tool tips painted in code) with a
// palette built from theme::scheme(), and sets the default locale to Russian
// (Russia). No style sheet is installed.
void applyApplicationTheme(QApplication& app);

// The push button rules of the application's look as a style sheet, for the
// few widgets that keep a style sheet of their own: a widget with a style
// sheet is drawn from its rules alone, so its sheet starts from these.
QString pushButtonStyleSheet();

} // namespace mirava::theme
