#pragma once

#include <QSize>
#include <QWidget>

class QApplication;

namespace mirava {

class MiravaShell;
class MiravaShellState;

// The application window: titled "Mirava", in the warm off-white background,
// holding the shell.
class MiravaApp : public QWidget {
    Q_OBJECT
public:
    static constexpr QSize defaultSize{480, 900};
    static constexpr QSize minimumWindowSize{360, 600};

    // Gives every window of `app` the Mirava look: scheme, Manrope, Russian locale.
    static void prepare(QApplication& app);

    // Takes ownership of `state`.
    explicit MiravaApp(MiravaShellState* state, QWidget* parent = nullptr);

    MiravaShell& shell() const { return *m_shell; }

private:
    MiravaShell* m_shell;
};

} // namespace mirava
