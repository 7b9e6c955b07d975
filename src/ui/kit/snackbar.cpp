#include "kit/snackbar.h"

#include "kit/navigation_bar.h"
#include "theme/application_theme.h"
#include "theme/fonts.h"
#include "theme/mirava_theme.h"

#include <QAccessible>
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
    button->setStyleSheet(
        theme::pushButtonStyleSheet() +
        u"QPushButton { border: none; border-radius: 18px; padding: 0 12px;"
        " color: %1; font-weight: 600; background: transparent; }"
        " QPushButton:hover, QPushButton:focus { background: rgba(255,255,255,30); }"_s.arg(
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
    if (Snackbar* previous = current(window)) {
        previous->hide();
        previous->deleteLater();
    }
    return new Snackbar(window, std::move(message));
}

Snackbar* Snackbar::current(QWidget* host) {
    const auto all = host->window()->findChildren<Snackbar*>(Qt::FindDirectChildrenOnly);
    for (Snackbar* s : all) {
        if (!s->leaving_ && s->isVisible())
            return s;
    }
    return nullptr;
}

Snackbar::Snackbar(QWidget* window, SnackbarMessage message)
    : QWidget(window), message_(std::move(message)), label_(new QLabel(message_.text, this)) {
    setObjectName(u"snackbar"_s);
    const ColorScheme& s = theme::scheme();
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(16, 6, 8, 6);
    layout->setSpacing(4);
    label_->setWordWrap(true);
    label_->setTextFormat(Qt::PlainText);
    label_->setMinimumHeight(36);
    label_->setFont(theme::textStyleFont(theme::TextStyle::BodyMedium));
    QPalette pal = label_->palette();
    pal.setColor(QPalette::WindowText, theme::color(s.inverseOnSurface));
    label_->setPalette(pal);
    layout->addWidget(label_, 1);
    if (!message_.actionText.isEmpty()) {
        action_ = makeSnackbarButton(message_.actionText, theme::color(s.inversePrimary), this);
        action_->setAccessibleName(message_.actionText);
        connect(action_, &QPushButton::clicked, this, [this] {
            const std::function<void()> onAction = message_.onAction;
            dismiss();
            if (onAction)
                onAction();
        });
        layout->addWidget(action_);
    }
    if (message_.sticky) {
        close_ = makeSnackbarButton(u"✕"_s, theme::color(s.inverseOnSurface), this);
        close_->setAccessibleName(u"Закрыть"_s);
        close_->setToolTip(u"Закрыть"_s);
        connect(close_, &QPushButton::clicked, this, &Snackbar::dismiss);
        layout->addWidget(close_);
    }
    setAccessibleName(message_.text);
    setAccessibleDescription(message_.text);

    auto* effect = new QGraphicsOpacityEffect(this);
    effect->setOpacity(0.0);
    setGraphicsEffect(effect);
    connect(&fade_, &QVariantAnimation::valueChanged, this,
            [effect](const QVariant& v) { effect->setOpacity(v.toReal()); });
    fade_.setDuration(fadeMs);

    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &Snackbar::dismiss);
    window->installEventFilter(this);
    place();
    QWidget::show();
    raise();
    fadeTo(1.0);
    if (!message_.sticky)
        timer_.start(message_.duration);

    QAccessibleEvent announce(this, QAccessible::Alert);
    QAccessible::updateAccessibility(&announce);
}

Snackbar::~Snackbar() {
    if (parentWidget())
        parentWidget()->removeEventFilter(this);
}

QString Snackbar::text() const {
    return message_.text;
}

void Snackbar::dismiss() {
    if (leaving_)
        return;
    leaving_ = true;
    timer_.stop();
    setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(&fade_, &QVariantAnimation::finished, this, [this] {
        hide();
        deleteLater();
    });
    fadeTo(0.0);
}

void Snackbar::fadeTo(qreal opacity) {
    const qreal from = fade_.currentValue().isValid() ? fade_.currentValue().toReal() : 0.0;
    fade_.stop();
    fade_.setStartValue(from);
    fade_.setEndValue(opacity);
    fade_.start();
}

void Snackbar::place() {
    QWidget* window = parentWidget();
    int bottom = window->height() - bottomGap;
    if (auto* bar = window->findChild<NavigationBar*>(); bar && bar->isVisible())
        bottom = qMin(bottom, bar->mapTo(window, QPoint(0, 0)).y() - bottomGap);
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
