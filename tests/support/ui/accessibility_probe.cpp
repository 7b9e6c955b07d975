/*
 * Shows a test what assistive technology would be told. One half flattens the accessible tree
 * under an object into a list, which the text dump and the naming checks then read. The other half
 * records events: Qt hands them to the bridge made by the plugin, and the bridge passes them to
 * the log registered in liveLog. The list is in pre-order with a depth on each node, and the
 * checks that look inside a container depend on that order.
 */
#include "support/ui/accessibility_probe.h"

#include <QAccessibleBridge>
#include <QHash>
#include <QtPlugin>

using namespace Qt::StringLiterals;

// Registers the statically linked plugin, so that Qt can find it and ask it for a bridge.
Q_IMPORT_PLUGIN(AccessibleEventBridgePlugin)

namespace mirava::test {

namespace {

// The log that receives events, or null. Only one should live at a time: a second takes over the
// events, and destroying either one stops the recording.
AccessibleEventLog* liveLog = nullptr;

class RecordingBridge : public QAccessibleBridge {
public:
    void setRootObject(QAccessibleInterface*) override {}
    void notifyAccessibilityUpdate(QAccessibleEvent* event) override {
        // The bridge outlives the logs, so events also arrive while no log exists; those are
        // dropped.
        if (liveLog)
            liveLog->record(event);
    }
};

// Appends a node before its children, so a subtree is a node followed by a run of deeper ones. An
// invisible or invalid element is left out together with everything below it.
void collect(QAccessibleInterface* iface, int depth, QList<AccessibleNode>& into) {
    if (!iface || !iface->isValid())
        return;
    const QAccessible::State state = iface->state();
    if (state.invisible)
        return;
    AccessibleNode node;
    node.object = iface->object();
    node.role = iface->role();
    node.name = iface->text(QAccessible::Name);
    node.description = iface->text(QAccessible::Description);
    node.state = state;
    if (QAccessibleActionInterface* actions = iface->actionInterface()) {
        node.actions = actions->actionNames();
        // Moving the focus is left out, so that the list holds just the element's other actions.
        node.actions.removeAll(QAccessibleActionInterface::setFocusAction());
    }
    node.adjustable = iface->valueInterface() != nullptr;
    node.depth = depth;
    into.append(node);
    for (int i = 0; i < iface->childCount(); ++i)
        collect(iface->child(i), depth + 1, into);
}

// Joins the words in table order, so an element that is checked and focusable always gives
// "focusable,checked".
QString stateText(const QAccessible::State& s) {
    const std::pair<bool, const char*> flags[] = {
        {s.focusable, "focusable"}, {s.focused, "focused"},       {s.checkable, "checkable"},
        {s.checked, "checked"},     {s.selectable, "selectable"}, {s.selected, "selected"},
        {s.disabled, "disabled"},   {s.modal, "modal"},           {s.editable, "editable"},
    };
    QStringList parts;
    for (const auto& [set, word] : flags) {
        if (set)
            parts << QString::fromLatin1(word);
    }
    return parts.join(u',');
}

} // namespace

QList<AccessibleNode> accessibleTree(QObject* root) {
    QList<AccessibleNode> tree;
    // An object without an accessible interface gives an empty list.
    collect(QAccessible::queryAccessibleInterface(root), 0, tree);
    return tree;
}

// The result points into `tree`, so it is valid only while that list lives and stays unchanged.
// The same holds for find().
const AccessibleNode* nodeOf(const QList<AccessibleNode>& tree, const QObject* object) {
    for (const AccessibleNode& node : tree) {
        if (node.object == object)
            return &node;
    }
    return nullptr;
}

// Pane and Grouping share one word, so texts built from it do not tell them apart. A role missing
// from the table is given in hex: Slider becomes "role 0x33".
QString roleName(QAccessible::Role role) {
    static const QHash<int, QString> names{
        {QAccessible::Window, u"window"_s},
        {QAccessible::Client, u"filler"_s},
        {QAccessible::Pane, u"panel"_s},
        {QAccessible::Grouping, u"panel"_s},
        {QAccessible::Dialog, u"dialog"_s},
        {QAccessible::Notification, u"notification"_s},
        {QAccessible::AlertMessage, u"alert"_s},
        {QAccessible::PageTabList, u"page tab list"_s},
        {QAccessible::PageTab, u"page tab"_s},
        {QAccessible::Heading, u"heading"_s},
        {QAccessible::StaticText, u"label"_s},
        {QAccessible::Graphic, u"image"_s},
        {QAccessible::Button, u"push button"_s},
        {QAccessible::CheckBox, u"check box"_s},
        {QAccessible::RadioButton, u"radio button"_s},
        {QAccessible::ButtonMenu, u"push button (menu)"_s},
        {QAccessible::EditableText, u"text"_s},
        {QAccessible::ProgressBar, u"progress bar"_s},
        {QAccessible::ScrollBar, u"scroll bar"_s},
        {QAccessible::ComboBox, u"combo box"_s},
        {QAccessible::List, u"list"_s},
        {QAccessible::ListItem, u"list item"_s},
        {QAccessible::Table, u"table"_s},
        {QAccessible::Cell, u"table cell"_s},
        {QAccessible::LayeredPane, u"layered pane"_s},
        {QAccessible::Separator, u"separator"_s},
    };
    return names.value(role, u"role 0x"_s + QString::number(role, 16));
}

// Gives a line for each node, indented two spaces per level, with empty parts left out. A
// focusable button "Save" at depth 1 with the action Press reads: push button "Save" [focusable]
// {Press}, after two spaces.
QString describe(const QList<AccessibleNode>& tree) {
    QStringList lines;
    for (const AccessibleNode& node : tree) {
        QString line = QString(node.depth * 2, u' ') + roleName(node.role);
        if (!node.name.isEmpty())
            line += u" \""_s + node.name + u'"';
        if (!node.description.isEmpty())
            line += u" («"_s + node.description + u"»)"_s;
        const QString states = stateText(node.state);
        if (!states.isEmpty())
            line += u" ["_s + states + u']';
        if (!node.actions.isEmpty())
            line += u" {"_s + node.actions.join(u',') + u'}';
        lines << line;
    }
    return lines.join(u'\n');
}

QStringList unnamedActionable(const QList<AccessibleNode>& tree) {
    QStringList found;
    for (const AccessibleNode& node : tree) {
        // A name of nothing but spaces counts as missing. A node need not have a QObject behind
        // it, and then only its role is reported.
        if (node.isActionable() && node.name.trimmed().isEmpty())
            found << roleName(node.role) + u" "_s +
                         (node.object
                              ? node.object->objectName() + u" ("_s +
                                    QString::fromLatin1(node.object->metaObject()->className()) +
                                    u')'
                              : QString());
    }
    return found;
}

QStringList repeatedActionableNames(const QList<AccessibleNode>& tree) {
    QHash<QString, int> counts;
    for (const AccessibleNode& node : tree) {
        // Role and name form the key together: two push buttons named "Delete" are reported as
        // push button "Delete" ×2, while a check box of that name is counted separately.
        if (node.isActionable())
            ++counts[roleName(node.role) + u" \""_s + node.name + u'"'];
    }
    QStringList repeated;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > 1)
            repeated << it.key() + u" ×"_s + QString::number(it.value());
    }
    // QHash iterates in no fixed order; sorting makes the result comparable between runs.
    repeated.sort();
    return repeated;
}

