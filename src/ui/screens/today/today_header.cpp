/*
 * Sets the greeting over the date on the left and the round logo on the right. The text column
 * takes the stretch, so the logo keeps its fixed size at the edge. The logo starts loading its
 * picture on construction, while the texts come later through setTexts and are read back from the
 * labels themselves.
 */
#include "screens/today/today_header.h"

#include "accessibility/accessible_marks.h"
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
    LogoCircle() : m_logo(new CoverPicture(this)) {
        setFixedSize(logoSize, logoSize);
        setAccessibleName(u"Mirava"_s);
        accessibility::setRole(*this, QAccessible::Graphic);
        m_logo->setSource({{}, installedPicturePath(u"assets/mirava/logo.png"_s)});
        connect(m_logo, &CoverPicture::ready, this, [this] { update(); });
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const QPixmap logo = m_logo->pixmap(size(), devicePixelRatioF());
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        QPainterPath circle;
        circle.addEllipse(QRectF(rect()));
        // The clip cuts both the disc and the square logo to the circle. The disc goes first, so
        // it also shows through transparent parts of the logo.
        p.setClipPath(circle);
        p.fillRect(rect(), Qt::white);
        if (!logo.isNull())
            p.drawPixmap(rect(), logo);
        // The clip is lifted before the outline is drawn, or it would trim the line's smoothed
        // edge.
        p.setClipping(false);
        p.setPen(QPen(theme::color(theme::cardBorder), 1));
        p.setBrush(Qt::NoBrush);
        // A 1 px pen is centred on its path, so the half-pixel inset puts the line between 0 and 1
        // on the left and between 51 and 52 on the right, inside the widget.
        p.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    }

private:
    CoverPicture* m_logo;
};

} // namespace

TodayHeader::TodayHeader(QWidget* parent)
    : QWidget(parent), m_greeting(accessibility::heading(editorial(QString(), 28))),
      m_date(greyText(13)) {
    setObjectName(u"todayHeader"_s);
    m_greeting->setObjectName(u"todayGreeting"_s);
    m_date->setObjectName(u"todayDate"_s);
    QBoxLayout* layout = today_style::row(this, 14);
    auto* texts = new QWidget;
    QBoxLayout* column = today_style::column(texts, 4);
    column->addWidget(m_greeting);
    column->addWidget(m_date);
    layout->addWidget(texts, 1, Qt::AlignVCenter);
    layout->addWidget(new LogoCircle, 0, Qt::AlignVCenter);
}

void TodayHeader::setTexts(const QString& greeting, const QString& date) {
    // An unchanged greeting is not written to the label again; the date is written on each call.
    if (greeting != m_greeting->plainText())
        m_greeting->setPlainText(greeting);
    m_date->setPlainText(date);
}

QString TodayHeader::greeting() const {
    return m_greeting->plainText();
}

QString TodayHeader::date() const {
    return m_date->plainText();
}

} // namespace mirava
