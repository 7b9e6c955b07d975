#include "kit/page.h"

#include "kit/page_column_layout.h"

#include <QKeyEvent>
#include <QScrollBar>

namespace mirava {

Page::Page(QWidget* parent) : QScrollArea(parent) {
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A click lets the arrow keys scroll the page; Tab passes it by, as it shows no focus.
    setFocusPolicy(Qt::ClickFocus);
    auto* content = new QWidget;
    content->setAutoFillBackground(false);
    m_column = new PageColumnLayout(margin, maxColumnWidth, content);
    setWidget(content);
    viewport()->setAutoFillBackground(false);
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
