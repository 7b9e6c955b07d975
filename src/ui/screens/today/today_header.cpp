#include "screens/today/today_header.h"

#include "kit/cover_picture.h"
#include "kit/editorial.h"
#include "screens/look/installed_picture.h"
#include "screens/today/body_text.h"
#include "screens/today/today_style.h"
#include "theme/mirava_theme.h"

#include <QBoxLayout>
#include <QPainter>
#include <QPainterPath>

using namespace Qt::StringLiterals;

namespace mirava {

namespace {

constexpr int logoSize = 52;

// The logo clipped to a circle, decoded off the UI thread at its shown size;
// the white disc stands in until it arrives.
class LogoCircle : public QWidget {
public:
    LogoCircle() : logo_(new CoverPicture(this)) {
        setFixedSize(logoSize, logoSize);
        setAccessibleName(u"Mirava"_s);
        logo_->setSource({{}, installedPicturePath(u"assets/mirava/logo.png"_s)});
        connect(logo_, &CoverPicture::ready, this, [this] { update(); });
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const QPixmap logo = logo_->pixmap(size(), devicePixelRatioF());
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        QPainterPath circle;
        circle.addEllipse(QRectF(rect()));
        p.setClipPath(circle);
        p.fillRect(rect(), Qt::white);
        if (!logo.isNull())
            p.drawPixmap(rect(), logo);
        p.setClipping(false);
        p.setPen(QPen(theme::color(theme::cardBorder), 1));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    }

private:
    CoverPicture* logo_;
};

} // namespace

TodayHeader::TodayHeader(QWidget* parent)
    : QWidget(parent), greeting_(editorial(QString(), 28)), date_(greyText(13)) {
    setObjectName(u"todayHeader"_s);
    greeting_->setObjectName(u"todayGreeting"_s);
    date_->setObjectName(u"todayDate"_s);
    QBoxLayout* layout = today_style::row(this, 14);
    auto* texts = new QWidget;
    QBoxLayout* column = today_style::column(texts, 4);
    column->addWidget(greeting_);
    column->addWidget(date_);
    layout->addWidget(texts, 1, Qt::AlignVCenter);
    layout->addWidget(new LogoCircle, 0, Qt::AlignVCenter);
}

void TodayHeader::setTexts(const QString& greeting, const QString& date) {
    if (greeting != greeting_->plainText())
        greeting_->setPlainText(greeting);
    date_->setPlainText(date);
}

QString TodayHeader::greeting() const {
    return greeting_->plainText();
}

QString TodayHeader::date() const {
    return date_->plainText();
}

} // namespace mirava
