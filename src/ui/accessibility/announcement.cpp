#include "accessibility/announcement.h"

#include "accessibility/accessible_marks.h"

#include <QTimer>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace mirava::accessibility {

namespace {

const QString announcerName = u"accessibilityAnnouncer"_s;
// Long enough for a screen reader to ask for the name after the event.
constexpr auto shownFor = std::chrono::seconds(10);

// One pixel in the window's corner that paints nothing and takes no input.
class Announcer : public QWidget {
public:
    explicit Announcer(QWidget* window) : QWidget(window) {
        setObjectName(announcerName);
        setRole(*this, QAccessible::Notification);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        setGeometry(0, 0, 1, 1);
        hide();
        m_hide.setSingleShot(true);
        connect(&m_hide, &QTimer::timeout, this, &QWidget::hide);
    }

    void say(const QString& text) {
        hide();
        setName(*this, text);
        show();
        m_hide.start(shownFor);
    }

private:
    QTimer m_hide;
};

} // namespace

QWidget* announcer(const QWidget& near) {
    return near.window()->findChild<QWidget*>(announcerName, Qt::FindDirectChildrenOnly);
}

bool announce(QWidget& near, const QString& text) {
    // What is not on screen has no one to tell.
    if (text.isEmpty() || !near.isVisible())
        return false;
    auto* carrier = static_cast<Announcer*>(announcer(near));
    if (!carrier)
        carrier = new Announcer(near.window());
    carrier->say(text);
    return true;
}

} // namespace mirava::accessibility
