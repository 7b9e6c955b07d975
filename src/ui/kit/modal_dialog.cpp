#include "kit/modal_dialog.h"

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
    button->setMinimumHeight(40);
    button->setFont(theme::textStyleFont(theme::TextStyle::LabelLarge));
    button->setStyleSheet(
        theme::pushButtonStyleSheet() +
        u"QPushButton { border: none; border-radius: 20px; padding: 0 12px; color: %1;"
        " font-weight: 600; background: transparent; }"
        " QPushButton:hover { background: %2; }"
        " QPushButton:focus { background: %3; }"
        " QPushButton:pressed { background: %3; }"
        " QPushButton:disabled { color: %4; }"_s.arg(primary.name(), rgba(primary, 0.08),
                                                     rgba(primary, 0.12),
                                                     rgba(theme::color(theme::textPrimary), 0.38)));
    return button;
}

ModalDialog::ModalDialog(QWidget* host, const QString& title, QWidget* content)
    : Overlay(host), panel_(new DialogSurface(this)), title_(new QLabel(title, panel_)),
      buttons_(new QHBoxLayout) {
    panel_->setAttribute(Qt::WA_NoMousePropagation);
    panel_->setAccessibleName(title);
    auto* layout = new QVBoxLayout(panel_);
    layout->setContentsMargins(padding, padding, padding, padding - 4);
    layout->setSpacing(16);
    title_->setFont(theme::textStyleFont(theme::TextStyle::HeadlineSmall));
    title_->setWordWrap(true);
    title_->setTextFormat(Qt::PlainText);
    QPalette pal = title_->palette();
    pal.setColor(QPalette::WindowText, theme::color(theme::scheme().onSurface));
    title_->setPalette(pal);
    title_->setVisible(!title.isEmpty());
    layout->addWidget(title_);
    layout->addWidget(content);
    buttons_->setSpacing(8);
    buttons_->addStretch(1);
    layout->addLayout(buttons_);
}

QWidget* ModalDialog::panel() const {
    return panel_;
}

QPushButton* ModalDialog::addButton(const QString& text, std::function<void()> onPressed) {
    QPushButton* button = makeTextButton(text, panel_);
    // Enter always reaches the dialog and presses the default button; Space
    // presses the focused one.
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, std::move(onPressed));
    buttons_->addWidget(button);
    return button;
}

QPushButton* ModalDialog::addAcceptButton(const QString& text, QVariant value) {
    return addButton(text, [this, value] { accept(value); });
}

QPushButton* ModalDialog::addCancelButton(const QString& text) {
    return addButton(text, [this] { dismiss(); });
}

void ModalDialog::setDefaultButton(QPushButton* button) {
    default_ = button;
}

void ModalDialog::layoutPanel() {
    const int width = qMax(0, qMin(maxWidth, this->width() - 2 * windowGap));
    const int wanted =
        panel_->hasHeightForWidth() ? panel_->heightForWidth(width) : panel_->sizeHint().height();
    const int height = qMin(wanted, this->height() - 2 * windowGap);
    panel_->setGeometry((this->width() - width) / 2, (this->height() - height) / 2, width, height);
}

void ModalDialog::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && default_ &&
        default_->isEnabled()) {
        default_->click();
        return;
    }
    Overlay::keyPressEvent(event);
}

} // namespace mirava
