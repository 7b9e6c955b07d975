/*
 * Builds and runs a brief message at the foot of a window. Both show() overloads end in the
 * constructor, which creates the label and buttons, positions the widget with place(), starts the
 * fade-in and, unless the message is sticky, the timer. The timeout and the buttons all lead to
 * dismiss(), which fades the widget out and deletes it. The m_leaving flag set there makes
 * current() pass over a message on its way out, so a new one can appear while the old one still
 * fades.
 */
#include "kit/snackbar.h"

#include "accessibility/accessible_marks.h"
#include "kit/navigation_bar.h"
#include "theme/application_theme.h"
#include "theme/fonts.h"
#include "theme/mirava_theme.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace mirava {

namespace {

constexpr int maxWidth = 560;
constexpr int sideGap = 16;
constexpr int bottomGap = 16;

QPushButton* makeSnackbarButton(const QString& text, QColor color, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setCursor(Qt::PointingHandCursor);
    button->setMinimumHeight(36);
    button->setFont(theme::textStyleFont(theme::TextStyle::LabelLarge));
    // arg() applies to the literal alone, since the call binds tighter than +, so a percent sign
    // in the theme's sheet is left as it is. The radius of 18 is half the minimum height of 36.
    button->setStyleSheet(
        theme::pushButtonStyleSheet() +
        u"QPushButton { border: none; border-radius: 18px; padding: 0 12px;"
        " color: %1; font-weight: 600; background: transparent; }"
        " QPushButton:hover, QPushButton:pressed { background: rgba(255,255,255,30); }"_s.arg(
            color.name()));
    return button;
}

} // namespace

Snackbar* Snackbar::show(QWidget* host, const QString& text) {
    SnackbarMessage message;
    message.text = text;
    return show(host, std::move(message));
}

Snackbar* Snackbar::show(QWidget* host, SnackbarMessage message) {
    QWidget* window = host->window();
    // A message in full view is hidden at once, without its fade. Its deletion waits for the event
    // loop, because this call may come from one of that message's own handlers.
    if (Snackbar* previous = current(window)) {
        previous->hide();
        previous->deleteLater();
    }
    return new Snackbar(window, std::move(message));
}

Snackbar* Snackbar::current(QWidget* host) {
    const auto all = host->window()->findChildren<Snackbar*>(Qt::FindDirectChildrenOnly);
    for (Snackbar* s : all) {
        if (!s->m_leaving && s->isVisible())
            return s;
    }
    return nullptr;
}

Snackbar::Snackbar(QWidget* window, SnackbarMessage message)
    : QWidget(window), m_message(std::move(message)), m_label(new QLabel(m_message.text, this)) {
    setObjectName(u"snackbar"_s);
    const ColorScheme& s = theme::scheme();
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(16, 6, 8, 6);
    layout->setSpacing(4);
    m_label->setWordWrap(true);
    // Keeps markup characters in a message from being read as rich text.
    m_label->setTextFormat(Qt::PlainText);
    m_label->setMinimumHeight(36);
    m_label->setFont(theme::textStyleFont(theme::TextStyle::BodyMedium));
    QPalette pal = m_label->palette();
    pal.setColor(QPalette::WindowText, theme::color(s.inverseOnSurface));
    m_label->setPalette(pal);
    layout->addWidget(m_label, 1);
    if (!m_message.actionText.isEmpty()) {
        m_action = makeSnackbarButton(m_message.actionText, theme::color(s.inversePrimary), this);
        m_action->setAccessibleName(m_message.actionText);
        connect(m_action, &QPushButton::clicked, this, [this] {
            // The copy on the stack stays valid even if the callback destroys this widget.
            // dismiss() goes first so that, when the callback shows another message, current()
            // already skips this one and its fade-out runs on.
            const std::function<void()> onAction = m_message.onAction;
            dismiss();
            if (onAction)
                onAction();
        });
        layout->addWidget(m_action);
    }
    if (m_message.sticky) {
        m_close = makeSnackbarButton(u"✕"_s, theme::color(s.inverseOnSurface), this);
        m_close->setAccessibleName(u"Закрыть"_s);
        m_close->setToolTip(u"Закрыть"_s);
        connect(m_close, &QPushButton::clicked, this, &Snackbar::dismiss);
        layout->addWidget(m_close);
    }
    // A notice: screen readers speak it as it appears.
    accessibility::setRole(*this, QAccessible::Notification);
    setAccessibleName(m_message.text);

    auto* effect = new QGraphicsOpacityEffect(this);
    effect->setOpacity(0.0);
    setGraphicsEffect(effect);
    connect(&m_fade, &QVariantAnimation::valueChanged, this,
            [effect](const QVariant& v) { effect->setOpacity(v.toReal()); });
    m_fade.setDuration(fadeMs);

    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &Snackbar::dismiss);
    window->installEventFilter(this);
    place();
    // Qualified because the static show() overloads hide the inherited one.
    QWidget::show();
    raise();
    fadeTo(1.0);
    // The duration counts from the start of the fade-in: with the default of 4 s, the fade-out
    // begins at 4000 ms and takes another 150 ms.
    if (!m_message.sticky)
        m_timer.start(m_message.duration);
}

Snackbar::~Snackbar() {
    if (parentWidget())
        parentWidget()->removeEventFilter(this);
}

QString Snackbar::text() const {
    return m_message.text;
}

void Snackbar::dismiss() {
    if (m_leaving)
        return;
    m_leaving = true;
    m_timer.stop();
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Connected only now, so that the end of the fade-in does not delete the widget. Stopping an
    // animation midway emits no finished(), so the stop() inside fadeTo() does not trigger this
    // either.
    connect(&m_fade, &QVariantAnimation::finished, this, [this] {
        hide();
        deleteLater();
    });
    fadeTo(0.0);
}

void Snackbar::fadeTo(qreal opacity) {
    // Starts from the opacity reached so far: a dismissal at 0.6 fades from 0.6 to 0 without a
    // jump. Before the first run there is no valid value, hence 0.0.
    const qreal from = m_fade.currentValue().isValid() ? m_fade.currentValue().toReal() : 0.0;
    m_fade.stop();
    m_fade.setStartValue(from);
    m_fade.setEndValue(opacity);
    m_fade.start();
}

void Snackbar::place() {
    QWidget* window = parentWidget();
    // This edge can only move up. In a window 600 high it starts at 584, and a visible bar whose
    // top is at 540 brings it to 524.
    int bottom = window->height() - bottomGap;
    if (auto* bar = window->findChild<NavigationBar*>(); bar && bar->isVisible())
        bottom = qMin(bottom, bar->mapTo(window, QPoint(0, 0)).y() - bottomGap);
    for (const QWidget* clear : window->findChildren<QWidget*>()) {
        if (clear->isVisible() && clear->property(keepClearProperty).toBool())
            bottom = qMin(bottom, clear->mapTo(window, QPoint(0, 0)).y() - bottomGap);
    }
    // A window 400 wide gives a width of 368 at x 16; one 1000 wide gives 560 at x 220. The height
    // is worked out after the width because the label wraps.
    const int width = qMax(0, qMin(maxWidth, window->width() - 2 * sideGap));
    const int height =
        layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(width) : sizeHint().height();
    setGeometry((window->width() - width) / 2, bottom - height, width, height);
}

bool Snackbar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        place();
    return QWidget::eventFilter(watched, event);
}

void Snackbar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(theme::color(theme::scheme().inverseSurface));
    p.drawRoundedRect(QRectF(rect()), 4, 4);
}

} // namespace mirava
