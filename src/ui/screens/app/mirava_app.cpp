/*
 * Builds the main window around a single shell widget, and in `prepare` installs the theme, focus
 * ring and accessibility support for the whole application.
 */
#include "screens/app/mirava_app.h"

#include "accessibility/accessible_marks.h"
#include "kit/focus_ring.h"
#include "screens/shell/mirava_shell.h"
#include "theme/application_theme.h"
#include "theme/mirava_theme.h"

#include <QApplication>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace mirava {

void MiravaApp::prepare(QApplication& app) {
    theme::applyApplicationTheme(app);
    focus_ring::install();
    accessibility::install();
}

// The QWidget base is built first, so `this` can already be the shell's parent, which later
// deletes it.
MiravaApp::MiravaApp(MiravaShellState* state, QWidget* parent)
    : QWidget(parent), m_shell(new MiravaShell(state, this)) {
    setWindowTitle(u"Mirava"_s);
    setObjectName(u"miravaWindow"_s);
    QPalette background = palette();
    background.setColor(QPalette::Window, theme::color(theme::surface));
    setPalette(background);
    setAutoFillBackground(true);
    setMinimumSize(minimumWindowSize);
    resize(defaultSize);

    auto* layout = new QVBoxLayout(this);
    // Without margins the shell reaches the window's edges.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_shell);
}

} // namespace mirava
