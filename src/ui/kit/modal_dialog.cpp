/*
 * Builds a dialog as a rounded panel on top of an overlay: a title, the caller's content and a row
 * of buttons. Buttons end the dialog through accept() or dismiss(), or run a callback of the
 * caller's. layoutPanel() sizes and centres the panel, and runs again when the content asks for a
 * new layout. Enter is handled here for the whole dialog, through the default button if one is
 * set.
 */
#include "kit/modal_dialog.h"

#include "accessibility/accessible_marks.h"
#include "theme/application_theme.h"
#include "theme/fonts.h"
#include "theme/mirava_theme.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace mirava {

namespace {

constexpr int cornerRadius = 28;
constexpr int padding = 24;
constexpr int windowGap = 24;

// alpha is a share from 0 to 1, unlike the 0 to 255 of the colour parts.
QString rgba(QColor c, qreal alpha) {
    return u"rgba(%1,%2,%3,%4)"_s.arg(c.red()).arg(c.green()).arg(c.blue()).arg(alpha);
}

class DialogSurface : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(theme::color(theme::scheme().surfaceContainerHigh));
        p.drawRoundedRect(QRectF(rect()), cornerRadius, cornerRadius);
    }
};

} // namespace

QPushButton* makeTextButton(const QString& text, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    const QColor primary = theme::color(theme::scheme().primary);
    button->setCursor(Qt::PointingHandCursor);
    button->setAccessibleName(text);
    // Twice the 20px radius in the style sheet, so the ends are fully round at this height.
    button->setMinimumHeight(40);
    button->setFont(theme::textStyleFont(theme::TextStyle::LabelLarge));
    // While the button is held, both the hover and the pressed rule match; the later one wins, so
    // their order matters.
    button->setStyleSheet(
        theme::pushButtonStyleSheet() +
        u"QPushButton { border: none; border-radius: 20px; padding: 0 12px; color: %1;"
        " font-weight: 600; background: transparent; }"
        " QPushButton:hover { background: %2; }"
        " QPushButton:pressed { background: %3; }"
        " QPushButton:disabled { color: %4; }"_s.arg(primary.name(), rgba(primary, 0.08),
                                                     rgba(primary, 0.12),
                                                     rgba(theme::color(theme::textPrimary), 0.38)));
    return button;
}

ModalDialog::ModalDialog(QWidget* host, const QString& title, QWidget* content)
    : Overlay(host), m_panel(new DialogSurface(this)), m_title(new QLabel(title, m_panel)),
      m_buttons(new QHBoxLayout) {
    // Mouse events the panel leaves unhandled stop here and don't reach the overlay around it.
    m_panel->setAttribute(Qt::WA_NoMousePropagation);
    // Lets eventFilter() see the layout requests of the panel.
    m_panel->installEventFilter(this);
    setAccessibleName(title);
    accessibility::setRole(*m_title, QAccessible::Heading);
    auto* layout = new QVBoxLayout(m_panel);
    layout->setContentsMargins(padding, padding, padding, padding - 4);
    layout->setSpacing(16);
    m_title->setFont(theme::textStyleFont(theme::TextStyle::HeadlineSmall));
    m_title->setWordWrap(true);
    // A title that contains tags is shown as typed, not read as rich text.
    m_title->setTextFormat(Qt::PlainText);
    QPalette pal = m_title->palette();
    pal.setColor(QPalette::WindowText, theme::color(theme::scheme().onSurface));
    m_title->setPalette(pal);
    // A hidden widget takes no room in the layout, so an untitled dialog starts with its content.
    m_title->setVisible(!title.isEmpty());
    layout->addWidget(m_title);
    layout->addWidget(content);
    m_buttons->setSpacing(8);
    // The stretch comes first and takes the spare width, so buttons gather at the trailing end in
    // the order they are added.
    m_buttons->addStretch(1);
    layout->addLayout(m_buttons);
}

QWidget* ModalDialog::panel() const {
    return m_panel;
}

QPushButton* ModalDialog::addButton(const QString& text, std::function<void()> onPressed) {
    QPushButton* button = makeTextButton(text, m_panel);
    // Enter always reaches the dialog and presses the default button; Space
    // presses the focused one.
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, std::move(onPressed));
    m_buttons->addWidget(button);
    return button;
}

QPushButton* ModalDialog::addAcceptButton(const QString& text, QVariant value) {
    // The value is fixed when the button is added. A result known only at the press, such as a
    // field's text, needs addButton() with its own callback.
    return addButton(text, [this, value] { accept(value); });
}

QPushButton* ModalDialog::addCancelButton(const QString& text) {
    return addButton(text, [this] { dismiss(); });
}

void ModalDialog::setDefaultButton(QPushButton* button) {
    m_default = button;
}

void ModalDialog::layoutPanel() {
    // In a window 400 wide the panel gets 352, or maxWidth if that is less. A window narrower than
    // both gaps gives 0, not a negative width.
    const int width = qMax(0, qMin(maxWidth, this->width() - 2 * windowGap));
    // Wrapped text gets taller as the panel narrows, so the height is asked for only once the
    // width is known.
    const int wanted = m_panel->hasHeightForWidth() ? m_panel->heightForWidth(width)
                                                    : m_panel->sizeHint().height();
    const int height = qMin(wanted, this->height() - 2 * windowGap);
    m_panel->setGeometry((this->width() - width) / 2, (this->height() - height) / 2, width, height);
}

// Content that grows while the dialog is open (a field taking more lines) gets
// the room it asks for, up to the window; nothing is cut at the panel's edge.
bool ModalDialog::eventFilter(QObject* watched, QEvent* event) {
    // The filter runs before the panel handles the request itself. The queued call lets its layout
    // settle first, so the height read is the new one.
    if (watched == m_panel && event->type() == QEvent::LayoutRequest && isVisible())
        QMetaObject::invokeMethod(this, &ModalDialog::layoutPanel, Qt::QueuedConnection);
    return Overlay::eventFilter(watched, event);
}

void ModalDialog::keyPressEvent(QKeyEvent* event) {
    // With no default button, or a disabled one, Enter goes on to the overlay like other keys.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && m_default &&
        m_default->isEnabled()) {
        // click() emits clicked, so Enter runs the same callback as a mouse press.
        m_default->click();
        return;
    }
    Overlay::keyPressEvent(event);
}

} // namespace mirava
