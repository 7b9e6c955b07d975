#pragma once

#include <QAccessible>
#include <QAccessibleBridgePlugin>
#include <QList>
#include <QPointer>
#include <QStringList>

namespace mirava::test {

// One object of the accessible tree as a screen reader reads it.
struct AccessibleNode {
    QPointer<QObject> object;
    QAccessible::Role role = QAccessible::NoRole;
    QString name;
    QString description;
    QAccessible::State state;
    QStringList actions;     // without "SetFocus", which every focusable object has
    bool adjustable = false; // has a value, which AT-SPI offers to step
    int depth = 0;

    // Focusable, adjustable or with an action of its own.
    bool isActionable() const { return state.focusable || adjustable || !actions.isEmpty(); }
};

// The tree under `root`'s interface, depth first, as Qt hands it to AT-SPI
// and UI Automation; objects that are not showing are left out with what
// they hold.
QList<AccessibleNode> accessibleTree(QObject* root);
// The node of `object` in `tree`, or none.
const AccessibleNode* nodeOf(const QList<AccessibleNode>& tree, const QObject* object);
// "page tab", "check box", ...: the role as AT-SPI names it.
QString roleName(QAccessible::Role role);
// One line per node, indented by depth: role "name" [states] {actions}.
QString describe(const QList<AccessibleNode>& tree);
// Actionable nodes without a name, described.
QStringList unnamedActionable(const QList<AccessibleNode>& tree);
// Role and name pairs that more than one actionable node share.
QStringList repeatedActionableNames(const QList<AccessibleNode>& tree);
// Containers (not actionable, not labels) named exactly like a label or
// heading inside them, so that the text is said twice.
QStringList containersNamedLikeTheirLabels(const QList<AccessibleNode>& tree);
// The first node of `role` named `name`, or none.
const AccessibleNode* find(const QList<AccessibleNode>& tree, QAccessible::Role role,
                           const QString& name);
// Does `actionName` on `object`'s interface.
void doAccessibleAction(QObject* object, const QString& actionName);

// Records the accessibility events Qt sends to its platform bridges while it
// lives. (Qt's own update handler sees events only while a platform bridge
// says a screen reader is active; the bridges see all of them.)
class AccessibleEventLog {
public:
    struct Entry {
        QAccessible::Event type;
        QPointer<QObject> object;
        QAccessible::Role role;
        QString name;
    };

    AccessibleEventLog();
    ~AccessibleEventLog();
    AccessibleEventLog(const AccessibleEventLog&) = delete;
    AccessibleEventLog& operator=(const AccessibleEventLog&) = delete;

    QList<Entry> entries() const { return m_entries; }
    QList<Entry> ofType(QAccessible::Event type) const;
    // Names of objects of `role` that became visible: what AT-SPI reads out
    // as notifications.
    QStringList shownNames(QAccessible::Role role) const;
    void clear() { m_entries.clear(); }

    void record(QAccessibleEvent* event);

private:
    QList<Entry> m_entries;
};

// The bridge that hands Qt's events to the live AccessibleEventLog. Compiled
// into the test programs as a static plugin.
class AccessibleEventBridgePlugin : public QAccessibleBridgePlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QAccessibleBridgeFactoryInterface_iid FILE "accessibility_probe.json")
public:
    QAccessibleBridge* create(const QString& key) override;
};

} // namespace mirava::test