// Finds containers whose name repeats a label or heading inside them, where the same words would
// be announced twice.
QStringList containersNamedLikeTheirLabels(const QList<AccessibleNode>& tree) {
    const auto isLabel = [](QAccessible::Role role) {
        return role == QAccessible::StaticText || role == QAccessible::Heading;
    };
    QStringList found;
    for (qsizetype i = 0; i < tree.size(); ++i) {
        const AccessibleNode& node = tree[i];
        // A tab's page carries its tab's name, and a notice says its text
        // as it appears.
        if (node.name.isEmpty() || node.isActionable() || isLabel(node.role) ||
            node.role == QAccessible::Pane || node.role == QAccessible::Notification)
            continue;
        // Walks the node's descendants only: with depths 1, 2, 3, 2, 1 the walk from the first
        // node covers the next three and stops at the last.
        for (qsizetype j = i + 1; j < tree.size() && tree[j].depth > node.depth; ++j) {
            if (isLabel(tree[j].role) && tree[j].name == node.name) {
                found << roleName(node.role) + u" \""_s + node.name + u'"';
                // One matching label is enough, so a container is listed once.
                break;
            }
        }
    }
    return found;
}

// Returns the first match in tree order; role and name both have to match exactly.
const AccessibleNode* find(const QList<AccessibleNode>& tree, QAccessible::Role role,
                           const QString& name) {
    for (const AccessibleNode& node : tree) {
        if (node.role == role && node.name == name)
            return &node;
    }
    return nullptr;
}

void doAccessibleAction(QObject* object, const QString& actionName) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
    QAccessibleActionInterface* actions = iface ? iface->actionInterface() : nullptr;
    // Ends the whole test program, as there is nothing to act on.
    if (!actions)
        qFatal("no action interface");
    actions->doAction(actionName);
}

AccessibleEventLog::AccessibleEventLog() {
    liveLog = this;
}

AccessibleEventLog::~AccessibleEventLog() {
    liveLog = nullptr;
}

void AccessibleEventLog::record(QAccessibleEvent* event) {
    // These defaults stay when the event's element has no valid interface, so the event is still
    // logged, with no role and an empty name.
    Entry entry{event->type(), event->object(), QAccessible::NoRole, {}};
    QAccessibleInterface* iface = event->accessibleInterface();
    if (iface && iface->isValid()) {
        // Read while the event is being delivered, because the element may be renamed or gone by
        // the time a test looks at the log.
        entry.role = iface->role();
        entry.name = iface->text(QAccessible::Name);
    }
    m_entries.append(entry);
}

QList<AccessibleEventLog::Entry> AccessibleEventLog::ofType(QAccessible::Event type) const {
    QList<Entry> found;
    for (const Entry& entry : m_entries) {
        if (entry.type == type)
            found.append(entry);
    }
    return found;
}

// Gives the names as they were when each element appeared, in event order; an element shown twice
// is listed twice.
QStringList AccessibleEventLog::shownNames(QAccessible::Role role) const {
    QStringList names;
    for (const Entry& entry : ofType(QAccessible::ObjectShow)) {
        if (entry.role == role)
            names.append(entry.name);
    }
    return names;
}

// Qt keeps the bridges it creates for the whole run and never deletes them
// (only QAccessible::cleanup() would, and nothing calls it): one bridge that
// lives as long as the program, not a heap object left for the leak checker.
QAccessibleBridge* AccessibleEventBridgePlugin::create(const QString&) {
    static RecordingBridge bridge;
    return &bridge;
}

} // namespace mirava::test
