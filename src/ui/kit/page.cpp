#include "kit/page.h"

#include "kit/focus_ring.h"
#include "kit/page_column_layout.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScrollBar>

namespace mirava {

Page::Page(QWidget* parent) : QScrollArea(parent) {
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A click lets the arrow keys scroll the page; Tab passes it by, as it shows no focus.
    setFocusPolicy(Qt::ClickFocus);
    // Screen readers offer the bar's steps as actions: it is named.
    verticalScrollBar()->setAccessibleName(QStringLiteral("Прокрутка"));
    auto* content = new QWidget;
    content->setAutoFillBackground(false);
    m_column = new PageColumnLayout(margin, maxColumnWidth, content);
    setWidget(content);
    viewport()->setAutoFillBackground(false);
    // Only focus the user moves (a click, the keyboard) marks what was acted
    // on; the focus a window gives its first control when it opens does not.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        const bool byUser =
            QGuiApplication::mouseButtons() != Qt::NoButton || focus_ring::keyboardNavigation();
        if (byUser && now && widget()->isAncestorOf(now) && now != m_actedOn) {
            m_actedOn = now;
            m_held = nullptr;
        }
    });
    // Scrolling of the user's own lets go of what was held in place.
    connect(verticalScrollBar(), &QScrollBar::actionTriggered, this, [this] { m_held = nullptr; });
    connect(verticalScrollBar(), &QScrollBar::sliderPressed, this, [this] { m_held = nullptr; });
    content->installEventFilter(this);
}

Page::Page(std::initializer_list<QWidget*> children, QWidget* parent) : Page(parent) {
    for (QWidget* child : children)
        addWidget(child);
}

void Page::addWidget(QWidget* child) {
    m_column->addWidget(child);
}

void Page::setSpacing(int spacing) {
    m_column->setSpacing(spacing);
}

QWidget* Page::anchorInSight() const {
    const QRect sight(QPoint(0, verticalScrollBar()->value()), viewport()->size());
    auto inSight = [&](const QWidget* w) {
        return w && w->isVisible() &&
               sight.intersects(QRect(w->mapTo(widget(), QPoint(0, 0)), w->size()));
    };
    if (inSight(m_actedOn))
        return m_actedOn;
    for (int i = 0; i < m_column->count(); ++i) {
        QWidget* child = m_column->itemAt(i)->widget();
        if (inSight(child))
            return child;
    }
    return nullptr;
}

void Page::changeInPlace(const std::function<void()>& change) {
    m_held = anchorInSight();
    m_heldAt = m_held ? m_held->mapTo(viewport(), QPoint(0, 0)).y() : 0;
    change();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    keepHeld();
}

// Content that settles later (text wrapped anew, a panel filled in) moves the
// held control again: it is put back once the page has laid out.
// The column places its children by width alone, so their places are known
// by the time the content is resized; the scroll area takes the new size
// first.
bool Page::eventFilter(QObject* watched, QEvent* event) {
    const bool handled = QScrollArea::eventFilter(watched, event);
    if (watched == widget() && event->type() == QEvent::Resize && m_held)
        keepHeld();
    return handled;
}

void Page::keepHeld() {
    if (!m_held || !m_held->isVisible()) {
        m_held = nullptr;
        return;
    }
    verticalScrollBar()->setValue(m_held->mapTo(widget(), QPoint(0, 0)).y() - m_heldAt);
}

void Page::scrollToTop(QWidget* child) {
    m_held = child;
    m_heldAt = margin;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    keepHeld();
}

void Page::keyPressEvent(QKeyEvent* event) {
    QScrollBar* bar = verticalScrollBar();
    switch (event->key()) {
    case Qt::Key_Home:
        bar->triggerAction(QAbstractSlider::SliderToMinimum);
        return;
    case Qt::Key_End:
        bar->triggerAction(QAbstractSlider::SliderToMaximum);
        return;
    default:
        QScrollArea::keyPressEvent(event);
    }
}

} // namespace mirava
