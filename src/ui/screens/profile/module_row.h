#pragma once

#include "shell/mirava_modules.h"

#include <QWidget>

namespace mirava {

class Switch;

// One module of the profile's list: its icon in the accent colour, title,
// subtitle and a switch. `toggled` reports the user's changes only.
class ModuleRow : public QWidget {
    Q_OBJECT
public:
    explicit ModuleRow(const ModuleEntry& module, QWidget* parent = nullptr);

    QString moduleId() const { return m_id; }
    Switch* toggle() const { return m_switch; }
    // Shows the state without reporting it.
    void setEnabledModule(bool enabled);

signals:
    void toggled(const QString& moduleId, bool enabled);

private:
    QString m_id;
    Switch* m_switch;
};

} // namespace mirava
